#include "engine/web/browser_haptics.h"

#include <emscripten/emscripten.h>

namespace engine {
namespace {

// A page may vibrate only once the player has touched it: before, the browser refuses the
// call with a console error. Without a motor there is no navigator.vibrate.
EM_JS(void, Vibrate, (int first, int pause, int second), {
  if (!navigator.vibrate) return;
  if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
  navigator.vibrate(second > 0 ? [ first, pause, second ] : first);
});

class BrowserHaptics final : public HapticOutput {
 public:
  void Play(HapticKind kind) override {
    switch (kind) {
      case HapticKind::Selection:
        return Vibrate(8, 0, 0);
      case HapticKind::LightImpact:
        return Vibrate(12, 0, 0);
      case HapticKind::MediumImpact:
        return Vibrate(25, 0, 0);
      case HapticKind::HeavyImpact:
        return Vibrate(50, 0, 0);
      case HapticKind::Success:
        return Vibrate(20, 60, 20);
      case HapticKind::Warning:
        return Vibrate(30, 80, 30);
      case HapticKind::Failure:
        return Vibrate(50, 80, 50);
    }
  }
};

}  // namespace

std::unique_ptr<HapticOutput> OpenBrowserHaptics() {
  return std::make_unique<BrowserHaptics>();
}

}  // namespace engine
