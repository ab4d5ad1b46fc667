// Headless backends of the platform kinds and the component state they keep: what game code
// relies on without a window, a GPU or an audio device.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "engine/audio/null_audio.h"
#include "engine/core/engine.h"
#include "engine/device/headless_device.h"
#include "engine/input/input_feed.h"
#include "engine/remote/remote_settings.h"
#include "engine/ui/ui_input.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace {

// Puts a recording audio backend and a windowless device in place before each test builds its own
// engine. Members are made in the order they are declared and destroyed in reverse, so each scope
// comes after the object it refers to and lets go of it first.
class PlatformHeadless : public ::testing::Test {
 protected:
  // Input state is reached through free functions and not held by the fixture, so a key or pointer
  // that a test leaves down would otherwise still be down in the next one.
  void TearDown() override { engine::input::Reset(); }

  // Runs whole frames of 1/60 s: 0.2 s gives 12 frames and 0.1 s gives 6. The product is rounded,
  // since cutting it off would lose a frame when it lands just under a whole number.
  void StepSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) eng.Frame(1.0f / 60);
  }

  engine::NullAudio audio;
  engine::HeadlessDevice device;  // 540 x 960: half the reference resolution
  ScopedService<engine::AudioBackend> audioScope{audio};
  ScopedService<Device> deviceScope{device};
  engine::Engine eng;  // last: its scene goes while the backends above are still installed
};

// ---------------------------------------------------------------------------------------------
// Materials: a renderer's own copy versus the shared one
// ---------------------------------------------------------------------------------------------

TEST_F(PlatformHeadless, RenderOwnMaterialIsMadeOnceAndInstancesShareIt) {
  auto brick = std::make_shared<Material>(ShaderKind::Lit, "brick");
  GameObject* part = CreateTemplate("part");
  auto* partRenderer = part->AddComponent<MeshRenderer>();
  partRenderer->SetSharedMaterial(brick);
  GameObject* other = CreateObject("other");
  other->AddComponent<MeshRenderer>()->SetSharedMaterial(brick);

  // The reference is kept so that later checks compare addresses: two copies of equal colour would
  // still be different materials.
  Material& own = partRenderer->material();
  own.SetColor(Color::Red());
  EXPECT_EQ(&partRenderer->material(), &own) << "the second call must not copy again";
  EXPECT_EQ(brick->color(), Color::White()) << "the shared material must stay untouched";
  // The first call to material() swapped the material of that one renderer; another renderer on
  // the same brick keeps pointing at the original.
  EXPECT_EQ(other->GetComponent<MeshRenderer>()->sharedMaterial(), brick);

  // Copies of the coloured part share its copy, as the parts of one figure do...
  GameObject* copyA = Instantiate(part);
  GameObject* copyB = Instantiate(part);
  auto* a = copyA->GetComponent<MeshRenderer>();
  auto* b = copyB->GetComponent<MeshRenderer>();
  // Instantiating copies the pointer to the material, not the material, so both copies point at
  // the very object that was coloured red.
  EXPECT_EQ(a->sharedMaterial().get(), &own);
  EXPECT_EQ(b->sharedMaterial().get(), &own);
  // The copy must not inherit the template's ownership. If it did, the material() call below would
  // hand back the common material, and painting it black would blacken the template and the other
  // copy too.
  EXPECT_FALSE(a->hasOwnMaterial());

  // ...until one of them asks for its own.
  a->material().SetColor(Color::Black());
  EXPECT_NE(a->sharedMaterial().get(), &own);
  // Red here shows that the black went into a fresh copy made from the common material.
  EXPECT_EQ(b->sharedMaterial()->color(), Color::Red());
  EXPECT_EQ(own.color(), Color::Red());
}

// ---------------------------------------------------------------------------------------------
// Audio: the null device times and records every play
// ---------------------------------------------------------------------------------------------

AudioClip MakeClip(const char* name, float seconds) {
  // Builds a silent clip whose length comes from its sample count alone: 0.5 s gives half of
  // sampleRate zero samples.
  AudioClip clip;
  clip.name = name;
  clip.samples.assign(static_cast<size_t>(seconds * static_cast<float>(clip.sampleRate)), 0);
  return clip;
}

