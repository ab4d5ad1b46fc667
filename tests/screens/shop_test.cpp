// The skin shop: its buttons and previews, choosing a skin, a locked skin's task, the count of
// available skins with its one-time report, and the random unlock's highlight run.
#include <algorithm>
#include <vector>

#include "effects/effects.h"
#include "run/ox_ball_skin.h"
#include "screens/screens_fixture.h"

namespace {

class ShopTest : public ScreensFixture {
 protected:
  bool Framed(int i) { return shop().Item(i)->m_selected->activeSelf(); }
  bool Locked(int i) { return shop().Item(i)->m_progress->activeSelf(); }
  Color PreviewColour(int i) { return shop().Preview(i)->GetComponent<Ox_BallSkin>()->GetColor(); }
  /// The colour the preview's first mesh is drawn in.
  Color DrawnColour(int i) {
    const auto meshes = shop().Preview(i)->GetComponentsInChildren<MeshRenderer>(true);
    return meshes.empty() ? Color::Clear() : meshes.front()->sharedMaterial()->color();
  }
  /// Unlocks every skin for good but those in `locked`.
  void LockOnly(const std::vector<int>& locked) {
    for (int i = 1; i < shop().skinCount(); ++i)
      if (std::find(locked.begin(), locked.end(), i) == locked.end())
        stats().SetParam("shop_item_unlocked_" + std::to_string(i), 1);
  }
  /// The locked skins framed in turn while the random unlock runs, until `skin` is unlocked
  /// or `seconds` have passed; how long after the call the unlock came in `unlockedAt`.
  std::vector<int> WatchRandomRun(int skin, float seconds, double* unlockedAt = nullptr) {
    std::vector<int> framed;
    const std::string key = "shop_item_unlocked_" + std::to_string(skin);
    const double start = Time::realtimeSinceStartup();
    for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
      StepFrames(1);
      if (stats().HasParam(key)) {
        if (unlockedAt) *unlockedAt = Time::realtimeSinceStartup() - start;
        break;
      }
      for (int i = 0; i < shop().skinCount(); ++i)
        if (Framed(i) && shop().GetItemProgress(i) < 1 && (framed.empty() || framed.back() != i))
          framed.push_back(i);
    }
    return framed;
  }
};

TEST_F(ShopTest, FreshInstallShowsGreyFirstPreviewsAndOnlyTheFirstSkinChosen) {
  StartGame();
  const int count = shop().skinCount();
  ASSERT_EQ(count, 15) << "one button per skin of ball.json";
  EXPECT_EQ(shop().m_grSkins->child(4)->name(), "Skin_4");
  for (int i = 0; i < count; ++i) {
    const Color c = PreviewColour(i);
    const bool grey = c.r == 0.5f && c.g == 0.5f && c.b == 0.5f;
    // Skin 3 has a colour of its own, and its preview is grey all the same.
    EXPECT_EQ(grey, i <= 3) << "preview " << i;
    EXPECT_EQ(Framed(i), i == 0) << i;
    EXPECT_EQ(Locked(i), i != 0) << i;
    // A locked skin reads as locked: greyed, darker than its own colour, with its lock.
    EXPECT_EQ(shop().Item(i)->m_lock->activeSelf(), i != 0) << i;
    EXPECT_EQ(shop().Item(i)->isGreyed(), i != 0) << i;
  }
  EXPECT_LT(Luminance(DrawnColour(6)), Luminance(PreviewColour(6))) << "the gold skin, locked";
  // The rainbow skin shows its colours: one wedge each, as many as it has.
  const auto wedges = shop().Preview(14)->GetComponentsInChildren<MeshRenderer>(true);
  ASSERT_GE(wedges.size(), 2u);
  EXPECT_NE(wedges[0]->sharedMaterial()->color(), wedges[1]->sharedMaterial()->color());
  // Centred on the core at the shop's scale; the last three are smaller and tilted, and stay
  // inside their tiles.
  GameObject* first = shop().Preview(0);
  EXPECT_EQ(first->transform()->localScale(), Vec3(400));
  EXPECT_EQ(first->GetComponent<Ox_BallSkin>()->m_objCore->transform()->localPosition(), Vec3(0));
  GameObject* last = shop().Preview(14);
  EXPECT_FLOAT_EQ(last->transform()->localScale().x, 360);
  EXPECT_EQ(last->transform()->localPosition(), Vec3(0, 0, -30));

  EXPECT_FALSE(stats().HasParam("shop_available_items"));
  ASSERT_EQ(Events("skin_unlock").size(), 1u) << "the menu's first count reports skin 0";
  EXPECT_EQ(Events("skin_unlock")[0]["params"]["skin"], 0);
  EXPECT_EQ(Events("skin_unlock")[0]["params"]["reason"], "achive");
  ASSERT_TRUE(Click("onClickShop"));
  EXPECT_EQ(stats().GetParamInt("shop_available_items", -1), 1);
  ASSERT_TRUE(Click("onClickClose"));
  Relaunch();
  ASSERT_TRUE(Click("onClickShop"));
  EXPECT_EQ(Events("skin_unlock").size(), 1u) << "reported once per install";
}

