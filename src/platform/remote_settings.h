// The remote settings service: key -> value tuning fetched from a server (or a file), read with
// a default, and a notification when a fetch completes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/service.h"
#include "platform/signal.h"

using RemoteValue = std::variant<int64_t, double, bool, std::string>;
using RemoteValues = std::map<std::string, RemoteValue, std::less<>>;

class RemoteSettings {
 public:
  virtual ~RemoteSettings() = default;

  // Typed reads: the stored value of `key`, or `fallback` when the service has none. A value of
  // another type is a broken document: logged once per key, and `fallback` is returned. An int
  // read accepts a whole float; a float read accepts an int. Cheap (a map lookup); main thread.
  int GetInt(std::string_view key, int fallback) const;
  float GetFloat(std::string_view key, float fallback) const;
  bool GetBool(std::string_view key, bool fallback) const;
  std::string GetString(std::string_view key, std::string fallback) const;
  bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

  /// Starts fetching fresh values. Returns at once; `completed` follows on the main thread in a
  /// later frame.
  virtual void Fetch() = 0;

  /// (updated from server, settings changed, server response code). Main thread.
  Signal<bool, bool, int> completed;

 protected:
  /// Replaces every value; returns whether any key or value changed. Main thread.
  bool ReplaceValues(RemoteValues values);

 private:
  /// The value of `key`, or null.
  const RemoteValue* Find(std::string_view key) const;

  RemoteValues values_;
};

/// Headless: values given by the run (engine/remote/remote_settings.h); no network.
template <>
std::unique_ptr<RemoteSettings> Service<RemoteSettings>::NewHeadless();