TEST_F(PlatformHeadless, AudioRecordsPlaysInOrderAndTimesThemWithPitchAndDelay) {
  // Sources name their clip by string, so both clips are registered before the first Play; the
  // third source names one that never is.
  Audio::RegisterClip(MakeClip("fire_start", 0.5f));
  Audio::RegisterClip(MakeClip("fire_loop", 0.5f));
  GameObject* sounds = CreateObject("sounds");
  auto* start = sounds->AddComponent<AudioSource>();
  start->clip = "fire_start";
  start->pitch = 2;  // 0.5 s of samples last 0.25 s
  auto* loop = CreateObject("loop", sounds)->AddComponent<AudioSource>();
  loop->clip = "fire_loop";
  loop->loop = true;
  auto* missing = CreateObject("missing", sounds)->AddComponent<AudioSource>();
  missing->clip = "no_such_clip";

  start->Play();
  loop->PlayDelayed(0.2f);
  missing->Play();

  // The size is asserted, not just expected, because the lines below index both records.
  ASSERT_EQ(audio.plays().size(), 2u) << "an unknown clip plays nothing";
  EXPECT_EQ(audio.plays()[0].clip, "fire_start");
  EXPECT_FLOAT_EQ(audio.plays()[0].pitch, 2);
  EXPECT_FLOAT_EQ(audio.plays()[0].delay, 0);
  EXPECT_EQ(audio.plays()[1].clip, "fire_loop");
  EXPECT_FLOAT_EQ(audio.plays()[1].delay, 0.2f);
  EXPECT_TRUE(audio.plays()[1].loop);
  EXPECT_FALSE(missing->isPlaying());
  EXPECT_TRUE(loop->isPlaying()) << "a delayed sound counts as playing while it waits";

  // A copy of a playing source starts silent: overlapping copies are played explicitly.
  GameObject* copy = Instantiate(sounds);
  EXPECT_FALSE(copy->GetComponent<AudioSource>()->isPlaying());

  // Twelve frames bring the clock to 0.2 s, short of the 0.25 s that the pitched clip lasts; the
  // six frames after that reach 0.3 s and pass its end.
  StepSeconds(0.2f);
  EXPECT_TRUE(start->isPlaying());
  StepSeconds(0.1f);
  EXPECT_FALSE(start->isPlaying()) << "pitch 2 halves the length";
  // The clock is now at 2.3 s. Less the 0.2 s delay, that is 2.1 s of a 0.5 s clip, so the loop
  // has started over several times.
  StepSeconds(2);
  EXPECT_TRUE(loop->isPlaying()) << "a looping sound plays until stopped";
  loop->Stop();
  EXPECT_FALSE(loop->isPlaying());

  // A long run keeps only the latest plays.
  audio.ClearRecord();
  // The pitch serves as a serial number for each play. Ten plays more than the record holds push
  // out numbers 0 to 9, so the oldest left is 10 and the newest is kRecordSize + 9.
  for (size_t i = 0; i < engine::NullAudio::kRecordSize + 10; ++i) {
    start->pitch = static_cast<float>(i);
    start->Play();
  }
  ASSERT_EQ(audio.plays().size(), engine::NullAudio::kRecordSize);
  EXPECT_EQ(audio.plays().front().pitch, 10.0f);
  EXPECT_EQ(audio.plays().back().pitch, static_cast<float>(engine::NullAudio::kRecordSize + 9));
}

// ---------------------------------------------------------------------------------------------
// UI: anchored rectangles, hit-testing, clicks and the full-screen press control
// ---------------------------------------------------------------------------------------------

// A canvas with a 200 x 100 button whose top-right corner sits 20 units inside the canvas's.
class PlatformHeadlessUi : public PlatformHeadless {
 protected:
  void SetUp() override {
    canvas = CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    button = CreateObject("btn", canvas);
    auto* rt = button->AddComponent<RectTransform>();
    // With both anchors on one point the size does not depend on the canvas, and sizeDelta is the
    // size itself. With the pivot on the same corner, anchoredPosition is the gap between the two
    // corners.
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->sizeDelta = {200, 100};
    rt->anchoredPosition = {-20, -20};
    button->AddComponent<Image>();
    auto* b = button->AddComponent<Button>();
    b->handler = "onClickNext";
    b->argument = 7;
    // Storing the argument lets a test check how often the button fired as well as what it passed.
    b->action = [this](int arg) { clicks.push_back(arg); };
  }

  // The objects belong to the engine's scene; the fixture only points at them and never deletes
  // them.
  GameObject* canvas = nullptr;
  GameObject* button = nullptr;
  std::vector<int> clicks;
};

