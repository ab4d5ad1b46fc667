// Ads around the run as a player meets them: sound held still while an ad is up and the
// player's own choice back after it, the banner from the first road of its level, and no
// interstitial asked for over the rate-us prompt.
#include <fstream>
#include <string>

#include "ads/ox_ads.h"
#include "screens/screens_fixture.h"
#include "services/sounds_man.h"

namespace {

class AdsInPlayTest : public ScreensFixture {
 protected:
  /// A game at `level` whose remote settings hold `settings`, with the mediation network
  /// started up once the game has asked for its ads.
  void StartWithRemote(const std::string& settings, int level) {
    const std::filesystem::path file = remoteDir_.path() / "remote.json";
    std::ofstream(file) << settings;
    app::Options options = GameOptions(level);
    options.remoteSettings = file.string();
    StartWith(options);
    ASSERT_TRUE(StepUntil([] { return Ox_ADs::initialized(); }, 2));
    services().mediation().StartUp();
  }
  /// Holds down a short open road until its finish.
  void PlayToTheFinish() {
    BuildOpenRoad(8);
    StepSeconds(0.3f);
    Press();
    ASSERT_TRUE(StepUntil([&] { return game().m_finished; }, 3));
    Release();
  }
  bool Sounds() { return SoundsMan::Play("jump", 0); }

  TempDir remoteDir_;
};

struct AdFlow {
  const char* name;
  Signal<const std::string&> MediationSdk::*shown;
  Signal<const std::string&> MediationSdk::*hidden;
};

TEST_F(AdsInPlayTest, AnAdSilencesTheGameAndLeavesThePlayersOwnSoundSettingAfterIt) {
  for (const AdFlow ad :
       {AdFlow{"interstitial", &MediationSdk::interstitialDisplayed,
               &MediationSdk::interstitialHidden},
        AdFlow{"rewarded", &MediationSdk::rewardedDisplayed, &MediationSdk::rewardedHidden}}) {
    for (const bool muted : {false, true}) {
      SCOPED_TRACE(std::string(ad.name) + (muted ? ", muted by the player" : ", sound on"));
      StartWithRemote("{}", 1);
      if (menu().m_sfxMute->isOn() != muted) {
        ASSERT_TRUE(Click("onClickMute"));  // the switch is stored: it outlives the launch
      }
      EXPECT_EQ(Sounds(), !muted) << "before the ad";
      MediationSdk& sdk = services().mediation();
      (sdk.*ad.shown).Raise("ad");
      EXPECT_FALSE(Sounds()) << "as the ad opens";
      StepFrames(1);
      EXPECT_FALSE(Sounds()) << "while it is up";
      (sdk.*ad.hidden).Raise("ad");
      EXPECT_EQ(Sounds(), !muted) << "as it closes";
      StepFrames(1);
      EXPECT_EQ(Sounds(), !muted) << "after it";
    }
  }
}

TEST_F(AdsInPlayTest, TheBannerComesWithTheFirstRoadOfItsLevel) {
  StartWithRemote(R"({"ad_banner_show_level": 4})", 3);
  EXPECT_FALSE(Ox_ADs::HasBanner()) << "below its level at the launch";
  ui().onClickRestart();
  EXPECT_FALSE(Ox_ADs::HasBanner()) << "a new road of the level before";
  ui().onClickNext();
  ASSERT_EQ(stats().level(), 4);
  EXPECT_TRUE(Ox_ADs::HasBanner()) << "the first road of its level";
  StepFrames(1);
  EXPECT_TRUE(Ox_ADs::HasBanner());
}

TEST_F(AdsInPlayTest, TheRateUsPromptTakesTheInterstitialsTurnAtTheFinish) {
  StartWithRemote(R"({"inapp_rate_level_android": 3})", 3);
  const int occasions = stats().adCounter();
  PlayToTheFinish();
  EXPECT_TRUE(rateUs().IsVisible());
  EXPECT_EQ(stats().adCounter(), occasions) << "no interstitial asked for over the prompt";
  StepFrames(1);
  ASSERT_TRUE(Click("onClickClose"));
  EXPECT_EQ(stats().adCounter(), occasions);

  // The prompt comes once: the next finish asks for an interstitial again.
  ASSERT_TRUE(Click("onClickNext"));
  PlayToTheFinish();
  EXPECT_FALSE(rateUs().IsVisible());
  EXPECT_EQ(stats().adCounter(), occasions + 1);
}

}  // namespace
