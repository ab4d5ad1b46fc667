// Builds the windows' widgets from the screens' content: every widget is placed, coloured and
// labelled from data/ by its path, so a layout change never touches code.
#pragma once

#include <functional>
#include <string>

#include "platform/ui.h"
#include "scene/ui_content.h"

class UiBuilder {
 public:
  explicit UiBuilder(UiContent& content) : c_(content) {}
  UiContent& content() { return c_; }

  /// The widget at `path`, named after the path's last part.
  GameObject* Node(const std::string& path, GameObject* parent);
  /// A rounded box the node's size and radius (an outline with the node's thickness), in
  /// `colour`, on `obj`. The picture is painted at the node's own size: give a boxed node a
  /// size, not stretched anchors.
  Image* Box(GameObject* obj, const std::string& path, const std::string& colour);
  /// A label at `path` in the node's font, showing the text of the same path.
  Text* Label(const std::string& path, GameObject* parent, const std::string& colour,
              bool bold = false);
  /// A label at `path` that the game fills in later; it starts with `text`.
  Text* Field(const std::string& path, GameObject* parent, const std::string& text,
              const std::string& colour, bool bold = false);
  /// A label filling `obj`, in the font of the node at `fontPath`.
  Text* FillLabel(GameObject* obj, const std::string& fontPath, const std::string& text,
                  const std::string& colour, bool bold = false);
  /// A push button at `path`: a rounded box of `colour`, the path's text in `ink`, and the
  /// handler name scripts click it by.
  Button* PushButton(const std::string& path, GameObject* parent, const std::string& colour,
                     const std::string& ink, const std::string& handler,
                     std::function<void(int)> action);
  /// The icon `icon` (ui_art::Icon) in `colour` on `button`, at the node `path` + "/Icon".
  void Icon(const std::string& path, GameObject* button, const std::string& icon,
            const std::string& colour);
  /// An on/off switch styled as a push button; `offBadge` names the badge shown while it is on.
  Toggle* Switch(const std::string& path, GameObject* parent, const std::string& offBadge,
                 const std::string& handler, std::function<void(int)> action);
  /// A full-screen window object under `canvas`, hidden; with a `backdrop` colour it darkens
  /// what lies behind and takes every press.
  GameObject* WindowRoot(const std::string& name, GameObject* canvas,
                         const std::string& backdrop = "dim");
  /// A panel over the whole of `window` for its widgets: each time the window opens, the
  /// window's backdrop fades in and the panel pops up.
  GameObject* ArrivingPanel(GameObject* window);

 private:
  /// Where a button's label goes: the node `path` + "/Label" if the layout has one, else the
  /// whole button.
  GameObject* LabelPlace(const std::string& path, GameObject* obj);
  Text* AddLabel(GameObject* obj, float font, const std::string& text, const std::string& colour,
                 bool bold);

  UiContent& c_;
};
