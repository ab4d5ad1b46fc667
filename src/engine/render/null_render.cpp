/*
 * Supplies the render backend of a headless run and refuses its screenshot requests with a
 * warning, as there is no picture.
 */
#include "engine/render/null_render.h"

#include "platform/log.h"

namespace engine {

bool NullRender::SaveScreenshot(const std::string& path) {
  LogWarning("RENDER", "no screenshot written to " + path + ": a headless run draws nothing");
  return false;
}

}  // namespace engine

template <>
std::unique_ptr<engine::RenderBackend> Service<engine::RenderBackend>::NewHeadless() {
  return std::make_unique<engine::NullRender>();
}
