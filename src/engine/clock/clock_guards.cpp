/*
 * Keeps a guarded wall time that goes on from the time stored in the preferences when the device
 * clock reads earlier, and a simulated clock that runs on engine time. The first request for the
 * time starts a session, which fixes a start time and a monotonic reading; later times are that
 * start plus the monotonic time elapsed. The stored time is refreshed along the way for the next
 * session to compare with.
 */
#include "engine/clock/clock_guards.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "engine/clock/local_date_time.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"

namespace engine {
namespace {

constexpr const char* kLastSeenKey = "clock_guard_last_seen";
constexpr int64_t kSecond = 1'000'000;
constexpr int64_t kRememberEvery = 60 * kSecond;
constexpr int64_t kMaxTrustedLead = 7 * 24 * 3600 * kSecond;

std::optional<int64_t> StoredLastSeen() {
  if (!Prefs::HasKey(kLastSeenKey)) return std::nullopt;
  const std::string text = Prefs::GetString(kLastSeenKey, "");
  int64_t value = 0;
  // from_chars stops at the first character it can't use, so `end` must reach the end of the text:
  // "12x" parses as 12 but is refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Outside 1970 to 2970 it is no time this game saw, and differences with it could overflow.
  constexpr int64_t kLatest = 1000LL * 365 * 24 * 3600 * kSecond;
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < 0 ||
      value > kLatest) {
    LogWarning("CLOCK", "the stored last time seen '" + text + "' is not a time; ignored");
    return std::nullopt;
  }
  return value;
}

}  // namespace

GuardedClock::GuardedClock(ClockSources sources) : sources_(std::move(sources)) {}

void GuardedClock::StartSession() {
  started_ = true;
  const int64_t wall = sources_.wallMicros();
  startMonotonic_ = sources_.monotonicMicros();
  startMicros_ = wall;
  if (std::optional<int64_t> lastSeen = StoredLastSeen()) {
    // A stored time one hour ahead becomes the start; one ten days ahead is past the seven-day
    // limit, so `wall` stays the start.
    if (*lastSeen - wall > kMaxTrustedLead) {
      LogWarning("CLOCK", "the last time seen is " + std::to_string((*lastSeen - wall) / kSecond) +
                              " s ahead of the device clock; trusting the device clock");
    } else if (*lastSeen > wall) {
      LogInfo("CLOCK", "the device clock is " + std::to_string((*lastSeen - wall) / kSecond) +
                           " s behind the last time seen; going on from that");
      startMicros_ = *lastSeen;
    }
  }
  // Written even when the stored time was refused, so that entry is replaced at once.
  Remember(startMicros_);
}

void GuardedClock::Remember(int64_t guardedMicros) {
  rememberedMicros_ = guardedMicros;
  Prefs::SetString(kLastSeenKey, std::to_string(guardedMicros));
  Prefs::Save();
}

int64_t GuardedClock::NowWallMicros() {
  if (!started_) StartSession();
  // A monotonic reading below the session's first counts as no time passed, so the result never
  // falls under startMicros_.
  const int64_t elapsed = std::max<int64_t>(0, sources_.monotonicMicros() - startMonotonic_);
  const int64_t now = startMicros_ + elapsed;
  if (now - rememberedMicros_ >= kRememberEvery) Remember(now);
  return now;
}

LocalDateTime GuardedClock::Now() {
  return LocalFromWallMicros(NowWallMicros());
}

// Works the guarded time out itself instead of calling NowWallMicros(), so asking for the status
// neither starts a session nor writes the store.
std::string GuardedClock::status() const {
  if (!started_) return "ClockGuard: not started";
  const int64_t guarded =
      startMicros_ + std::max<int64_t>(0, sources_.monotonicMicros() - startMonotonic_);
  const int64_t lead = (sources_.wallMicros() - guarded) / kSecond;
  if (std::llabs(lead) < 2) return "ClockGuard: device clock";
  return "ClockGuard: device clock " + std::to_string(std::llabs(lead)) + " s " +
         (lead > 0 ? "ahead of" : "behind") + " the guarded time";
}

LocalDateTime SimulatedClock::Now() {
  return start_.AddSeconds(offset_ + Time::realtimeSinceStartup());
}

// Solves Now()'s sum for the offset. With a start of 12:00 and 10 s of real time, setting 13:00
// stores 3600 - 10 = 3590, and Now() gives 12:00 + 3590 s + 10 s = 13:00.
void SimulatedClock::Set(const LocalDateTime& now) {
  offset_ = now.localSeconds() - start_.localSeconds() - Time::realtimeSinceStartup();
}

std::string SimulatedClock::status() const {
  char line[80];
  std::snprintf(line, sizeof line, "simulated clock from %04d-%02d-%02d %02d:%02d, offset %.0f s",
                start_.year, start_.month, start_.day, start_.hour, start_.minute, offset_);
  return line;
}

}  // namespace engine

template <>
std::unique_ptr<ClockGuard> Service<ClockGuard>::NewHeadless() {
  return std::make_unique<engine::SimulatedClock>();
}
