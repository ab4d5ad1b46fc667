/*
 * Answers is-playing without a device by working out, at the moment of the request, when each
 * voice will end. No per-frame work is needed: IsPlaying compares that time with the clock, and
 * Play clears out entries already past.
 */
#include "engine/audio/null_audio.h"

#include <limits>

#include "platform/time.h"

namespace engine {

void NullAudio::Play(const VoiceStart& start) {
  const double now = Time::realtimeSinceStartup();
  std::erase_if(ends_, [now](const auto& entry) { return entry.second <= now; });
  const double length = start.loop ? std::numeric_limits<double>::infinity()
                                   : static_cast<double>(start.clip->length()) / start.pitch;
  // A 2-second clip at pitch 2 with a delay of 0.5 ends 1.5 seconds from now; a loop ends at
  // infinity, so only Stop removes it.
  ends_[start.voice] = now + start.delay + length;
  if (!keepRecord_) return;
  if (plays_.size() == kRecordSize) plays_.pop_front();
  plays_.push_back(
      {start.clip->name, start.pitch, start.delay, start.loop, static_cast<float>(now)});
}

bool NullAudio::IsPlaying(uint32_t voice) const {
  auto it = ends_.find(voice);
  return it != ends_.end() && Time::realtimeSinceStartup() < it->second;
}

}  // namespace engine

template <>
std::unique_ptr<engine::AudioBackend> Service<engine::AudioBackend>::NewHeadless() {
  return std::make_unique<engine::NullAudio>();
}
