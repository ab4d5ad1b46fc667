// The HTTP GET of a page: the browser's fetch, started and polled on the main thread, so no
// thread is needed. The server must allow the page's origin (CORS) and expose its ETag.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "engine/remote/http_fetch.h"

namespace engine {
namespace {

// In bytes, compared in Finished once the whole body is in memory; a body of exactly 1048576 bytes
// still passes.
constexpr uint64_t kMaxBody = 1 << 20;

// The ETag among the raw response headers ("name: value\r\n" lines), quotes kept.
std::string EtagOf(emscripten_fetch_t* fetch) {
  // The length leaves out the terminating zero, hence the extra byte in the buffer.
  const size_t length = emscripten_fetch_get_response_headers_length(fetch);
  std::string headers(length + 1, '\0');
  emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
  std::string_view rest(headers.c_str());
  while (!rest.empty()) {
    const size_t end = std::min(rest.find("\r\n"), rest.size());
    std::string_view line = rest.substr(0, end);
    // A last line without "\r\n" ends at the text's end; the clamp keeps the step of two from
    // running past it.
    rest.remove_prefix(std::min(end + 2, rest.size()));
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name(line.substr(0, colon));
    // Header names ignore case, so "ETag" and "etag" must both match. The cast is needed because
    // tolower is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name != "etag") continue;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    return std::string(value);
  }
  return {};
}

// One request, from its start in the constructor to the answer in response_. The fetch keeps the
// job's address, so a job must stay where it was made.
class BrowserGetJob final : public HttpGetJob {
 public:
  explicit BrowserGetJob(const HttpRequest& request) : etag_(request.etag) {
    if (!request.url.starts_with("http://") && !request.url.starts_with("https://")) {
      // A refused address leaves its answer ready at once and fetch_ null, so callers poll it like
      // any other job.
      response_ = HttpResponse{.error = "only http:// and https:// addresses are fetched"};
      return;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned>(request.totalTimeoutSeconds * 1000);
    attributes.userData = this;
    attributes.onsuccess = &BrowserGetJob::Finished;
    attributes.onerror = &BrowserGetJob::Finished;
    if (!etag_.empty()) {
      // Name and value alternate and a null pointer ends the list, so the third entry stays null.
      // With this header a server can answer 304 without a body when nothing changed.
      headers_[0] = "If-None-Match";
      headers_[1] = etag_.c_str();
      attributes.requestHeaders = headers_;
    }
    fetch_ = emscripten_fetch(&attributes, request.url.c_str());
  }
  ~BrowserGetJob() override {
    if (fetch_) emscripten_fetch_close(fetch_);  // cancels one still under way
  }

  std::optional<HttpResponse> TakeResponse() override {
    // Empty while the request runs and again after the answer is taken, so each answer is handed
    // out once.
    return std::exchange(response_, std::nullopt);
  }

 private:
  // Serves success and failure alike: Emscripten reports statuses outside 2xx, such as 304 or 404,
  // as errors, yet they are full answers here. Only status 0 means that no answer came.
  static void Finished(emscripten_fetch_t* fetch) {
    auto* self = static_cast<BrowserGetJob*>(fetch->userData);
    HttpResponse response;
    response.status = fetch->status;
    if (fetch->status == 0) {
      response.error = "the browser got no answer (offline, refused, timed out or not allowed)";
    } else if (fetch->numBytes > kMaxBody) {
      response = HttpResponse{.error = "the answer is larger than a megabyte"};
    } else {
      // Body and headers are copied out before the close below, which frees them.
      response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
      response.etag = EtagOf(fetch);
    }
    emscripten_fetch_close(fetch);
    // Cleared so that the destructor does not close the same fetch again.
    self->fetch_ = nullptr;
    self->response_ = std::move(response);
  }

  std::string etag_;
  const char* headers_[3] = {nullptr, nullptr, nullptr};
  emscripten_fetch_t* fetch_ = nullptr;
  std::optional<HttpResponse> response_;
};

}  // namespace

std::unique_ptr<HttpGetJob> StartHttpGet(const HttpRequest& request) {
  return std::make_unique<BrowserGetJob>(request);
}

}  // namespace engine
