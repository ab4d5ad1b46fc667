#include <algorithm>
#include <string>

#include "engine/render/render_backend.h"
#include "platform/log.h"
#include "platform/render.h"

namespace {

constexpr std::string_view kLevelNames[] = {"Low", "Medium", "High"};
constexpr int kLevelCount = static_cast<int>(std::size(kLevelNames));
int currentLevel = kLevelCount - 1;

}  // namespace

namespace Quality {

int levelCount() {
  return kLevelCount;
}

std::string_view levelName(int level) {
  return level >= 0 && level < kLevelCount ? kLevelNames[level] : std::string_view{};
}

int level() {
  return currentLevel;
}

void SetLevel(int level) {
  const int clamped = std::clamp(level, 0, kLevelCount - 1);
  if (clamped == currentLevel) return;
  currentLevel = clamped;
  LogInfo("RENDER", "quality level " + std::string(kLevelNames[clamped]));
  Service<engine::RenderBackend>::Get().ApplyQuality(clamped);
}

}  // namespace Quality
