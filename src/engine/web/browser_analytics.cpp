// The analytics log of a page: the latest event lines in the browser's localStorage, so they
// outlive a reload while the page's storage never fills with them.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/analytics/jsonl_analytics.h"
#include "platform/log.h"

namespace engine {
namespace {

constexpr const char* kStorageKey = "ringfall.analytics";
constexpr size_t kMaxLines = 500;

EM_JS(char*, LogGet, (const char* key), {
  try {
    return allocateUTF8(window.localStorage.getItem(UTF8ToString(key)) || "");
  } catch (e) {
    return allocateUTF8("");
  }
});

// Once another tab plays, its lines are the newer ones.
EM_JS(int, LogSet, (const char* key, const char* text), {
  if (Module.ringfallStopped) return 0;
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});

class BrowserAnalytics final : public AnalyticsSink {
 public:
  BrowserAnalytics() {
    char* stored = LogGet(kStorageKey);
    lines_ = stored;
    std::free(stored);
  }

  void Append(const AnalyticsEvent& event) override {
    lines_ += JsonlAnalytics::Line(event);
    // The oldest lines go first once there are too many.
    size_t count = std::count(lines_.begin(), lines_.end(), '\n');
    size_t start = 0;
    for (; count > kMaxLines; --count) start = lines_.find('\n', start) + 1;
    lines_.erase(0, start);
    const bool written = LogSet(kStorageKey, lines_.c_str());
    if (!written && !failing_)
      LogWarning("ANALYTICS",
                 "the browser refused to store the events; they are kept for this "
                 "page only");
    failing_ = !written;
  }

 private:
  std::string lines_;
  bool failing_ = false;
};

}  // namespace

std::unique_ptr<AnalyticsSink> OpenAnalyticsLog() {
  return std::make_unique<BrowserAnalytics>();
}

}  // namespace engine
