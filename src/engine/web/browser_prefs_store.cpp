// The player's store in a browser: every value in the page's localStorage under one key, as one
// JSON document rewritten by each Save. The write is synchronous, so a Save survives a reload or
// a closed tab the moment it returns. A document that cannot be read is kept under a second key,
// never dropped, and play starts from defaults.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_document.h"
#include "engine/prefs/prefs_store.h"
#include "platform/log.h"

namespace engine {
namespace {

constexpr const char* kStorageKey = "ringfall.prefs";
constexpr const char* kBrokenKey = "ringfall.prefs.unreadable";

// A malloc'd copy of the stored text; null when absent or when the page may not use storage.
EM_JS(char*, StorageGet, (const char* key), {
  try {
    var value = window.localStorage.getItem(UTF8ToString(key));
    if (value == null) return 0;
    return allocateUTF8(value);
  } catch (e) {
    return 0;
  }
});

// 1 once stored; 0 when storage is full or not allowed, or once another tab plays the game
// (its values are newer than this tab's).
EM_JS(int, StorageSet, (const char* key, const char* value), {
  if (Module.ringfallStopped) return 0;
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, StorageUsable, (), {
  try {
    return window.localStorage ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

std::optional<std::string> StoredText(const char* key) {
  char* text = StorageGet(key);
  if (!text) return std::nullopt;
  std::string copy(text);
  std::free(text);
  return copy;
}

class BrowserPrefsStore final : public PrefsStore {
 public:
  /// Reads the stored document; one that is there but unreadable is kept aside (logged).
  void Load() {
    const std::optional<std::string> text = StoredText(kStorageKey);
    if (!text) return;
    Result<PrefsDocument> document = ReadPrefsDocument(*text, kStorageKey);
    if (!document) {
      LogWarning("PREFS", "the stored settings are unreadable (" + document.error +
                              "); play goes on from defaults");
      unkept_ = *text;
      KeepUnreadable();
      return;
    }
    for (const std::string& key : document->unreadableKeys)
      LogWarning("PREFS", "the stored value of '" + key + "' is unreadable; it reads its default");
    for (auto& [key, value] : document->values) values_.Set(key, std::move(value));
    values_.Save();
  }

  std::optional<PrefValue> Get(std::string_view key) const override { return values_.Get(key); }
  void Set(std::string_view key, PrefValue value) override { values_.Set(key, std::move(value)); }
  void Delete(std::string_view key) override { values_.Delete(key); }
  void DeleteAll() override { values_.DeleteAll(); }
  bool HasUnsavedChanges() const override { return values_.HasUnsavedChanges(); }
  PrefValues Snapshot() const override { return values_.values(); }

  bool Save() override {
    if (!values_.HasUnsavedChanges()) return true;
    if (!KeepUnreadable() ||
        !StorageSet(kStorageKey, PrefsDocumentText(values_.values()).c_str())) {
      if (!reportedFailure_)
        LogWarning("PREFS", unkept_ ? "nothing is saved over the unreadable stored settings "
                                      "until they can be kept aside; the settings are kept for "
                                      "this session and saved again later"
                                    : "the browser refused to store the settings (storage full "
                                      "or off); they are kept for this session and saved again "
                                      "later");
      reportedFailure_ = true;
      return false;
    }
    reportedFailure_ = false;
    return values_.Save();
  }

 private:
  /// Copies an unreadable document under kBrokenKey before anything is saved over it. False
  /// while the copy fails (a document near the storage's quota): the original then stays.
  bool KeepUnreadable() {
    if (!unkept_) return true;
    if (!StorageSet(kBrokenKey, unkept_->c_str())) {
      if (!reportedUnkept_)
        LogWarning("PREFS", std::string("the unreadable stored settings cannot be kept under ") +
                                kBrokenKey + " (storage full); they stay where they are");
      reportedUnkept_ = true;
      return false;
    }
    LogInfo("PREFS", std::string("the unreadable stored settings are kept under ") + kBrokenKey);
    unkept_.reset();
    return true;
  }

  MemoryPrefsStore values_;
  /// An unreadable document not yet copied aside.
  std::optional<std::string> unkept_;
  bool reportedUnkept_ = false;
  bool reportedFailure_ = false;
};

}  // namespace

// The page's storage has no files to link.
std::string PrefsStoreRefusal(const std::filesystem::path&) {
  return {};
}

std::unique_ptr<PrefsStore> OpenPrefsStore(const std::filesystem::path&, DataDirLock*) {
  if (!StorageUsable()) {
    LogWarning("PREFS",
               "this page may not use the browser's storage; settings are kept in "
               "memory for this session only");
    return std::make_unique<MemoryPrefsStore>();
  }
  auto store = std::make_unique<BrowserPrefsStore>();
  store->Load();
  return store;
}

}  // namespace engine
