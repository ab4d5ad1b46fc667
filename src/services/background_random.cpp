#include "services/background_random.h"

#include <cassert>

#include "platform/log.h"
#include "platform/random.h"

// The first one that ran its creation step keeps the place.
void BackgroundRandom::Awake() {
  Claim();
}

void BackgroundRandom::bgChange() {
  assert(!sprite.empty() && "BackgroundRandom: give it at least one picture");
  if (sprite.empty()) {
    LogWarning("BACKGROUND", "no background pictures to choose from");
    return;
  }
  const int i = Random::Range(0, static_cast<int>(sprite.size()));
  if (sr) sr->sprite = sprite[i];
}
