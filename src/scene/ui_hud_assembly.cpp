/*
 * Assembles the display seen during a run and wires its widgets into three components on one root:
 * the display itself, the hold hint and the fire announcement. The display's values are
 * placeholders until its Start and UpdateUI write real ones. The warning, hint and announcement
 * texts start hidden, and the display's Start hides the ring. The hint's link to the screen
 * controller and the announcement's link to the fire meter are not set here.
 */
#include "scene/ui_art.h"
#include "scene/ui_nodes.h"
#include "scene/ui_windows.h"
#include "screens/fire_announcement.h"
#include "screens/hud_hints.h"
#include "screens/ox_game_ui.h"

namespace {
constexpr float kRingThickness = 0.3f;  // of the fire ring's radius

// The hint of the first levels: its text, a fingertip pressing and a ring spreading from it.
HudHints* BuildHoldHint(UiBuilder& b, GameObject* display, GameObject* score) {
  auto* hints = display->AddComponent<HudHints>();
  hints->m_levels = b.content().holdHintLevels;
  hints->m_score = score;
  Text* label = b.Label("GameUI/Hint", display, "light", true);
  GameObject* hint = label->gameObject();
  // Ripple and touch are children of this object, so this one switch hides or shows all three.
  hint->SetActive(false);
  hints->m_hint = hint;
  Image* ripple = UiImage(b.Node("GameUI/Hint/Ripple", hint), Color::White(), false);
  // Half the fire ring's thickness, 0.15, gives the ripple a finer line.
  ripple->sprite = ui_art::Ring(kRingThickness * 0.5f);
  hints->m_ripple = ripple;
  GameObject* touch = b.Node("GameUI/Hint/Touch", hint);
  UiImage(touch, b.content().Colour("lightSoft"), false)->sprite = ui_art::Disc();
  hints->m_touch = touch;
  return hints;
}

}  // namespace

Ox_GameUI* BuildInRunDisplay(UiBuilder& b, GameObject* canvas) {
  GameObject* root = UiFill("GameUI", canvas);
  root->GetComponent<RectTransform>()->childrenInColumn = true;
  auto* ui = root->AddComponent<Ox_GameUI>();

  // Every direct child of the progress group takes the level colour.
  GameObject* core = b.Node("GameUI/Progress", root);
  // SetColor on the display overwrites red, green and blue of the images one level down and keeps
  // their alpha, so an image added directly here gets tinted too. The badge numbers are texts and
  // keep their ink.
  ui->m_core = core;
  Image* track = b.Box(UiFill("Track", core), "GameUI/Progress", "track");
  track->raycastTarget = false;
  Image* bar = b.Box(UiFill("Bar", core), "GameUI/Progress", "light");
  bar->raycastTarget = false;
  // The fill amount cuts only an image of the filled type; 0 keeps the bar empty until the first
  // progress arrives.
  bar->type = Image::Type::Filled;
  bar->SetFillAmount(0);
  ui->m_imgBar = bar;
  // One path serves both the badge's node and its label. The "1" is overwritten by UpdateUI: level
  // 7 puts 7 on the left badge and 8 on the right.
  const auto levelBadge = [&](const std::string& path) {
    GameObject* badge = b.Node(path, core);
    Image* disc = UiImage(badge, Color::White(), false);
    disc->sprite = ui_art::Disc();
    Text* number = b.FillLabel(badge, path, "1", "ink", true);
    number->shrinkToFit = true;  // a level of seven digits still fits its disc
    return number;
  };
  ui->m_txtNumL = levelBadge("GameUI/Progress/LevelNow");
  ui->m_txtNumR = levelBadge("GameUI/Progress/LevelNext");

  ui->m_txtScore = b.Field("GameUI/Score", root, "0", "light", true);
  ui->m_txtMoney = b.Field("GameUI/Money", root, "$0", "light", true);
  ui->m_txtMoney->align = Text::Align::MiddleRight;
  ui->m_txtScore->shrinkToFit = ui->m_txtMoney->shrinkToFit = true;

  GameObject* ring = b.Node("GameUI/FireRing", root);
  Image* ringImage = UiImage(ring, Color::White(), false);
  ringImage->sprite = ui_art::Ring(kRingThickness);
  ringImage->type = Image::Type::Filled;
  ringImage->fillMethod = Image::FillMethod::Radial360;
  ringImage->fillOrigin = 2;  // from the top, clockwise
  // Both are kept because the object is switched on and off while the image takes the fill and the
  // colour.
  ui->m_circleBar = ring;
  ui->m_imgCircleBar = ringImage;

  Text* warning = b.Label("GameUI/FireWarning", root, "mark", true);
  warning->gameObject()->SetActive(false);
  ui->m_objWarning = warning->gameObject();
  // Comes after the score field because the hint component needs the score's object to keep it off
  // the menu.
  BuildHoldHint(b, root, ui->m_txtScore->gameObject());

  // The component sits on the root, not on the text, so hiding the text leaves the component's own
  // object active.
  auto* announce = root->AddComponent<FireAnnouncement>();
  announce->m_text = b.Label("GameUI/FireStart", root, "accent", true);
  announce->m_text->gameObject()->SetActive(false);
  return ui;
}
