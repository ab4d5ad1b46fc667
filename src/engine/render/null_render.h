// Headless rendering: nothing is drawn; frames and the quality level are counted so that a run's
// rendering calls can be checked without a GPU.
#pragma once

#include "engine/render/render_backend.h"

namespace engine {

class NullRender : public RenderBackend {
 public:
  void RenderFrame() override { ++frames_; }
  void ApplyQuality(int level) override { quality_ = level; }
  /// Always false: a headless run has no picture.
  bool SaveScreenshot(const std::string& path) override;

  int frames() const { return frames_; }
  /// The last level applied; -1 before any.
  int quality() const { return quality_; }

 private:
  int frames_ = 0;
  int quality_ = -1;
};

}  // namespace engine
