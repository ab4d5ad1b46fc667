// The GLSL body of the widget pass (GLSL ES 3.00 subset; see gl_program.h for the prefix).
#pragma once

#include "engine/render/gl/gl_shaders.h"

namespace engine::gl {

/// Widget triangles in framebuffer pixels: 0 position, 1 uv, 2 colour (straight alpha), 3 paint
/// (plain, times the texture, or a glyph of the distance atlas; see ui_draw_list.h).
extern const ShaderBodies kUiWidgets;

}  // namespace engine::gl
