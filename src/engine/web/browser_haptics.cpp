#include "engine/web/browser_haptics.h"

#include <emscripten/emscripten.h>

namespace engine {
namespace {

// A page may vibrate only after the player has touched it; before, the browser ignores the
// call, as it ignores one it has no motor for.
EM_JS(void, Vibrate, (int first, int pause, int second), {
  if (!navigator.vibrate) return;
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
