// One HTTP GET with libcurl, for the remote settings fetch. Blocking: run it off the main thread.
#pragma once

#include <atomic>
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

/// Fetches `request.url`. Returns within the timeouts, or about a second after `cancel` turns
/// true. Bodies larger than a megabyte are refused (settings are a few hundred bytes). Any
/// thread; libcurl's global set-up is done once on the first call.
HttpResponse HttpGet(const HttpRequest& request, const std::atomic<bool>& cancel);

}  // namespace engine