// Presses and releases in screen pixels, with y growing upwards. No frame runs in between or
// afterwards, so a click has to be delivered inside the release event itself.
void Tap(Vec2 down, Vec2 up) {
  engine::input::PointerEvent(down, true);
  engine::input::PointerEvent(up, false);
}

TEST_F(PlatformHeadlessUi, ButtonIsHitWhereItsAnchorsPlaceIt) {
  // Canvas 1080 x 1920 on a 540 x 960 screen: the button covers canvas x 860..1060,
  // y 1800..1900, that is pixels x 430..530, y 900..950.
  EXPECT_EQ(button->GetComponent<RectTransform>()->canvasRect(), (Rect{860, 1800, 200, 100}));

  // One pixel is two canvas units here. Pixel (425, 925) is canvas (850, 1850), 10 units left of
  // the edge at 860, and pixel (430, 900) is exactly the bottom-left corner (860, 1800), which
  // counts as inside.
  struct Case {
    Vec2 down, up;
    bool clicked;
  } cases[] = {
      {{480, 925}, {480, 925}, true},   // inside
      {{430, 900}, {430, 900}, true},   // on the corner
      {{425, 925}, {425, 925}, false},  // just left of it
      {{480, 955}, {480, 955}, false},  // above it
      {{480, 925}, {200, 300}, false},  // released elsewhere: no click
  };
  for (const Case& c : cases) {
    clicks.clear();
    Tap(c.down, c.up);
    EXPECT_EQ(clicks.size(), c.clicked ? 1u : 0u) << c.down.x << "," << c.down.y;
  }
  // No clear is needed first: the last row of the table expects no click, so the list is empty and
  // must now hold exactly one 7.
  Tap({480, 925}, {480, 925});
  EXPECT_EQ(clicks, std::vector<int>{7}) << "the action gets the button's argument";

  // Scaled by 2 about its pivot (the top-right corner), the button grows left and down.
  button->transform()->SetLocalScale({2, 2, 1});
  clicks.clear();
  // At double size the button covers canvas x 660..1060, y 1700..1900. This pixel is canvas (680,
  // 1720), inside that but outside the unscaled button, so the hit test has to take the scale into
  // account.
  Tap({340, 860}, {340, 860});
  EXPECT_EQ(clicks.size(), 1u);
  button->transform()->SetLocalScale({1, 1, 1});

  // A taller screen keeps the button at the corner it is anchored to.
  device.config().screen = {1080, 2340, 400};
  clicks.clear();
  // The point lies 80 pixels left of and 50 below the new screen's top-right corner. The new size
  // must count for the very next event, as no frame runs after the change.
  Tap({1000, 2290}, {1000, 2290});
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PlatformHeadlessUi, LaterSiblingsCoverEarlierOnesAndBlockedButtonsDoNothing) {
  // Created after the button under the same parent, so it is the later sibling and comes on top.
  GameObject* overlay = CreateObject("overlay", canvas);
  auto* rt = overlay->AddComponent<RectTransform>();
  // Anchors spread from corner to corner with a zero sizeDelta make the rectangle as large as the
  // canvas.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  overlay->AddComponent<Image>();

  Tap({480, 925}, {480, 925});
  EXPECT_TRUE(clicks.empty()) << "the overlay drawn over the button takes the press";
  EXPECT_EQ(engine::ui::HitTest({480, 925}), overlay);

  // Taking the overlay out of hit-testing lets the press reach the button again, so only the
  // interactable flag can stop the click below.
  overlay->GetComponent<Image>()->raycastTarget = false;
  button->GetComponent<Button>()->interactable = false;
  Tap({480, 925}, {480, 925});
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(engine::ui::HitTest({480, 925}), button) << "a blocked button still takes presses";
  // The search skips a button that cannot be used, even though it is shown and hit-testing still
  // returns it.
  EXPECT_EQ(engine::ui::FindVisible("onClickNext"), nullptr);
}

