/*
 * Builds one button per catalogue skin and keeps their look in step with the stored progress. A
 * button's child index is its skin number, and the methods rely on that. GetItemProgress is the
 * one test for locked or unlocked; clicks, counting and the random run go through it. The random
 * run plans its steps up front as delayed calls, and the last one unlocks the pick and then
 * follows the path of an ordinary click. While the shop is shown, sounds and vibration are muted.
 */
#include "skins/ox_shop.h"

#include <algorithm>
#include <cassert>

#include "analytics/ox_metrica.h"
#include "effects/effects.h"
#include "platform/random.h"
#include "playerdata/ox_stats.h"
#include "run/ox_ball.h"
#include "run/ox_ball_skin.h"
#include "services/sounds_man.h"
#include "services/timer_call.h"
#include "services/vibro.h"
#include "skins/ox_shop_item.h"
#include "skins/skin_unlock_sys.h"

namespace {
constexpr int kGreyPreviews = 3;   // previews 0 to 3 are shown grey
constexpr int kLastTurning = 11;   // previews above it only swell when chosen
constexpr int kTiltedFrom = 12;    // previews from it on are smaller and tilted
constexpr float kTaskSeconds = 3;  // how long a locked skin's task stays up
constexpr float kStepSeconds = 0.1f;
constexpr float kRunSpread = 0.5f;  // added over the whole highlight run
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

std::string UnlockedKey(int i) {
  return "shop_item_unlocked_" + std::to_string(i);
}

// The skin's parts sit off the ball's axis, over the rings; a preview turns about its core.
void CentreOnCore(const Ox_BallSkin& skin, GameObject* preview) {
  // Taken as a copy before the loop, since the core may itself be one of the children moved. With
  // the core at x = 2, a part at x = 3 ends at x = 1.
  const Vec3 core = skin.m_objCore->transform()->localPosition();
  for (size_t i = 0; i < preview->childCount(); ++i) {
    Transform* t = preview->child(i)->transform();
    t->SetLocalPosition(t->localPosition() - core);
  }
}
}  // namespace

Ox_Shop::~Ox_Shop() {
  if (_instance() == this) _instance() = nullptr;
}

// A Ref member added to the shop belongs in this list too, so that a cloned shop has it remapped
// like the others.
void Ox_Shop::RemapRefs(const CloneMap& map) {
  map(m_prefBtnSkin);
  map(m_grSkins);
  map(m_btnRandom);
  map(m_warningMassage);
  map(m_txtMessage);
  map(m_txtRandomBtn);
}

void Ox_Shop::Awake() {
  if (!_instance()) _instance() = this;
  ClearGroup(m_grSkins.get());
  FillSkins();
}

void Ox_Shop::ClearGroup(GameObject* go) {
  // The loop ends only because each child leaves the group at once; Destroy alone would not lower
  // the count in time.
  while (go->childCount() > 0) {
    GameObject* child = go->child(go->childCount() - 1);
    // Out of the group now, so that child indices are skin indices again before the frame ends.
    child->SetParent(nullptr);
    Destroy(child);
  }
}

void Ox_Shop::FillSkins() {
  const Ox_BallSkinMan* catalogue = Ox_BallSkinMan::Instance();
  assert(catalogue && "Ox_Shop: the ball skin catalogue is built before the shop");
  if (!catalogue) return;
  for (int ind = 0; ind < kMaxSkins; ++ind) {
    const GameObject* templ = catalogue->GetSkinInd(ind);
    // The first missing number ends the list, so button indices have no gaps.
    if (!templ) break;
    GameObject* button = Instantiate(m_prefBtnSkin.get(), m_grSkins.get());
    button->SetName("Skin_" + std::to_string(ind));

    // Added after the template's own children, which makes it the last child; Preview() finds it
    // by that position.
    GameObject* preview = Instantiate(templ, button);
    Transform* t = preview->transform();
    t->SetLocalScale(Vec3(m_objScale));
    preview->AddComponent<Ox_EffectProc>();
    if (auto* skin = preview->GetComponent<Ox_BallSkin>()) {
      CentreOnCore(*skin, preview);
      // Grey even on a skin with a colour of its own, which SetColor would keep.
      if (ind <= kGreyPreviews) skin->Paint(kGrey);
      skin->SetTrailOn(false);
    }
    if (ind >= kTiltedFrom) {
      // Smaller and tilted, and kept in the middle of the tile: lower, they ran over its edge.
      t->SetLocalScale(t->localScale() * 0.9f);
      t->SetLocalPosition({0, 0, -30});
      t->SetLocalEulerAngles({0, 0, -0.7853982f});
    }

    const float progress = GetItemProgress(ind);
    Ox_ShopItem* item = button->GetComponent<Ox_ShopItem>();
    // Each button starts with the progress look, even an unlocked one. Only the worn skin gets its
    // frame here; the others get theirs from ChangeSelectUpdate when the shop is shown.
    item->SetProgress(progress);
    if (progress >= 1 && ind == Ox_Stats::Instance().skin()) item->SetSelected(true);
    auto* press = button->GetComponent<Button>();
    press->argument = ind;
    press->action = [this](int i) { onClickItem(i); };
  }
}

