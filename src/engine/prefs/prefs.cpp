// Prefs:: on the current store, and the installing of that store.
#include "platform/prefs.h"

#include "engine/core/run_context.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "platform/log.h"

namespace engine {

std::unique_ptr<PrefsStore> SetPrefsStore(std::unique_ptr<PrefsStore> store) {
  // After the swap `store` holds the previous one, so its ownership passes to the caller; a null
  // argument leaves the run without an installed store.
  std::swap(RunContext::Current().prefsStore(), store);
  return store;
}

PrefsStore& CurrentPrefsStore() {
  RunContext& run = RunContext::Current();
  if (run.prefsStore()) return *run.prefsStore();
  // Made once and then reused, so the warning comes only with its creation. Values written here
  // are not copied into a store installed later.
  std::unique_ptr<PrefsStore>& fallback = run.standInPrefsStore();
  if (!fallback) {
    LogWarning("PREFS", "no preference store installed; values are kept in memory only");
    fallback = std::make_unique<MemoryPrefsStore>();
  }
  return *fallback;
}

ScopedPrefsStore::ScopedPrefsStore(std::unique_ptr<PrefsStore> store) {
  if (!store) store = std::make_unique<MemoryPrefsStore>();
  // Taken before the move below, which leaves `store` null.
  installed_ = store.get();
  previous_ = SetPrefsStore(std::move(store));
}

ScopedPrefsStore::~ScopedPrefsStore() {
  // The store installed at this moment is returned and destroyed here, so nested scopes must end
  // in reverse order.
  SetPrefsStore(std::move(previous_));
}

}  // namespace engine

namespace {

template <class T>
T GetAs(std::string_view key, T defaultValue) {
  std::optional<engine::PrefValue> value = engine::CurrentPrefsStore().Get(key);
  if (!value) return defaultValue;
  // Kinds are not converted: after SetInt("a", 3), GetFloat("a", 1.5f) gives 1.5, although
  // HasKey("a") is true.
  const T* typed = std::get_if<T>(&*value);
  return typed ? *typed : defaultValue;
}

}  // namespace

namespace Prefs {

int GetInt(std::string_view key, int defaultValue) {
  return GetAs<int32_t>(key, defaultValue);
}
float GetFloat(std::string_view key, float defaultValue) {
  return GetAs(key, defaultValue);
}
std::string GetString(std::string_view key, std::string_view defaultValue) {
  // The default becomes a std::string so that T is deduced as the variant's string alternative;
  // std::string_view is not one of them.
  return GetAs(key, std::string(defaultValue));
}

void SetInt(std::string_view key, int value) {
  engine::CurrentPrefsStore().Set(key, static_cast<int32_t>(value));
}
void SetFloat(std::string_view key, float value) {
  engine::CurrentPrefsStore().Set(key, value);
}
void SetString(std::string_view key, std::string_view value) {
  engine::CurrentPrefsStore().Set(key, std::string(value));
}

bool HasKey(std::string_view key) {
  return engine::CurrentPrefsStore().Get(key).has_value();
}
void DeleteKey(std::string_view key) {
  engine::CurrentPrefsStore().Delete(key);
}
void DeleteAll() {
  engine::CurrentPrefsStore().DeleteAll();
}
bool Save() {
  return engine::CurrentPrefsStore().Save();
}

}  // namespace Prefs
