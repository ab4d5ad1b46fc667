// A preference store that lives only as long as the process: tests, and the fallback when the
// data directory cannot be written.
#pragma once

#include <map>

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

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
  bool unsaved_ = false;
};

}  // namespace engine