Ox_ShopItem* Ox_Shop::Item(int ind) const {
  assert(ind >= 0 && ind < skinCount());
  return m_grSkins->child(ind)->GetComponent<Ox_ShopItem>();
}

GameObject* Ox_Shop::Preview(int ind) const {
  assert(ind >= 0 && ind < skinCount());
  GameObject* button = m_grSkins->child(ind);
  return button->child(button->childCount() - 1);
}

int Ox_Shop::WornSkin() const {
  const int stored = Ox_Stats::Instance().skin();
  return stored < skinCount() ? stored : 0;
}

float Ox_Shop::GetItemProgress(int ind) const {
  // The key's presence decides, whatever value is stored under it.
  if (Ox_Stats::Instance().HasParam(UnlockedKey(ind))) return 1;
  return SkinUnlockSys::Instance().GetItemProgress(ind);
}

// Goes over all the buttons, so the one highlighted before falls back to its own state: a locked
// skin to its bar, an unlocked one to the plain frame.
void Ox_Shop::ChangeSelectUpdate(int ind, bool forceSel) {
  for (int i = 0; i < skinCount(); ++i) {
    const float a = GetItemProgress(i);
    Ox_ShopItem* item = Item(i);
    // Tested before the progress, since the highlight must frame a skin that is still locked. It
    // also skips the animation below.
    if (i == ind && forceSel) {
      item->SetSelected(true);
      continue;
    }
    if (a < 1) {
      item->SetProgress(a);
      continue;
    }
    item->SetSelected(i == ind);
    if (i != ind) continue;
    // A hidden shop finds no runner: its previews do not move.
    auto* fx = m_grSkins->child(i)->GetComponentInChildren<Ox_EffectProc>();
    // A preview already animating is left alone: its current scale may be mid-swell, and taking it
    // as the base would make the preview grow for good. At rest, 400 swells to 480 and returns to
    // 400.
    if (!fx || fx->HasEffects()) continue;
    const float s = fx->transform()->localScale().x;
    fx->AddEffect<FxScale>(s, 1.2f * s, 0.12f, false);
    fx->AddEffect<FxScale>(1.2f * s, s, 0.21f, false);
    if (ind <= kLastTurning) fx->AddEffect<FxRotateY>(0.0f, 360.0f, 0.5f, true);
  }
}

void Ox_Shop::onShowWnd() {
  Ox_Stats& stats = Ox_Stats::Instance();
  ChangeSelectUpdate(WornSkin(), false);
  // Show notifies even when the window is already visible, so an earlier repetition may still be
  // running.
  CancelInvoke("TimerUpdt");
  InvokeRepeating("TimerUpdt", 1, 1, [this] { TimerUpdt(); });
  SoundsMan::MuteSFX(true);
  Vibro::Mute(true);
  m_btnRandom->SetActive(true);
  stats.SetParam("shop_available_items", CheckAvailableItems());
}

void Ox_Shop::onHideWnd() {
  CancelInvoke("TimerUpdt");
  Ox_Stats& stats = Ox_Stats::Instance();
  // Goes back to the player's stored settings, not simply to unmuted.
  SoundsMan::MuteSFX(stats.muteSFX());
  Vibro::Mute(stats.muteVibro());
}

void Ox_Shop::TimerUpdt() {
  m_txtRandomBtn->text = m_randomText;
}

