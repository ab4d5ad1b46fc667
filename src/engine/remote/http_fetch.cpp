#include "engine/remote/http_fetch.h"

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/remote/remote_document.h"

namespace engine {
namespace {

struct Transfer {
  std::string body;
  bool tooLarge = false;
  const std::atomic<bool>* cancel = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (transfer->body.size() + bytes > kMaxDocumentBytes) {
    transfer->tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Returns within the timeouts, or about a second after `cancel` turns true. Any thread.
HttpResponse HttpGet(const HttpRequest& request, const std::atomic<bool>& cancel) {
  GlobalInitOnce();
  HttpResponse response;
  std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
  if (!curl) {
    response.error = "libcurl could not start a transfer";
    return response;
  }
  Transfer transfer;
  transfer.cancel = &cancel;
  std::unique_ptr<curl_slist, ListDeleter> headers;
  // An ETag comes from disk or a server: only a plain value goes into a header.
  if (!request.etag.empty() && IsHeaderSafe(request.etag))
    headers.reset(curl_slist_append(nullptr, ("If-None-Match: " + request.etag).c_str()));

  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // A secure source stays secure: an https fetch never follows a redirect to http.
  const bool secure = request.url.starts_with("https://");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
  // Signals cannot interrupt a worker thread; timeouts then need the threaded resolver.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, request.totalTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);

  const CURLcode code = curl_easy_perform(c);
  if (code != CURLE_OK) {
    response.error = transfer.tooLarge                   ? "the answer is larger than a megabyte"
                     : code == CURLE_ABORTED_BY_CALLBACK ? "cancelled"
                                                         : curl_easy_strerror(code);
    return response;
  }
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  response.body = std::move(transfer.body);
  curl_header* etag = nullptr;
  if (curl_easy_header(c, "ETag", 0, CURLH_HEADER, -1, &etag) == CURLHE_OK && etag)
    response.etag = etag->value;
  return response;
}

// libcurl blocks, so each GET has a worker thread of its own.
class CurlGetJob final : public HttpGetJob {
 public:
  explicit CurlGetJob(const HttpRequest& request)
      : worker_([this, request] {
          HttpResponse response = HttpGet(request, cancel_);
          std::lock_guard lock(mutex_);
          response_ = std::move(response);
        }) {}
  ~CurlGetJob() override {
    cancel_ = true;
    worker_.join();
  }

  std::optional<HttpResponse> TakeResponse() override {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return std::nullopt;
    return std::exchange(response_, std::nullopt);
  }

 private:
  std::atomic<bool> cancel_{false};
  std::mutex mutex_;
  std::optional<HttpResponse> response_;  // guarded by mutex_
  std::thread worker_;                    // last: it starts once the rest is in place
};

}  // namespace

std::unique_ptr<HttpGetJob> StartHttpGet(const HttpRequest& request) {
  return std::make_unique<CurlGetJob>(request);
}

}  // namespace engine
