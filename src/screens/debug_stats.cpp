/*
 * Keeps a smoothed frame time and prints it with the other figures into the debug panel's text.
 */
#include "screens/debug_stats.h"

#include <cstdio>

#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"
#include "playerdata/ox_stats.h"
#include "screens/number_text.h"

namespace {
constexpr float kSmoothing = 0.1f;  // share of each new frame in the shown frame time

std::string Fixed1(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}
}  // namespace

void DebugStats::Update() {
  const float frame = Time::unscaledDeltaTime();
  // The first frame is taken whole, as there is nothing to blend with yet. After that a single 36
  // ms frame moves a shown 16 ms to 18 ms.
  m_frameSeconds = m_frameSeconds > 0 ? Lerp(m_frameSeconds, frame, kSmoothing) : frame;
  if (!m_text) return;
  // The order of the values must match the marks "{0}" to "{5}" in the pattern.
  m_text->text = FillIn(
      m_pattern,
      {Fixed1(m_frameSeconds * 1000), Fixed1(m_frameSeconds > 0 ? 1 / m_frameSeconds : 0),
       std::to_string(Quality::lastDrawCalls()), std::to_string(Ox_Stats::Instance().level()),
       std::to_string(Random::RunSeed()), std::string(Quality::levelName(Quality::level()))});
}