int Ox_Shop::CheckAvailableItems() {
  Ox_Stats& stats = Ox_Stats::Instance();
  int count = 0;
  for (int i = 0; i < skinCount(); ++i) {
    if (GetItemProgress(i) < 1) continue;
    ++count;
    // A separate mark from the unlock key, so that skins earned by progress are also reported only
    // once.
    const std::string reported = "an_item_unlocked_" + std::to_string(i);
    if (stats.HasParam(reported)) continue;
    stats.SetParam(reported, 1);
    Ox_Metrica::SendEvent("skin_unlock", "skin", i, "reason", "achive");
  }
  return count;
}

void Ox_Shop::onClickItem(int i) {
  if (GetItemProgress(i) < 1) {
    WriteMessage(SkinUnlockSys::Instance().GetItemProgressTxt(i), kTaskSeconds);
    return;
  }
  ChangeSelectUpdate(i, false);
  Ox_Stats::Instance().SetSkin(i);
  if (Ox_Ball* ball = Ox_Ball::Instance()) ball->ChangeSkin();
}

// Returns a position, not a skin number: items {4, 7, 9} with preferences {9, 4} give 2. The list
// must not be empty; RandomProc returns before calling in that case.
int Ox_Shop::GetRandomItem(const std::vector<int>& items) const {
  for (int preferred : m_randomPreference) {
    const auto at = std::find(items.begin(), items.end(), preferred);
    if (at != items.end()) return static_cast<int>(at - items.begin());
  }
  return Random::Range(0, static_cast<int>(items.size()));
}

void Ox_Shop::RandomProc() {
  std::vector<int> sequence;
  for (int i = 0; i < skinCount(); ++i)
    if (GetItemProgress(i) < 1) sequence.push_back(i);
  const int n = static_cast<int>(sequence.size());
  if (n == 0) return;
  const int pick = GetRandomItem(sequence);
  // Every locked skin once (twice when few are locked), then on to the pick, which ends it.
  const int last = n < 5 ? pick + n : pick;
  // The locked list itself is the first lap, and this appends the rest. With 3 locked and pick 1,
  // last is 4: positions 0 1 2, then 0 1 2 0 1, 8 steps in all. With 6 locked and pick 2 there are
  // 9 steps.
  for (int k = 0; k <= last; ++k) sequence.push_back(sequence[k % n]);

  const int steps = static_cast<int>(sequence.size());
  const Ref<Ox_Shop> self(this);
  for (int k = 0; k < steps; ++k) {
    const int skin = sequence[k];
    const bool final = k == steps - 1;
    const float fk = static_cast<float>(k);
    // Steps are evenly spaced, by 0.1 s plus a share of the 0.5 s. With 8 steps that is 0.1625 s,
    // and the last comes at 1.1375 s.
    const float at = kStepSeconds * fk + kRunSpread * fk / static_cast<float>(steps);
    // The steps run on when the shop closes meanwhile; only the scene's end stops them.
    TimerCall::RunLater(
        [self, skin, final] {
          // The calls run on the TimerCall component, which can outlast this shop.
          if (!self) return;
          if (final) {
            self->UnlockItem(skin);
            Vibro::Medium();
          } else {
            self->ChangeSelectUpdate(skin, true);
            Vibro::Light();
          }
          SoundsMan::Play("random", 0);
        },
        at);
  }
  Ox_MetricaAlt::SendEvent("skin_unlock", "skin", pick, "reason", "random");
}

void Ox_Shop::UnlockItem(int ind) {
  Ox_Stats& stats = Ox_Stats::Instance();
  // Must be stored first: the count and the click below both read the progress, and a skin still
  // locked would only show its task.
  stats.SetParam(UnlockedKey(ind), 1);
  stats.SetParam("shop_available_items", CheckAvailableItems());
  onClickItem(ind);
}

void Ox_Shop::WriteMessage(const std::string& text, float clearAfter) {
  m_warningMassage->SetActive(true);
  if (Text* first = m_warningMassage->GetComponentInChildren<Text>(true)) first->text = text;
  m_txtMessage->text = text;
  // Without this the older timer would cut the new text short: a 3 s message replaced after 2 s
  // would vanish 1 s later.
  CancelInvoke("ClearMessage");
  Invoke("ClearMessage", clearAfter, [this] { ClearMessage(); });
}

void Ox_Shop::ClearMessage() {
  m_txtMessage->text.clear();
}
