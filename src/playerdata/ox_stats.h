// Ox_Stats: the one store of player data. Persistent progress, settings and counters in the
// preference store (every write committed before it returns), the current run's score, temp vars
// held for the life of the process, the current time and day of play, named timers, and typed
// reads of the remote settings.
//
// [SECTION] Singleton
// [SECTION] Typed properties and coins
// [SECTION] Generic parameters
// [SECTION] Temp vars and the run score
// [SECTION] Time, days and timers
// [SECTION] Remote settings
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/lazy_instance.h"

class Ox_Stats : public LazyInstance<Ox_Stats> {
 public:
  // -------------------------------------------------------------------------------------------
  // [SECTION] Singleton
  // -------------------------------------------------------------------------------------------

  // Instance() builds the store on the first call: it reads or writes the first day of play,
  // then listens to the remote settings service installed at that moment (install it first).
  // ResetInstance() gives the next run in the same process a store as a new launch would
  // (temp vars empty, score 0, the first day read again); call it after installing the run's
  // preference store and before the run's first Instance.

  ~Ox_Stats();
  Ox_Stats(const Ox_Stats&) = delete;
  /// `handler` runs once, at the first write of this launch that cannot be saved (at once when
  /// one already failed): the player is told a single time, while every later write retries.
  void WhenSavesFail(std::function<void()> handler);
  Ox_Stats& operator=(const Ox_Stats&) = delete;

  // -------------------------------------------------------------------------------------------
  // [SECTION] Typed properties and coins
  // -------------------------------------------------------------------------------------------
  // Each getter reads the preference store (no cache); each setter writes and commits.

  /// Coin balance, "num_coins", 100 on a fresh install. Changed only through SpendCoins.
  int coins() const;
  /// Takes `need` coins when the balance has them (the whole balance may go) and returns true;
  /// otherwise changes nothing and returns false. `need` must not be negative.
  bool SpendCoins(int need);

  /// The level to play, "curr_level", counted from 1. A stored value below 1 reads as 1, one
  /// above a million as a million, so that no sum with it overflows.
  int level() const;
  void SetLevel(int value);
  /// The key of the best run score; skin unlock rules count by the same name.
  static constexpr const char* kBestScoresKey = "best_scores";
  /// Best run score, stored under kBestScoresKey. The setter only ever raises it: a value not
  /// above the stored one writes nothing.
  int bestScores() const;
  void SetBestScores(int value);
  /// Index of the selected ball skin, "skin". A stored index outside the catalogue (see
  /// SetSkinCount) reads as 0.
  int skin() const;
  void SetSkin(int value);
  /// The number of ball skins, told by the scene once its catalogue is built.
  void SetSkinCount(int count);
  /// Automatic interstitial occasions so far, "ad_counter", read within [0, 10^9].
  int adCounter() const;
  void SetAdCounter(int value);
  /// Sound effects off, "sfx_mute" (stored 1 or 0; any value but 0 reads as off).
  bool muteSFX() const;
  void SetMuteSFX(bool value);
  /// Haptics off, "vibro_mute", as muteSFX.
  bool muteVibro() const;
  void SetMuteVibro(bool value);
  /// Rewarded videos counted, "rewarded_counter".
  int RewardedCount() const;
  void SetRewardedCount(int value);

  // -------------------------------------------------------------------------------------------
  // [SECTION] Generic parameters
  // -------------------------------------------------------------------------------------------
  // Any key, the caller's; the key strings are listed with the parts that own them.

  /// Whether the store holds `name`, of any kind.
  bool HasParam(std::string_view name) const;
  void SetParam(std::string_view name, int value);
  void SetParam(std::string_view name, std::string_view value);
  void SetParam(std::string_view name, float value);
  /// The stored value, or the default when absent or of another kind.
  int GetParamInt(std::string_view name, int defValue) const;
  /// As GetParamInt; a stored value that is not finite (an edited store) reads as the default.
  float GetParamFloat(std::string_view name, float defValue) const;
  std::string GetParamStr(std::string_view name, std::string_view defValue) const;
  /// Adds `addValue` to the stored integer (0 when absent), stores and returns the sum, held
  /// within the int range.
  int ParamIncInt(std::string_view name, int addValue);

