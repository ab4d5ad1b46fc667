// The stats store: singleton, typed properties, coins, generic parameters and temp vars.
#include "playerdata/ox_stats.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/remote_settings.h"

namespace {

// These strings are the stored keys themselves. Renaming one makes its getter fall back to the
// default for saves already written.
constexpr const char* kCoins = "num_coins";
constexpr const char* kLevel = "curr_level";
constexpr const char* kSkin = "skin";
constexpr const char* kAdCounter = "ad_counter";
constexpr const char* kMuteSfx = "sfx_mute";
constexpr const char* kMuteVibro = "vibro_mute";
constexpr const char* kRewardedCount = "rewarded_counter";

// Stored values are outside input. These caps lie far beyond any real play and keep every sum
// with them (the next level, one more ad occasion) inside the int range.
constexpr int kMaxLevel = 1'000'000;
constexpr int kMaxCounter = 1'000'000'000;

}  // namespace

// Every integer setter below ends here, so each single change is saved at once and not batched.
void Ox_Stats::StoreInt(std::string_view key, int value) {
  Prefs::SetInt(key, value);
  Commit();
}

void Ox_Stats::Commit() {
  // The flag is set before the handler runs, so a handler that itself stores something and fails
  // again returns here and does not recurse. Later failures stay silent too.
  if (Prefs::Save() || _savesFailed) return;
  _savesFailed = true;
  if (_onSavesFail) _onSavesFail();
}

void Ox_Stats::WhenSavesFail(std::function<void()> handler) {
  _onSavesFail = std::move(handler);
  // A failure may come before anyone listens; a handler set afterwards is then called at once,
  // inside this call.
  if (_savesFailed && _onSavesFail) _onSavesFail();
}

Ox_Stats::Ox_Stats() {
  Load();
  std::weak_ptr<bool> alive = _alive;
  // The handler captures `this` and nothing here takes it off the list, so it tests the weak
  // pointer first: once the last owner of `_alive` is gone, lock() gives null and the call is
  // skipped.
  Service<RemoteSettings>::Get().completed.Add(
      [this, alive](bool fromServer, bool changed, int response) {
        if (alive.lock()) RemoteSettingsCompleted(fromServer, changed, response);
      });
}

Ox_Stats::~Ox_Stats() {
  *_alive = false;
}

// Guards reads only: the bad value stays in the store and is replaced again on each read, while
// the set of reported keys limits the warning to one per key.
int Ox_Stats::Checked(std::string_view key, int value, bool valid, int fallback) const {
  if (valid) return value;
  if (_reportedKeys.emplace(key).second)
    LogWarning("STATS", "stored " + std::string(key) + " " + std::to_string(value) +
                            " is out of range; read as " + std::to_string(fallback));
  return fallback;
}

// --- Typed properties and coins ---

int Ox_Stats::coins() const {
  return Prefs::GetInt(kCoins, 100);
}
void Ox_Stats::SetCoins(int value) {
  StoreInt(kCoins, value);
}

bool Ox_Stats::SpendCoins(int need) {
  assert(need >= 0 && "SpendCoins: a spend is never negative");
  const int balance = coins();
  // With 100 coins, a spend of 30 leaves 70, and one of 101 returns false with nothing written.
  // Where asserts are compiled out, this test still refuses a negative `need`, which would
  // otherwise add coins.
  if (need < 0 || balance < need) return false;
  SetCoins(balance - need);
  return true;
}

int Ox_Stats::level() const {
  const int stored = Prefs::GetInt(kLevel, 1);
  // A value out of range goes to the nearer bound: 0 reads as 1, and 2,000,000 as 1,000,000.
  return Checked(kLevel, stored, stored >= 1 && stored <= kMaxLevel, stored < 1 ? 1 : kMaxLevel);
}
void Ox_Stats::SetLevel(int value) {
  StoreInt(kLevel, value);
}

int Ox_Stats::bestScores() const {
  const int stored = Prefs::GetInt(kBestScoresKey, 0);
  return Checked(kBestScoresKey, stored, stored >= 0 && stored <= kMaxCounter,
                 stored < 0 ? 0 : kMaxCounter);
}
void Ox_Stats::SetBestScores(int value) {
  // The best score only rises; an equal or lower value causes no write.
  if (value > bestScores()) StoreInt(kBestScoresKey, value);
}

