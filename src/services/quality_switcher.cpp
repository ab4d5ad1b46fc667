/*
 * Measures the frame rate once per stored player record and acts on it at most once. Start arms a
 * repeating proc and fixes the time base; each proc run takes the rate of a single frame through
 * CalcFPS and counts the slow ones. The repetition ends when enough samples were slow or when the
 * measuring time has passed.
 */
#include "services/quality_switcher.h"

#include <limits>
#include <string>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/time.h"
#include "playerdata/ox_stats.h"
#include "services/debug_log.h"

namespace {

constexpr const char* kTestedKey = "quality_test";

}  // namespace

int32_t QualitySwitcher::CalcFPS() {
  const float frame = Time::deltaTime();
  const float fps = frame > 0 ? 1.0f / frame : std::numeric_limits<float>::infinity();
  // The largest int32_t rounds up to 2147483648 as a float, so the test must be >=: casting that
  // value would be undefined. A frame of 0.036 s gives 27.7, truncated to 27.
  constexpr float kMax = static_cast<float>(std::numeric_limits<int32_t>::max());
  return fps >= kMax ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(fps);
}

void QualitySwitcher::Start() {
  Ox_Stats& stats = Ox_Stats::Instance();
  if (stats.GetParamInt(kTestedKey, 0) == 0) {
    DebugLog::DebugOut("quality_test // START");
    InvokeRepeating("proc", m_delayTime, kSampleInterval, [this] { proc(); });
    m_startTime = Time::time() + m_delayTime;
  }
  // Stored before measuring ends, so a first launch cut short is not tested again.
  stats.SetParam(kTestedKey, 1);
}

void QualitySwitcher::proc() {
  const int32_t fps = CalcFPS();
  if (fps < m_minFPS) {
    ++m_counterMins;
    DebugLog::DebugOut([fps] { return "min FPS " + std::to_string(fps); });
    // The count is never reset, so the slow samples need not follow each other.
    if (m_counterMins >= m_numMinimals) {
      Quality::SetLevel(Quality::level() - 1);
      CancelInvoke("proc");
      DebugLog::DebugOut("change Quality Level");
      DebugLog::DebugOut([] {
        const Device& device = Service<Device>::Get();
        return "dev_model " + device.deviceModel() + " / dev_name " + device.deviceName();
      });
      LogInfo("QUALITY", std::to_string(m_counterMins) +
                             " slow frames on the first launch: " + "quality lowered to " +
                             std::string(Quality::levelName(Quality::level())));
    }
  }
  if (Time::time() - m_startTime > m_analyzeTime) CancelInvoke("proc");
}
