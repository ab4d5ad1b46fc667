#include "engine/render/gl/gl_shaders.h"

#include <array>
#include <cstddef>

namespace engine::gl {

namespace {

// The vertex layout GlMeshCache binds, read by both mesh programs: 0 position, 1 normal, 2-5
// the model matrix's columns and 6 the colour, both per instance.
constexpr char kMeshAttributes[] = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
)";

// `head` then `body`, as one text at compile time.
template <size_t H, size_t B>
constexpr std::array<char, H + B - 1> Joined(const char (&head)[H], const char (&body)[B]) {
  std::array<char, H + B - 1> out{};
  for (size_t i = 0; i + 1 < H; ++i) out[i] = head[i];
  for (size_t i = 0; i < B; ++i) out[H - 1 + i] = body[i];
  return out;
}

// Lighting runs per vertex: the game's meshes are flat-shaded and low in corners, so a face
// looks the same as lit per pixel, and a software renderer shades a fraction of the work.
constexpr auto kLitVertex = Joined(kMeshAttributes, R"(
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform float uRim;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Without shear the inverse transpose is the model matrix over the squared axis scales.
  mat3 m = mat3(model);
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vec3 n = normalize(m * (aNormal / max(scale2, vec3(1e-8))));
  vec3 v = normalize(uCameraPosition - world.xyz);
  // Wrapped diffuse keeps the sides of the rings from going flat black on a small screen.
  float diffuse = max((dot(n, uLightDirection) + 0.25) / 1.25, 0.0);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  float edge = 1.0 - max(dot(n, v), 0.0);
  float rim = edge * edge * edge * uRim;
  float highlight = max(dot(n, normalize(uLightDirection + v)), 0.0);
  highlight *= highlight;
  highlight *= highlight;
  highlight *= highlight;
  highlight *= highlight;
  highlight *= highlight;  // to the 32nd power: a small soft highlight
  vec3 lit = aColor.rgb * (ambient + uLightColor * diffuse) + vec3(rim + highlight * 0.18);
  vColor = vec4(min(lit, vec3(1.0)), aColor.a);
  gl_Position = uViewProjection * world;
}
)");

constexpr auto kUnlitVertex = Joined(kMeshAttributes, R"(
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)");

constexpr const char* kColorFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// Screen rectangles at the far plane: drawn after the opaque meshes, it shades only the pixels
// they left free; drawn straight into the screen, the parts with no mesh in front.
constexpr const char* kBackgroundVertex = R"(
layout(location = 0) in vec2 aPosition;
uniform vec3 uBottom;
uniform vec3 uTop;
out vec2 vScreen;
out vec3 vGradient;
void main() {
  vScreen = aPosition * 0.5 + 0.5;
  vGradient = mix(uBottom, uTop, vScreen.y);
  gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

constexpr const char* kBackgroundFragment = R"(
in vec2 vScreen;
in vec3 vGradient;
uniform vec4 uPictureRect;  // offset and size in the picture, fractions
uniform sampler2D uPicture;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 picture = texture(uPicture, uPictureRect.xy + vScreen * uPictureRect.zw).rgb;
  fragColor = vec4(vGradient * picture, 1.0);
}
)";

constexpr const char* kQuadsVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kQuadsFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = vec4(t.rgb * t.a, t.a) * vColor;
}
)";

// Rectangles of the screen in normalised device coordinates, reading the picture under them.
constexpr const char* kScreenVertex = R"(
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
  vUv = aPosition * 0.5 + 0.5;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// Softens stair-stepped edges in one pass over the finished 3D picture: where the four diagonal
// neighbours differ in brightness, the pixel is blended along the edge they describe. A
// software renderer runs every line for every pixel, branches or not: each read counts.
constexpr const char* kSmoothEdgesFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;  // one source pixel in texture units
layout(location = 0) out vec4 fragColor;
float Luma(ivec2 at) {
  return dot(texelFetch(uScene, at, 0).rgb, vec3(0.299, 0.587, 0.114));
}
void main() {
  vec3 m = texture(uScene, vUv).rgb;
  ivec2 at = ivec2(vUv / uTexel);
  ivec2 last = textureSize(uScene, 0) - 1;
  ivec2 low = max(at - 1, ivec2(0)), high = min(at + 1, last);
  float nw = Luma(ivec2(low.x, high.y)), ne = Luma(high);
  float sw = Luma(low), se = Luma(ivec2(high.x, low.y));
  float lm = dot(m, vec3(0.299, 0.587, 0.114));
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.05, hi * 0.125)) {
    fragColor = vec4(m, 1.0);
    return;
  }
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 near = 0.5 * (texture(uScene, vUv - dir / 6.0).rgb + texture(uScene, vUv + dir / 6.0).rgb);
  vec3 far = 0.5 * near +
             0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
  float lf = dot(far, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(lf < lo || lf > hi ? near : far, 1.0);
}
)";

}  // namespace

const ShaderBodies kLitMesh{"lit mesh", kLitVertex.data(), kColorFragment};
const ShaderBodies kUnlitMesh{"unlit mesh", kUnlitVertex.data(), kColorFragment};
const ShaderBodies kBackground{"background", kBackgroundVertex, kBackgroundFragment};
const ShaderBodies kQuads{"quads", kQuadsVertex, kQuadsFragment};
const ShaderBodies kSmoothEdges{"smooth edges", kScreenVertex, kSmoothEdgesFragment};

}  // namespace engine::gl
