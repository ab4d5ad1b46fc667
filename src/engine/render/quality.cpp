/*
 * Holds the current quality level, an index into the quality table, and passes changes to the
 * render backend. The level starts at the highest, and the table is read when it is first needed.
 */
#include <algorithm>
#include <string>

#include "engine/render/quality_table.h"
#include "engine/render/render_backend.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/run_state.h"

namespace {

int& CurrentLevel() {
  static int level = Quality::levelCount() - 1;
  return level;
}

// A slow device's lowered level stays with its run; the next starts at the top again.
[[maybe_unused]] const bool kReset =
    RunState::ResetEachRun([] { CurrentLevel() = Quality::levelCount() - 1; });

}  // namespace

namespace Quality {

int levelCount() {
  return static_cast<int>(engine::QualityLevels().size());
}

// An index outside the table gives an empty view; otherwise the view points into the table, which
// lives as long as the process.
std::string_view levelName(int level) {
  return level >= 0 && level < levelCount() ? std::string_view(engine::QualityLevels()[level].name)
                                            : std::string_view{};
}

int level() {
  return CurrentLevel();
}

void SetLevel(int level) {
  const int clamped = std::clamp(level, 0, levelCount() - 1);
  // Compared after clamping, so with three levels a repeated request for 7 counts as 2 and does
  // not reach the backend again.
  if (clamped == CurrentLevel()) return;
  CurrentLevel() = clamped;
  LogInfo("RENDER", "quality level " + std::string(levelName(clamped)));
  Service<engine::RenderBackend>::Get().ApplyQuality(clamped);
}

int lastDrawCalls() {
  return Service<engine::RenderBackend>::Get().lastDrawCalls();
}

}  // namespace Quality
