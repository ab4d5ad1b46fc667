// The typed reads every remote settings service shares, and the in-memory service of headless
// runs and tests.
#include "engine/remote/remote_settings.h"

#include <cmath>
#include <limits>
#include <set>

#include "platform/log.h"
#include "platform/run_state.h"

namespace {

// A document with a wrong type for a key is reported once, not at every read of it.
std::set<std::string, std::less<>>& ReportedKeys() {
  // Built at first use, so it is ready whatever order the program's static objects are initialised
  // in.
  static std::set<std::string, std::less<>> reported;
  return reported;
}
// Each run's log tells of the wrong types it met.
[[maybe_unused]] const bool kReset = RunState::ResetEachRun([] { ReportedKeys().clear(); });

template <class T>
T Mismatch(std::string_view key, const char* wanted, T fallback) {
  // insert reports true only for a key not yet in the set. A key read first as a number and later
  // as a text is logged once, with the type wanted first.
  if (ReportedKeys().insert(std::string(key)).second)
    LogWarning("REMOTE", "setting '" + std::string(key) + "' is not " + wanted +
                             "; the game's default is used");
  return fallback;
}

}  // namespace

const RemoteValue* RemoteSettings::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

// A missing key gives the fallback silently; only a present value of the wrong kind is logged. 3
// and 3.0 both give 3, while 3.5 and 3000000000 give the fallback.
int RemoteSettings::GetInt(std::string_view key, int fallback) const {
  const RemoteValue* v = Find(key);
  if (!v) return fallback;
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  if (auto* i = std::get_if<int64_t>(v);
      i && *i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
    return static_cast<int>(*i);
  // The range is tested before the cast, which is undefined for a double outside int. NaN fails
  // the trunc comparison, infinity the range.
  if (auto* d = std::get_if<double>(v); d && std::trunc(*d) == *d && *d >= lo && *d <= hi)
    return static_cast<int>(*d);
  return Mismatch(key, "a whole number in range", fallback);
}

float RemoteSettings::GetFloat(std::string_view key, float fallback) const {
  const RemoteValue* v = Find(key);
  if (!v) return fallback;
  if (auto* d = std::get_if<double>(v); d && std::isfinite(*d)) return static_cast<float>(*d);
  // Whole numbers beyond 2^24 may round: 16777217 becomes 16777216.
  if (auto* i = std::get_if<int64_t>(v)) return static_cast<float>(*i);
  return Mismatch(key, "a number", fallback);
}

bool RemoteSettings::GetBool(std::string_view key, bool fallback) const {
  const RemoteValue* v = Find(key);
  if (!v) return fallback;
  // Nothing is converted: a 1 or the text "true" counts as a mismatch.
  if (auto* b = std::get_if<bool>(v)) return *b;
  return Mismatch(key, "true or false", fallback);
}

std::string RemoteSettings::GetString(std::string_view key, std::string fallback) const {
  const RemoteValue* v = Find(key);
  if (!v) return fallback;
  if (auto* s = std::get_if<std::string>(v)) return *s;
  return Mismatch(key, "a text", std::move(fallback));
}

// Compares before the move empties `values`. The whole set is swapped, so keys absent from the new
// one are gone.
bool RemoteSettings::ReplaceValues(RemoteValues values) {
  const bool changed = values != values_;
  values_ = std::move(values);
  return changed;
}

namespace engine {

// The new values are in place before the notification, so a handler that reads a setting gets the
// delivered one.
void MemoryRemoteSettings::Deliver(RemoteValues values, bool fromServer, int response) {
  const bool changed = ReplaceValues(std::move(values));
  completed.Raise(fromServer, changed, response);
}

}  // namespace engine

template <>
std::unique_ptr<RemoteSettings> Service<RemoteSettings>::NewHeadless() {
  return std::make_unique<engine::MemoryRemoteSettings>();
}
