// A preference store that lives only as long as the process: tests, and the fallback when the
// data directory cannot be written.
#pragma once

#include "engine/prefs/prefs_store.h"

namespace engine {

class MemoryPrefsStore final : public PrefsStore {
 public:
  std::optional<PrefValue> Get(std::string_view key) const override;
  void Set(std::string_view key, PrefValue value) override;
  void Delete(std::string_view key) override;
  void DeleteAll() override;
  /// Nothing to write: marks the changes as saved.
  bool Save() override;
  bool HasUnsavedChanges() const override { return unsaved_; }
  PrefValues Snapshot() const override { return values_; }

  using Values = PrefValues;
  /// Every value held, by key: for a store that writes them out elsewhere.
  const Values& values() const { return values_; }

 private:
  Values values_;
  bool unsaved_ = false;
};

}  // namespace engine