TEST_F(ShopTest, AnUnlockedSkinIsPutOnAtOnceALockedOneOnlyShowsItsTask) {
  StartGame(12);  // 11 levels completed
  stats().SetParam("shop_item_unlocked_7", 1);
  ASSERT_TRUE(Click("onClickShop"));
  StepFrames(1);

  ASSERT_TRUE(Click("onClickItem", 7));
  EXPECT_EQ(stats().skin(), 7);
  EXPECT_TRUE(Framed(7));
  EXPECT_FALSE(Framed(0));
  EXPECT_EQ(ball().m_skin->gameObject()->name(), "Skin_Comet");
  EXPECT_FALSE(shop().Item(7)->isGreyed());
  EXPECT_EQ(DrawnColour(7), Color::White()) << "unlocked: back in its own colour";
  auto* fx = shop().Preview(7)->GetComponent<Ox_EffectProc>();
  EXPECT_TRUE(fx->HasEffects()) << "the chosen preview swells and turns";
  StepSeconds(1);
  EXPECT_FALSE(fx->HasEffects());
  EXPECT_FLOAT_EQ(shop().Preview(7)->transform()->localScale().x, 400) << "back to its size";

  ASSERT_TRUE(Click("onClickItem", 5));
  EXPECT_EQ(stats().skin(), 7) << "a locked skin never changes the choice";
  EXPECT_EQ(shop().m_txtMessage->text, "Complete 70 levels!\n11/70");
  StepSeconds(2);
  ASSERT_TRUE(Click("onClickItem", 5));  // a new message starts its 3 s again
  StepSeconds(2);
  EXPECT_EQ(shop().m_txtMessage->text, "Complete 70 levels!\n11/70");
  StepSeconds(1.1f);
  EXPECT_EQ(shop().m_txtMessage->text, "");
}

TEST_F(ShopTest, AStoredSkinWithoutAButtonShowsTheFirstSkinAsWorn) {
  StartGame();
  stats().SetSkin(99);  // an edited store
  ASSERT_TRUE(Click("onClickShop"));
  EXPECT_TRUE(Framed(0));
  for (int i = 1; i < shop().skinCount(); ++i) EXPECT_FALSE(Framed(i)) << i;
}

