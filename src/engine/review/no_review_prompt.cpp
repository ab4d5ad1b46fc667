#include "engine/review/no_review_prompt.h"

template <>
ReviewPrompt& Service<ReviewPrompt>::Headless() {
  static engine::NoReviewPrompt headless;
  return headless;
}
