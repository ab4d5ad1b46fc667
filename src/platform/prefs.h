// The player's preference store: typed values under string keys that persist across launches.
// Every call acts on the store the app installed at start (an SQLite file in the data directory;
// tests use an in-memory one). Main thread only; reads are served from memory and cost no I/O.
#pragma once

#include <string>
#include <string_view>

namespace Prefs {

/// The stored value of `key`, or `defaultValue` when the key is absent or holds another kind
/// (an int is never read as a float or a string: a kind mismatch reads as absent).
int GetInt(std::string_view key, int defaultValue);
float GetFloat(std::string_view key, float defaultValue);
std::string GetString(std::string_view key, std::string_view defaultValue);

/// Stores `value` under `key`, replacing any value of any kind. In memory until Save.
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

/// Whether `key` holds a value of any kind.
bool HasKey(std::string_view key);
/// Removes `key` (nothing happens when absent). In memory until Save.
void DeleteKey(std::string_view key);
/// Removes every key. In memory until Save.
void DeleteAll();

/// Commits every change since the last Save durably: once it returns true the values survive the
/// process being killed or the machine losing power. One disk sync (a fraction of a millisecond on
/// a local disk), so call it after a write, not every frame. False (logged) when the store could
/// not be written; the changes stay pending and the next Save tries again.
bool Save();

}  // namespace Prefs