TEST_F(PlatformHeadless, UiScriptsFindVisibleWidgetsByHandlerAndArgument) {
  GameObject* canvas = CreateObject("canvas");
  canvas->AddComponent<Canvas>();
  std::vector<Toggle*> items;
  // The three toggles share one handler and differ only in their argument, which is how the
  // searches below tell them apart.
  for (int i = 0; i < 3; ++i) {
    auto* t = CreateObject("item", canvas)->AddComponent<Toggle>();
    t->handler = "onClickItem";
    t->argument = i;
    t->onGraphic = CreateObject("on", t->gameObject());
    t->SetOn(false);
    items.push_back(t);
  }
  bool seenState = false;
  // Reads the state at the moment the action runs, which reveals whether the flip came before or
  // after it.
  items[2]->action = [&](int) { seenState = items[2]->isOn(); };
  items[1]->gameObject()->SetActive(false);

  EXPECT_EQ(engine::ui::FindVisible("onClickItem", 2), items[2]);
  EXPECT_EQ(engine::ui::FindVisible("onClickItem", 1), nullptr) << "hidden widgets are not found";
  // Without an argument any toggle of this handler fits. Items 0 and 2 are visible, and item 2
  // wins as the later sibling.
  EXPECT_EQ(engine::ui::FindVisible("onClickItem"), items[2]) << "topmost first";

  ASSERT_TRUE(items[2]->Click());
  EXPECT_TRUE(seenState) << "a switch flips before its action runs";
  EXPECT_TRUE(items[2]->onGraphic->activeSelf());
  items[2]->SetOn(false);
  EXPECT_FALSE(items[2]->onGraphic->activeSelf());
}

TEST_F(PlatformHeadless, UiPressControlReportsPressAndReleaseFromPointerAndSpace) {
  GameObject* canvas = CreateObject("canvas");
  canvas->AddComponent<Canvas>();
  GameObject* playArea = CreateObject("play_area", canvas);  // no RectTransform: fills the canvas
  // A fully transparent image still takes presses, so the area can cover the canvas without being
  // seen.
  playArea->AddComponent<Image>()->color = Color::Clear();
  std::vector<bool> presses;
  playArea->AddComponent<PressControl>()->action = [&](bool down) { presses.push_back(down); };

  engine::input::PointerEvent({100, 100}, true);
  engine::input::PointerEvent({100, 100}, true);     // a repeated state changes nothing
  engine::input::PointerEvent({5000, 5000}, false);  // released off the screen: still a release
  engine::input::KeyEvent(Key::Space, true);
  // Checked before any frame runs: one key event both sets the polled key state and calls the
  // press control.
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  engine::input::KeyEvent(Key::Space, false);
  // The first pair comes from the pointer and the second from Space; the repeated press adds no
  // entry.
  EXPECT_EQ(presses, (std::vector<bool>{true, false, true, false}));

  playArea->SetActive(false);
  presses.clear();
  // Neither the key nor the pointer is released in this test; TearDown clears them.
  engine::input::KeyEvent(Key::Space, true);
  engine::input::PointerEvent({100, 100}, true);
  EXPECT_TRUE(presses.empty()) << "a hidden press control takes no presses";
}

