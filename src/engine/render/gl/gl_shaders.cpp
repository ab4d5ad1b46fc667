#include "engine/render/gl/gl_shaders.h"

namespace engine::gl {

namespace {

// Lighting runs per vertex: the game's meshes are flat-shaded and low in corners, so a face
// looks the same as lit per pixel, and a software renderer shades a fraction of the work.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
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
)";

constexpr const char* kUnlitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

constexpr const char* kColorFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// At the far plane: drawn after the opaque meshes, it shades only the pixels they left free.
constexpr const char* kBackgroundVertex = R"(
uniform vec3 uBottom;
uniform vec3 uTop;
out vec2 vScreen;
out vec3 vGradient;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vScreen = p * 0.5 + 0.5;
  // The triangle reaches twice past the top: the colour is extrapolated as far.
  vGradient = mix(uBottom, uTop, vScreen.y);
  gl_Position = vec4(p, 1.0, 1.0);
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

}  // namespace

const ShaderBodies kLitMesh{"lit mesh", kLitVertex, kColorFragment};
const ShaderBodies kUnlitMesh{"unlit mesh", kUnlitVertex, kColorFragment};
const ShaderBodies kBackground{"background", kBackgroundVertex, kBackgroundFragment};
const ShaderBodies kQuads{"quads", kQuadsVertex, kQuadsFragment};

}  // namespace engine::gl
