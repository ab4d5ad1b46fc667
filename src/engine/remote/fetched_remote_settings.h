// The real remote settings service: a flat JSON object of key -> value fetched from a URL over
// HTTP(S) by the platform's GET (platform work off the main thread), or read from a file, and
// delivered on the main thread by Poll.
//
// Checklist of what it does:
//  - at construction, the cached copy of the same URL (data directory) gives the values, so a
//    launch without network plays with the last good settings;
//  - Fetch: a URL is fetched in the background with If-None-Match (the cached ETag) and
//    timeouts; a file is read at once. Nothing else waits: the frame never blocks on the network;
//  - Poll (once per frame): a finished fetch replaces the values and raises `completed` with
//    (updated from server, settings changed, response code): 200 with a new document, 304 when
//    not modified, the server's code (404...) on an error answer, 0 when no answer came;
//  - a malformed document or an error answer keeps the values there were, with a "REMOTE" log
//    line; a 200 document becomes the new cached copy with its ETag.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/remote/http_fetch.h"
#include "platform/remote_settings.h"

namespace engine {

struct RemoteSettingsConfig {
  /// "http://..." or "https://..." to fetch, any other text is a file path; empty: no source,
  /// so every key reads its default and Fetch completes with (false, false, 0).
  std::string source;
  /// The document of a file source, already read: used in place of reading the file (a replay
  /// carries the document its run read).
  std::optional<std::string> document = std::nullopt;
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
  /// Cancels a fetch still running: about a second at most.
  ~FetchedRemoteSettings() override;

  /// Starts a fetch of the source; while one is running this does nothing (its completion
  /// answers both). Returns at once for a URL; a file is read here. Main thread.
  void Fetch() override;
  /// Delivers a finished fetch: new values, then `completed`. Call once per frame on the main
  /// thread; costs a check when nothing is due.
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

  Outcome FromAnswer(HttpResponse answer) const;
  Outcome ReadFile() const;

  RemoteSettingsConfig config_;
  std::string etag_;  // of the values now held, for If-None-Match
  bool fetching_ = false;
  std::unique_ptr<HttpGetJob> job_;
  std::optional<Outcome> finished_;  // a file read, due at the next Poll
};

}  // namespace engine
