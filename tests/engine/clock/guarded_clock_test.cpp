// The clock guard: the device clock while it runs true, and no step back when it is set back,
// in a session or between sessions; a broken last time seen is ignored.
#include "engine/clock/clock_guards.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/prefs_store.h"
#include "platform/prefs.h"
#include "support/fake_device_clock.h"
#include "support/log_capture.h"

namespace {

constexpr int64_t kSecond = FakeDeviceClock::kSecond;
constexpr double kDay = 86400;

class GuardedClockTest : public ::testing::Test {
 protected:
  void SetUp() override { device_.SetLocal(2026, 3, 10, 10, 0); }
  /// A new launch: a new guard on the same store.
  engine::GuardedClock& Launch() {
    guard_ = std::make_unique<engine::GuardedClock>(device_.sources());
    return *guard_;
  }
  int64_t Stored() const { return std::stoll(Prefs::GetString("clock_guard_last_seen", "0")); }

  engine::ScopedPrefsStore store_;
  FakeDeviceClock device_;
  std::unique_ptr<engine::GuardedClock> guard_;
};

TEST_F(GuardedClockTest, FollowsATrueDeviceClockInLocalTime) {
  engine::GuardedClock& guard = Launch();
  EXPECT_EQ(guard.Now(), (LocalDateTime{2026, 3, 10, 10, 0, 0}));
  device_.Pass(90.5);
  EXPECT_EQ(guard.Now(), (LocalDateTime{2026, 3, 10, 10, 1, 30.5}));
  EXPECT_EQ(guard.NowWallMicros(), device_.wall());
  EXPECT_EQ(guard.status(), "ClockGuard: device clock");
}

// Changes of the device clock while the game runs are not followed, either way.
TEST_F(GuardedClockTest, IgnoresClockChangesWithinASession) {
  for (double change : {-3600.0, -10 * kDay, 3600.0}) {
    engine::GuardedClock& guard = Launch();
    const int64_t start = guard.NowWallMicros();
    device_.SetWallBy(change);
    device_.Pass(5);
    EXPECT_EQ(guard.NowWallMicros(), start + 5 * kSecond) << change;
    EXPECT_NE(guard.status().find(change < 0 ? "behind" : "ahead"), std::string::npos)
        << guard.status();
    device_.SetWallBy(-change);
  }
}

// Between sessions a clock set back resumes from the last time seen; one set forward is taken.
TEST_F(GuardedClockTest, ResumesFromTheLastTimeSeenAfterTheClockWasSetBack) {
  struct Case {
    double changeBetween;
    bool followsDevice;
  };
  for (const Case c : {Case{-kDay, false}, Case{-60, false}, Case{kDay, true}, Case{0, true}}) {
    Prefs::DeleteAll();
    engine::GuardedClock& first = Launch();
    first.Now();
    device_.Pass(120);
    const int64_t lastSeen = first.NowWallMicros();
    device_.SetWallBy(c.changeBetween);
    engine::GuardedClock& second = Launch();
    EXPECT_EQ(second.NowWallMicros(), c.followsDevice ? device_.wall() : lastSeen)
        << c.changeBetween;
    device_.SetWallBy(-c.changeBetween);
  }
}

TEST_F(GuardedClockTest, RemembersTheTimeSeenAtStartAndOnceAMinute) {
  engine::GuardedClock& guard = Launch();
  const int64_t start = guard.NowWallMicros();
  EXPECT_EQ(Stored(), start);
  EXPECT_FALSE(engine::CurrentPrefsStore().HasUnsavedChanges());
  device_.Pass(30);
  guard.Now();
  EXPECT_EQ(Stored(), start);
  device_.Pass(31);
  guard.Now();
  EXPECT_EQ(Stored(), start + 61 * kSecond);
}

// The last time seen is outside input: text that is no number, or a time far ahead of the device
// clock (a clock that was wrong, an edited store), is logged and the device clock is used.
TEST_F(GuardedClockTest, ABrokenLastTimeSeenIsIgnored) {
  const std::string ahead = std::to_string(device_.wall() + int64_t(8 * kDay) * kSecond);
  const std::string slightlyAhead = std::to_string(device_.wall() + int64_t(6 * kDay) * kSecond);
  struct Case {
    std::string stored;
    bool used;
  };
  for (const Case& c :
       {Case{"soon", false}, Case{"", false}, Case{"12x", false}, Case{ahead, false},
        Case{slightlyAhead, true}, Case{std::to_string(INT64_MIN), false},
        Case{std::to_string(INT64_MAX), false}, Case{"-1", false}}) {
    Prefs::SetString("clock_guard_last_seen", c.stored);
    LogCapture log;
    engine::GuardedClock& guard = Launch();
    EXPECT_EQ(guard.NowWallMicros(), c.used ? std::stoll(c.stored) : device_.wall()) << c.stored;
    EXPECT_EQ(log.Matching("CLOCK").empty(), c.used) << c.stored;
  }
}

}  // namespace
