// The content of the screens, read from data/: widget placements and colours (ui_layout.json),
// the windows' texts (texts.json) and the shop's settings (shop.json). Placements and texts are
// looked up by a widget's path ("GameOver/Continue"); a missing one is kept as the content's
// error, so the assembly can finish and then refuse the whole file with a clear message.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/result.h"
#include "platform/types.h"
#include "scene/ui_nodes.h"

struct UiNodeDef {
  UiPlace place;
  float font = 0;       // canvas units per line; 0: the node has no label
  float radius = 0;     // rounded corners, canvas units
  float thickness = 0;  // a frame's line width; 0: a filled shape
};

struct ShopContent {
  float previewScale = 400;
  int columns = 4;
  Vec2 spacing{30, 30};
  std::vector<int> randomPreference;
};

class UiContent {
 public:
  /// Reads the three files. A missing or malformed file, or a value of the wrong kind, fails
  /// with the file and the place.
  static Result<UiContent> Load();

  /// The node at `path`; a missing one is noted and gets a default placement.
  const UiNodeDef& Node(const std::string& path);
  /// Whether the layout places `path` (for widgets that may have a place of their own).
  bool HasNode(const std::string& path) const { return nodes_.count(path) > 0; }
  /// The text with this id; a missing one is noted and reads as the id.
  const std::string& Text(const std::string& id);
  /// The colour with this name; a missing one is noted and reads as magenta.
  Color Colour(const std::string& name);
  /// The first lookup that found nothing, as a message naming the file; empty when all were
  /// there.
  const std::string& error() const { return error_; }

  Vec2 referenceResolution{1080, 1920};
  Key debugPanelKey = Key::R;
  int holdHintLevels = 3;       // levels up to this one show the hold hint
  float gameOverDelay = 0.35f;  // seconds the game-over card waits while the crash plays
  ShopContent shop;

 private:
  void Missing(const std::string& what);

  std::map<std::string, UiNodeDef> nodes_;
  std::map<std::string, std::string> texts_;
  std::map<std::string, Color> colours_;
  std::string error_;
  UiNodeDef fallbackNode_;
};
