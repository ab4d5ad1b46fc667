#include "engine/render/gl/ui_shaders.h"

namespace engine::gl {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aPaint;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out float vPaint;
void main() {
  vUv = aUv;
  vColor = aColor;
  vPaint = aPaint;
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A glyph's edge is the distance 0.5, smoothed over about one screen pixel whatever the
// label's size. The texture is read outside the branches, where its derivatives are defined.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vPaint;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  float smoothing = max(fwidth(texel.r) * 0.5, 0.002);
  float coverage = smoothstep(0.5 - smoothing, 0.5 + smoothing, texel.r);
  vec4 color = vColor;
  if (vPaint > 1.5) {
    color.a *= coverage;
  } else if (vPaint > 0.5) {
    color *= texel;
  }
  fragColor = color;
}
)";

}  // namespace

const ShaderBodies kUiWidgets = {"ui widgets", kVertex, kFragment};

}  // namespace engine::gl