int Ox_Stats::skin() const {
  const int stored = Prefs::GetInt(kSkin, 0);
  // A negative `_skinCount` sets no upper limit. With a count of 8, skins 0 to 7 pass and a stored
  // 8 reads as 0.
  const bool known = _skinCount < 0 || stored < _skinCount;
  return Checked(kSkin, stored, stored >= 0 && known, 0);
}
void Ox_Stats::SetSkinCount(int count) {
  _skinCount = count;
}
void Ox_Stats::SetSkin(int value) {
  StoreInt(kSkin, value);
}

int Ox_Stats::adCounter() const {
  const int stored = Prefs::GetInt(kAdCounter, 0);
  return Checked(kAdCounter, stored, stored >= 0 && stored <= kMaxCounter,
                 stored < 0 ? 0 : kMaxCounter);
}
void Ox_Stats::SetAdCounter(int value) {
  StoreInt(kAdCounter, value);
}

bool Ox_Stats::muteSFX() const {
  return Prefs::GetInt(kMuteSfx, 0) != 0;
}
void Ox_Stats::SetMuteSFX(bool value) {
  StoreInt(kMuteSfx, value ? 1 : 0);
}

bool Ox_Stats::muteVibro() const {
  return Prefs::GetInt(kMuteVibro, 0) != 0;
}
void Ox_Stats::SetMuteVibro(bool value) {
  StoreInt(kMuteVibro, value ? 1 : 0);
}

int Ox_Stats::RewardedCount() const {
  return Prefs::GetInt(kRewardedCount, 0);
}
void Ox_Stats::SetRewardedCount(int value) {
  StoreInt(kRewardedCount, value);
}

// --- Generic parameters ---

bool Ox_Stats::HasParam(std::string_view name) const {
  return Prefs::HasKey(name);
}

// Parameters share one key space with the typed properties: writing "num_coins" here changes what
// coins() returns.
void Ox_Stats::SetParam(std::string_view name, int value) {
  StoreInt(name, value);
}

void Ox_Stats::SetParam(std::string_view name, std::string_view value) {
  Prefs::SetString(name, value);
  Commit();
}

void Ox_Stats::SetParam(std::string_view name, float value) {
  Prefs::SetFloat(name, value);
  Commit();
}

int Ox_Stats::GetParamInt(std::string_view name, int defValue) const {
  return Prefs::GetInt(name, defValue);
}

float Ox_Stats::GetParamFloat(std::string_view name, float defValue) const {
  const float stored = Prefs::GetFloat(name, defValue);
  // A stored NaN or infinity would spread through later arithmetic, so the caller's default
  // replaces it.
  if (std::isfinite(stored)) return stored;
  if (_reportedKeys.emplace(name).second)
    LogWarning("STATS", "stored " + std::string(name) + " is not a finite number; read as " +
                            std::to_string(defValue));
  return defValue;
}

std::string Ox_Stats::GetParamStr(std::string_view name, std::string_view defValue) const {
  return Prefs::GetString(name, defValue);
}

int Ox_Stats::ParamIncInt(std::string_view name, int addValue) {
  // Added in 64 bits because int overflow is undefined: 2,147,483,647 plus 1 is stored and
  // returned as 2,147,483,647. A missing counter starts from 0.
  const int64_t sum = static_cast<int64_t>(Prefs::GetInt(name, 0)) + addValue;
  const int value = static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  StoreInt(name, value);
  return value;
}

// --- Temp vars ---

void Ox_Stats::SetTempVar(const std::string& name, std::any value) {
  // Temp vars live only in this map and never reach Prefs. Writing a name again replaces both its
  // value and its type.
  _tempVars[name] = std::move(value);
}

bool Ox_Stats::HasTempVar(const std::string& name) const {
  return _tempVars.contains(name);
}

std::any Ox_Stats::GetTempVar(const std::string& name) const {
  auto it = _tempVars.find(name);
  return it == _tempVars.end() ? std::any() : it->second;
}

namespace {

template <class T>
T TempVarAs(const std::map<std::string, std::any, std::less<>>& vars, const std::string& name,
            T defaultValue) {
  auto it = vars.find(name);
  if (it == vars.end() || !it->second.has_value()) return defaultValue;
  // The pointer form of any_cast gives null on a mismatch instead of throwing, and it converts
  // nothing: an int 5 read as float trips the assert or, without asserts, yields the default.
  const T* value = std::any_cast<T>(&it->second);
  assert(value && "temp var read with another kind than it was written with");
  return value ? *value : defaultValue;
}

}  // namespace

int Ox_Stats::GetTempVarInt(const std::string& name, int defaultValue) const {
  return TempVarAs(_tempVars, name, defaultValue);
}

float Ox_Stats::GetTempVarFloat(const std::string& name, float defaultValue) const {
  return TempVarAs(_tempVars, name, defaultValue);
}
