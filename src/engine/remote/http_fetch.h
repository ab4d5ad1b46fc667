// One HTTP GET, for the remote settings fetch. The platform does the waiting (libcurl on a
// worker thread on the desktop, the browser's fetch in a page): the main thread only polls.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

struct HttpRequest {
  std::string url;  // http:// or https:// only; other schemes are refused
  /// Sent as If-None-Match when not empty, so an unchanged document costs a 304.
  std::string etag;
  long connectTimeoutSeconds = 5;
  /// The whole exchange, connect included: a server that never answers is given up after this.
  long totalTimeoutSeconds = 10;
};

struct HttpResponse {
  /// The HTTP status; 0 when no answer came (no network, refused, timed out, cancelled).
  int status = 0;
  std::string body;
  std::string etag;  // the ETag header of the answer, quotes kept
  /// Why there is no status, for the log; empty otherwise.
  std::string error;
};

/// One GET under way. Destroying it cancels the transfer; that takes about a second at most.
class HttpGetJob {
 public:
  virtual ~HttpGetJob() = default;
  /// The answer once the transfer has ended (once; nullopt afterwards), nullopt while it runs.
  /// Main thread; costs a lock check.
  virtual std::optional<HttpResponse> TakeResponse() = 0;
};

/// Starts fetching `request.url` and returns at once. The answer comes within the timeouts.
/// Bodies larger than a megabyte are refused (settings are a few hundred bytes). Main thread.
std::unique_ptr<HttpGetJob> StartHttpGet(const HttpRequest& request);

}  // namespace engine
