// The native in-app review prompt of the platform's store.
#pragma once

#include "platform/service.h"

class ReviewPrompt {
 public:
  virtual ~ReviewPrompt() = default;
  /// True when Show would bring the store's prompt up now. Cheap.
  virtual bool IsAvailable() = 0;
  /// Asks the store to show its prompt; true when it was asked (the store may still decline).
  virtual bool Show() = 0;
};

/// Headless and desktop: there is no native prompt; both calls answer false.
template <>
std::unique_ptr<ReviewPrompt> Service<ReviewPrompt>::NewHeadless();
