/*
 * Keeps the values in an ordered map with one flag for changes: edits raise it and Save only
 * lowers it, so nothing outlives the object.
 */
#include "engine/prefs/memory_prefs_store.h"

namespace engine {

std::optional<PrefValue> MemoryPrefsStore::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryPrefsStore::Set(std::string_view key, PrefValue value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  unsaved_ = true;
}

void MemoryPrefsStore::Delete(std::string_view key) {
  auto it = values_.find(key);
  // Deleting an absent key changes nothing, so it must not raise the flag.
  if (it == values_.end()) return;
  values_.erase(it);
  unsaved_ = true;
}

void MemoryPrefsStore::DeleteAll() {
  values_.clear();
  unsaved_ = true;
}

bool MemoryPrefsStore::Save() {
  unsaved_ = false;
  return true;
}

}  // namespace engine
