// The review bridge of a platform without a native prompt (desktop, headless).
#pragma once

#include "platform/review.h"

namespace engine {

class NoReviewPrompt : public ReviewPrompt {
 public:
  bool IsAvailable() override { return false; }
  /// Counts the request; nothing can be shown.
  bool Show() override {
    ++showRequests_;
    return false;
  }
  int showRequests() const { return showRequests_; }

 private:
  int showRequests_ = 0;
};

}  // namespace engine
