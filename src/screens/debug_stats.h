// The top of the debug panel: what a developer asks first when a frame looks wrong. Refreshed
// each frame while the panel is up.
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

class DebugStats : public Behaviour<DebugStats> {
 public:
  Ref<Text> m_text;
  /// "{0}" frame milliseconds, "{1}" frames per second, "{2}" draw calls, "{3}" level,
  /// "{4}" seed, "{5}" quality level.
  std::string m_pattern;

  void RemapRefs(const CloneMap& map) override { map(m_text); }
  void Update() override;

 private:
  float m_frameSeconds = 0;  // smoothed, so the figure can be read
};