  // -------------------------------------------------------------------------------------------
  // [SECTION] Temp vars and the run score
  // -------------------------------------------------------------------------------------------
  // Memory only, gone when the process ends. An empty std::any is a null value.

  void SetTempVar(const std::string& name, std::any value);
  /// True when an entry exists, also one holding null.
  bool HasTempVar(const std::string& name) const;
  /// The entry's value; empty (null) when there is none.
  std::any GetTempVar(const std::string& name) const;
  /// `defaultValue` when the entry is missing or null, else its value, which must have been
  /// written as an int (a float entry is a programming error: asserts, then the default). No
  /// conversion between kinds.
  int GetTempVarInt(const std::string& name, int defaultValue) const;
  /// As GetTempVarInt for an entry written as a float.
  float GetTempVarFloat(const std::string& name, float defaultValue) const;

  /// The current run's score; the run controller adds to it and clears it, the store never does.
  int scores() const { return _scores; }
  void SetScores(int value) { _scores = value; }

  // -------------------------------------------------------------------------------------------
  // [SECTION] Time, days and timers
  // -------------------------------------------------------------------------------------------

  /// The clock guard's current local date and time.
  LocalDateTime TimeNow() const;
  /// Midnights passed since the first day of play: 0 all through that day, 1 from the next
  /// midnight on (the difference in days, truncated toward zero).
  int DaysFromStart() const;
  /// Sets the timer `name` to expire `seconds` from now, stored as the date-and-time text of the
  /// expiry under "timer_" + name.
  void SetTimer(std::string_view name, int seconds);
  /// Seconds until the timer expires: positive while it runs, 0 or below once it has expired. A
  /// timer never set, or whose text no longer reads (written under another locale), reads as
  /// expiring at the start of the current second, a value in (-1, 0].
  float GetTimer(std::string_view name) const;
  /// True while the timer `name` is set and running.
  bool HasTimer(std::string_view name) const;

  // -------------------------------------------------------------------------------------------
  // [SECTION] Remote settings
  // -------------------------------------------------------------------------------------------
  // The service's value of `name`, or the default while it has none (also before its first
  // delivery, and when the value has another type).

  int GetRemoteInt(std::string_view name, int defaultValue) const;
  float GetRemoteFloat(std::string_view name, float defaultValue) const;
  bool GetRemoteBool(std::string_view name, bool defaultValue) const;
  std::string GetRemoteStr(std::string_view name, std::string_view defaultValue) const;
  /// The level from which the bottom banner shows: "ad_banner_show_level", 10 unless the remote
  /// settings say otherwise.
  int BannerShowLevel() const;
  /// True once a remote settings fetch completed with response 200 in this process.
  bool IsRemoteSettingsUpdated() const;
  /// Handler of the service's completion: a 200 sets the flag above; every completion writes a
  /// debug line.
  void RemoteSettingsCompleted(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse);
  /// Handler for a settings-updated notification: sets the flag and writes debug lines. Nothing
  /// registers it.
  void RemoteSettingsUpdated();

 private:
  Ox_Stats();
  void Load();
  void SetCoins(int value);
  void StoreInt(std::string_view key, int value);
  /// Saves the preference store; the first failure runs the WhenSavesFail handler.
  void Commit();
  /// `value` when `valid`, else `fallback` with one log line per key and launch.
  int Checked(std::string_view key, int value, bool valid, int fallback) const;

  friend class LazyInstance<Ox_Stats>;
  std::map<std::string, std::any, std::less<>> _tempVars;
  LocalDateTime _firstStart;
  int _scores = 0;
  /// False once the store is gone: the handler left on the remote service then does nothing.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  mutable std::set<std::string, std::less<>> _reportedKeys;
  bool _savesFailed = false;
  int _skinCount = -1;  // unknown until the scene tells it
  std::function<void()> _onSavesFail;
};
