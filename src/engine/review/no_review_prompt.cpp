/*
 * Selects NoReviewPrompt as the implementation behind a headless ReviewPrompt service.
 */
#include "engine/review/no_review_prompt.h"

template <>
std::unique_ptr<ReviewPrompt> Service<ReviewPrompt>::NewHeadless() {
  return std::make_unique<engine::NoReviewPrompt>();
}