TEST(PlatformUi, ImageFillAmountIsClamped) {
  struct Case {
    // NaN needs its own row because every ordered comparison with it is false, so a plain clamp to
    // 0..1 could let it through.
    float in, out;
  } cases[] = {{-0.5f, 0}, {0.3f, 0.3f}, {1.7f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    Image image;
    image.SetFillAmount(c.in);
    EXPECT_FLOAT_EQ(image.fillAmount(), c.out) << c.in;
  }
}

// ---------------------------------------------------------------------------------------------
// Particles: a burst that removes its object when it has faded
// ---------------------------------------------------------------------------------------------

TEST_F(PlatformHeadless, ParticleBurstWithDestroyActionRemovesItsObjectWhenDone) {
  GameObject* puff = CreateObject("puff");
  auto* ps = puff->AddComponent<ParticleSystem>();
  // With no steady rate, the burst's 12 particles are the only ones. The cycle ends after 0.1 s
  // but they live for 0.5 s, and the stop action has to wait for them.
  ps->settings = {.duration = 0.1f,
                  .burstCount = 12,
                  .rateOverTime = 0,
                  .startLifetime = 0.5f,
                  .stopAction = ParticleSystem::StopAction::Destroy};
  // The id is taken now because both pointers dangle once the object has removed itself; only the
  // id may be used after that.
  const ObjectId id = puff->id();
  ps->Play();
  // The burst is emitted within Play, before the first frame.
  EXPECT_EQ(ps->particles().size(), 12u);
  StepSeconds(0.3f);
  EXPECT_TRUE(IsAlive(id));
  EXPECT_TRUE(ps->isPlaying()) << "the cycle is over but its particles still live";
  // This brings the clock to 0.7 s, past the particles' 0.5 s.
  StepSeconds(0.4f);
  EXPECT_FALSE(IsAlive(id));
}

// ---------------------------------------------------------------------------------------------
// Remote settings: typed reads and the completion notification
// ---------------------------------------------------------------------------------------------

TEST(PlatformRemoteSettings, TypedReadsKeepTheDefaultForMissingOrMistypedValues) {
  // Listeners are called from within Deliver, so the completions can be compared without running a
  // frame.
  engine::MemoryRemoteSettings remote;
  std::vector<std::tuple<bool, bool, int>> completions;
  remote.completed.Add([&](bool server, bool changed, int code) {
    completions.emplace_back(server, changed, code);
  });
  const RemoteValues values = {
      {"level", int64_t{12}},           {"whole", 44.0}, {"half", 2.5},
      {"huge", int64_t{1} << 40},       {"flag", true},  {"group", std::string("B")},
      {"text_level", std::string("12")}};
  remote.Deliver(values, true, 200);
  remote.Deliver(values, true, 304);

  EXPECT_EQ(remote.GetInt("level", -1), 12);
  // A floating-point value reads as an integer only when it is whole: 44.0 gives 44, while 2.5
  // falls back to the default and is not cut to 2.
  EXPECT_EQ(remote.GetInt("whole", -1), 44);
  EXPECT_EQ(remote.GetInt("half", -1), -1);
  // 2^40 does not fit a 32-bit int. Keeping only its low 32 bits would give 0, so the default of
  // -1 shows that it was refused.
  EXPECT_EQ(remote.GetInt("huge", -1), -1);
  EXPECT_EQ(remote.GetInt("text_level", -1), -1);
  EXPECT_EQ(remote.GetInt("absent", 10), 10);
  // Numbers do convert from integer to float, but not to bool or string: 12 read as a bool below
  // keeps the default, false, where a conversion would give true.
  EXPECT_FLOAT_EQ(remote.GetFloat("level", 0), 12);
  EXPECT_FLOAT_EQ(remote.GetFloat("half", 0), 2.5f);
  EXPECT_FALSE(remote.GetBool("level", false));
  EXPECT_TRUE(remote.GetBool("flag", false));
  EXPECT_EQ(remote.GetString("group", "default"), "B");
  EXPECT_EQ(remote.GetString("level", "default"), "default");
  using C = std::tuple<bool, bool, int>;
  EXPECT_EQ(completions, (std::vector<C>{{true, true, 200}, {true, false, 304}}))
      << "the second delivery changed nothing";
}

// ---------------------------------------------------------------------------------------------
// Clock: local calendar arithmetic
// ---------------------------------------------------------------------------------------------

TEST(PlatformClock, LocalDateTimeArithmeticCrossesCalendarEdges) {
  EXPECT_EQ((LocalDateTime{1970, 1, 1}.dayNumber()), 0);
  // Thirty years of 365 days make 10950, and the seven leap days from 1972 to 1996 bring it to
  // 10957.
  EXPECT_EQ((LocalDateTime{2000, 1, 1}.dayNumber()), 10957);
  // Days before 1970 count downwards from zero.
  EXPECT_EQ((LocalDateTime{1969, 12, 31}.dayNumber()), -1);

  struct Case {
    LocalDateTime from;
    double seconds;
    LocalDateTime to;
  } cases[] = {
      {{2023, 12, 31, 23, 59, 30}, 60, {2024, 1, 1, 0, 0, 30}},
      {{2024, 2, 28, 12, 0, 0}, 86400, {2024, 2, 29, 12, 0, 0}},  // leap day
      {{2023, 2, 28, 12, 0, 0}, 86400, {2023, 3, 1, 12, 0, 0}},
      {{1970, 1, 1, 0, 0, 10}, -3600, {1969, 12, 31, 23, 0, 10}},
      {{2024, 1, 1, 0, 0, 0}, -0.5, {2023, 12, 31, 23, 59, 59.5}},
  };
  for (const Case& c : cases) {
    // Going back past midnight must round towards the earlier day. Ten seconds into 1970 less 3600
    // s is -3590 s: day -1 with 82810 s left over, which is 23:00:10. Rounding towards zero would
    // stay on day 0 with a negative time.
    const LocalDateTime got = c.from.AddSeconds(c.seconds);
    EXPECT_EQ(got.date(), c.to.date()) << c.from.year << "-" << c.from.month << "-" << c.from.day;
    EXPECT_EQ(got.hour, c.to.hour);
    EXPECT_EQ(got.minute, c.to.minute);
    // Seconds carry a fraction, as in the 59.5 row, so they are compared with a tolerance while
    // the other fields must match exactly.
    EXPECT_NEAR(got.second, c.to.second, 1e-6);
  }
}

}  // namespace
