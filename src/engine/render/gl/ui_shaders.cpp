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
// label's size. Light text gets a dark outline from the same distance field, so it reads over
// anything bright behind it; dark text sits on cards and needs none. The texture is read
// outside the branches, where its derivatives are defined.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vPaint;
uniform sampler2D uTexture;
out vec4 fragColor;
const float kOutline = 0.2;
const vec3 kOutlineColor = vec3(0.06, 0.05, 0.14);
void main() {
  vec4 texel = texture(uTexture, vUv);
  float smoothing = max(fwidth(texel.r) * 0.5, 0.002);
  float coverage = smoothstep(0.5 - smoothing, 0.5 + smoothing, texel.r);
  vec4 color = vColor;
  if (vPaint > 1.5) {
    float light = dot(vColor.rgb, vec3(0.2126, 0.7152, 0.0722));
    float edge = 0.5 - kOutline * step(0.5, light);
    float outline = smoothstep(edge - smoothing, edge + smoothing, texel.r);
    color.rgb = mix(kOutlineColor, vColor.rgb, coverage);
    color.a *= max(coverage, outline * 0.85);
  } else if (vPaint > 0.5) {
    color *= texel;
  }
  fragColor = color;
}
)";

}  // namespace

const ShaderBodies kUiWidgets = {"ui widgets", kVertex, kFragment};

}  // namespace engine::gl
