// The real remote settings service: a flat JSON object of key -> value fetched from a URL over
// HTTP(S) on a worker thread, or read from a file, and delivered on the main thread by Poll.
//
// Checklist of what it does:
//  - at construction, the cached copy of the same URL (data directory) gives the values, so a
//    launch without network plays with the last good settings;
//  - Fetch: a URL is fetched off the main thread with If-None-Match (the cached ETag) and
//    timeouts; a file is read at once. Nothing else waits: the frame never blocks on the network;
//  - Poll (once per frame): a finished fetch replaces the values and raises `completed` with
//    (updated from server, settings changed, response code): 200 with a new document, 304 when
//    not modified, the server's code (404...) on an error answer, 0 when no answer came;
//  - a malformed document or an error answer keeps the values there were, with a "REMOTE" log
//    line; a 200 document becomes the new cached copy with its ETag.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/remote_settings.h"

namespace engine {

struct RemoteSettingsConfig {
  /// "http://..." or "https://..." to fetch, any other text is a file path; empty: no source,
  /// so every key reads its default and Fetch completes with (false, false, 0).
  std::string source;
  long connectTimeoutSeconds = 5;
  long totalTimeoutSeconds = 10;
};

/// The remote settings URL of the shipped build: "remote_settings_url" in the content file
/// settings.json. Empty (logged) when the file or key is missing or malformed.
std::string ConfiguredRemoteSettingsSource();

class FetchedRemoteSettings final : public RemoteSettings {
 public:
  /// Reads the cached copy of a URL source from the data directory (set the data directory
  /// first). Main thread.
  explicit FetchedRemoteSettings(RemoteSettingsConfig config);
  /// Cancels a fetch still running and waits for its thread: about a second at most.
  ~FetchedRemoteSettings() override;

  /// Starts a fetch of the source; while one is running this does nothing (its completion
  /// answers both). Returns at once for a URL; a file is read here. Main thread.
  void Fetch() override;
  /// Delivers a finished fetch: new values, then `completed`. Call once per frame on the main
  /// thread; costs a lock check when nothing is due.
  void Poll();
  /// True from Fetch until Poll has delivered its completion.
  bool fetching() const { return fetching_; }

 private:
  struct Outcome {
    int response = 0;
    std::optional<RemoteValues> values =
        std::nullopt;       // a new document; nullopt keeps the current values
    std::string etag = {};  // of the new document
  };

  Outcome FetchUrl(const std::string& etag);
  Outcome ReadFile() const;
  void JoinWorker();

  RemoteSettingsConfig config_;
  std::string etag_;  // of the values now held, for If-None-Match; main thread
  bool fetching_ = false;
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  std::mutex mutex_;
  std::optional<Outcome> finished_;  // guarded by mutex_
};

}  // namespace engine
