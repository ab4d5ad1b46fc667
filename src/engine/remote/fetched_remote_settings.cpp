/*
 * Keeps a set of settings current from a URL or a local file, in two halves: Fetch obtains an
 * outcome, Poll delivers it. A URL runs as job_, whose answer FromAnswer turns into an Outcome; a
 * file is read within Fetch and its Outcome waits in finished_. Both paths meet in Poll, where
 * values and etag_ are replaced together, so `completed` is raised from there and not from inside
 * Fetch.
 */
#include "engine/remote/fetched_remote_settings.h"

#include "engine/remote/remote_document.h"
#include "platform/content_files.h"
#include "platform/files.h"
#include "platform/log.h"

namespace engine {
namespace {

bool IsUrl(std::string_view source) {
  return source.starts_with("http://") || source.starts_with("https://");
}

// A document as text, or nullopt (logged) when it is malformed: the settings then stay.
std::optional<RemoteValues> ReadDocument(std::string_view text, const std::string& where) {
  Result<JsonMap> json = ParseRemoteDocument(text, where);
  Result<RemoteValues> values =
      json ? ValuesFromJson(*json, where) : Result<RemoteValues>::Fail(json.error);
  if (!values) {
    LogWarning("REMOTE", values.error + "; the settings stay as they were");
    return std::nullopt;
  }
  return std::move(*values);
}

}  // namespace

std::string ConfiguredRemoteSettingsSource() {
  Result<Json> settings = LoadContent(content::kSettings);
  if (!settings) {
    WarnContent("REMOTE", content::kSettings, settings.error);
    return {};
  }
  const Json& j = *settings;
  if (!j.is_object() || !j.contains("remote_settings_url") ||
      !j["remote_settings_url"].is_string()) {
    LogWarning("REMOTE", std::string(content::kSettings.name) +
                             ": /remote_settings_url: expected a text; no URL");
    return {};
  }
  return j["remote_settings_url"].get<std::string>();
}

FetchedRemoteSettings::FetchedRemoteSettings(RemoteSettingsConfig config)
    : config_(std::move(config)) {
  if (!IsUrl(config_.source)) return;
  std::optional<CachedSettings> cached = LoadCachedSettings();
  // SaveCachedSettings stores the source in DescribeSource's form, so the configured URL takes the
  // same form here; compared raw, a URL with a query would never match its own copy.
  if (!cached || cached->source != DescribeSource(config_.source)) return;
  ReplaceValues(std::move(cached->values));
  etag_ = cached->etag;
}

FetchedRemoteSettings::~FetchedRemoteSettings() = default;

void FetchedRemoteSettings::Fetch() {
  // fetching_ stays true until Poll delivers, so a second call cannot replace a running job_ or an
  // undelivered finished_.
  if (fetching_) return;
  fetching_ = true;
  if (!IsUrl(config_.source)) {
    // A local file is read now, so a run with a settings file sees its values at the same frame
    // every time.
    finished_ = ReadFile();
    return;
  }
  job_ = StartHttpGet({.url = config_.source,
                       .etag = etag_,
                       .connectTimeoutSeconds = config_.connectTimeoutSeconds,
                       .totalTimeoutSeconds = config_.totalTimeoutSeconds});
}

FetchedRemoteSettings::Outcome FetchedRemoteSettings::FromAnswer(HttpResponse answer) const {
  const std::string where = DescribeSource(config_.source);
  Outcome outcome{.response = answer.status};
  if (answer.status == 0) {
    LogWarning("REMOTE",
               where + ": no answer (" + answer.error + "); the settings stay as they were");
  } else if (answer.status == 304) {
    // The outcome keeps no values here, so Poll leaves both the values and etag_ alone.
    LogInfo("REMOTE", where + ": not modified");
  } else if (answer.status != 200) {
    LogWarning("REMOTE", where + ": the server answered " + std::to_string(answer.status) +
                             "; the settings stay as they were");
  } else if (std::optional<RemoteValues> values = ReadDocument(answer.body, where)) {
    // The copy is saved before *values is moved from. The result is not checked: a failed write
    // still delivers the new values.
    SaveCachedSettings({config_.source, answer.etag, *values});
    outcome.values = std::move(*values);
    outcome.etag = answer.etag;
  }
  return outcome;
}

FetchedRemoteSettings::Outcome FetchedRemoteSettings::ReadFile() const {
  if (config_.source.empty()) {
    LogInfo("REMOTE", "no remote settings source; every setting reads its default");
    return {};
  }
  Result<std::string> text = config_.document
                                 ? Result<std::string>::Ok(*config_.document)
                                 : Files::ReadTextFile(config_.source, kMaxDocumentBytes);
  if (!text) {
    LogWarning("REMOTE", text.error + "; the settings stay as they were");
    // A file borrows HTTP codes: 404 when it is missing, 0 when reading fails otherwise, and 200
    // once its text was read, even if the document then proves malformed.
    return {.response = text.notFound ? 404 : 0};
  }
  std::optional<RemoteValues> values = ReadDocument(*text, config_.source);
  if (!values) return {.response = 200};
  return {.response = 200, .values = std::move(*values)};
}

void FetchedRemoteSettings::Poll() {
  // The exchange empties finished_, so an outcome is delivered once.
  std::optional<Outcome> outcome = std::exchange(finished_, std::nullopt);
  if (!outcome && job_) {
    std::optional<HttpResponse> answer = job_->TakeResponse();
    if (!answer) return;
    job_.reset();
    outcome = FromAnswer(std::move(*answer));
  }
  if (!outcome) return;
  // Cleared before `completed` is raised, so a handler that calls Fetch starts a new one instead
  // of being ignored.
  fetching_ = false;
  const bool fromServer = outcome->values.has_value();
  if (fromServer) etag_ = outcome->etag;
  const bool changed = fromServer && ReplaceValues(std::move(*outcome->values));
  completed.Raise(fromServer, changed, outcome->response);
}

}  // namespace engine