TEST_F(ShopTest, RandomPicksByPreferenceAndRunsItsHighlightStepsBeforeTheUnlock) {
  StartGame();
  LockOnly({1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(Click("onClickShop"));
  const int available = stats().GetParamInt("shop_available_items", 0);
  const size_t reportsBefore = Events("skin_unlock").size();

  ASSERT_TRUE(Click("onClickRandom"));
  const auto reports = Events("skin_unlock");
  ASSERT_EQ(reports.size(), reportsBefore + 1) << "reported at the press";
  EXPECT_EQ(reports.back()["params"]["skin"], 1) << "skin 2's place among the locked skins";
  EXPECT_EQ(reports.back()["params"]["reason"], "random");

  double unlockedAt = -1;
  EXPECT_EQ(WatchRandomRun(2, 2, &unlockedAt), (std::vector<int>{1, 2, 3, 4, 5, 6, 1}));
  EXPECT_NEAR(unlockedAt, 7 * (0.1 + 0.5 / 8), 1.5 * kFrame);
  EXPECT_EQ(shop().GetItemProgress(2), 1);
  EXPECT_EQ(stats().skin(), 2);
  EXPECT_EQ(ball().m_skin->gameObject()->name(), "Skin_Cube");
  EXPECT_EQ(stats().GetParamInt("shop_available_items", 0), available + 1);
  EXPECT_EQ(Events("skin_unlock").back()["params"]["reason"], "achive");
  EXPECT_EQ(Events("skin_unlock").back()["params"]["skin"], 2);
}

TEST_F(ShopTest, RandomAmongTwoLockedSkinsRunsThemThreeTimesAndEndsOnThePick) {
  StartGame();
  LockOnly({7, 10});
  ASSERT_TRUE(Click("onClickShop"));
  ASSERT_TRUE(Click("onClickRandom"));
  const int pick = Events("skin_unlock").back()["params"]["skin"];
  ASSERT_TRUE(pick == 0 || pick == 1) << pick;
  const int skin = pick == 0 ? 7 : 10;
  const std::vector<int> run = WatchRandomRun(skin, 3);
  const std::vector<int> expected =
      pick == 0 ? std::vector<int>{7, 10, 7, 10} : std::vector<int>{7, 10, 7, 10, 7};
  EXPECT_EQ(run, expected);
  EXPECT_EQ(stats().skin(), skin);
  EXPECT_LT(shop().GetItemProgress(pick == 0 ? 10 : 7), 1) << "only the pick is unlocked";
}

TEST_F(ShopTest, PreferenceOrderDecidesThePickAndNothingLockedDoesNothing) {
  StartGame();
  struct Case {
    std::vector<int> locked;
    int position;
  };
  for (const Case& c :
       {Case{{1, 2, 3}, 1}, Case{{1, 4, 14}, 2}, Case{{3, 13, 12}, 2}, Case{{6, 11}, 1}}) {
    EXPECT_EQ(shop().GetRandomItem(c.locked), c.position) << c.locked.back();
  }
  LockOnly({});
  ASSERT_TRUE(Click("onClickShop"));
  const size_t reports = Events("skin_unlock").size();
  ASSERT_TRUE(Click("onClickRandom"));
  StepSeconds(2);
  EXPECT_EQ(Events("skin_unlock").size(), reports);
  EXPECT_EQ(stats().skin(), 0);
}

TEST_F(ShopTest, AClosedShopStillFinishesTheRandomRunAndOnlyThenSoundsAndHapticsReturn) {
  StartGame();
  LockOnly({1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(Click("onClickShop"));
  services().haptics().Clear();
  ASSERT_TRUE(Click("onClickRandom"));
  StepSeconds(0.4f);  // three steps, in silence while the shop is open
  EXPECT_TRUE(Plays("random").empty());
  EXPECT_TRUE(services().haptics().pulses().empty());
  ASSERT_TRUE(Click("onClickClose"));
  StepSeconds(1);
  EXPECT_EQ(stats().skin(), 2);
  EXPECT_EQ(Plays("random").size(), 5u) << "the steps after the close";
  const auto& pulses = services().haptics().pulses();
  EXPECT_EQ(std::count(pulses.begin(), pulses.end(), HapticKind::MediumImpact), 1) << "the unlock";
}

}  // namespace
