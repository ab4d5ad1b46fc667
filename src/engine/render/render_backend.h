// The device side of rendering: draws what the scene's renderers, cameras and canvases hold.
// One backend per run: OpenGL in a window, the null backend headless.
#pragma once

#include <string>

#include "platform/service.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Draws the scene through its cameras, then the canvases. Once per frame after the engine's
  /// step, main thread. Cost: the whole frame's drawing.
  virtual void RenderFrame() = 0;
  /// Switches to quality `level` (0 lowest, see Quality); takes effect from the next frame.
  virtual void ApplyQuality(int level) = 0;
  /// Writes the last drawn frame to `path` as PNG. False, with a log line, when there is none.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  /// Draw calls of the last frame's 3D pass; 0 for a backend that draws nothing.
  virtual int lastDrawCalls() const { return 0; }
};

}  // namespace engine

template <>
std::unique_ptr<engine::RenderBackend> Service<engine::RenderBackend>::NewHeadless();
