// What the game sees of rendering: meshes and textures made in code, materials, the renderer
// components on scene objects, the camera and the graphics quality levels. Components only hold
// data; the render backend reads them when it draws, so a headless run keeps the same state.
//
// [SECTION] Rect, Texture, Sprite, Mesh
// [SECTION] Material
// [SECTION] Renderer and its kinds: mesh, sprite, trail, particles
// [SECTION] Camera
// [SECTION] Quality levels
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component_copy.h"
#include "platform/scene.h"
#include "platform/types.h"

// ---------------------------------------------------------------------------------------------
// [SECTION] Rect, Texture, Sprite, Mesh
// ---------------------------------------------------------------------------------------------

/// Axis-aligned rectangle: lower-left corner and size (pixels for sprites, canvas units in UI).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Edges included, so a point on the border of two touching rects hits both.
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

/// RGBA8 pixels made in code, rows from the bottom up. Immutable once shared.
struct TextureData {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};
using Texture = std::shared_ptr<const TextureData>;

/// A rectangle of a texture drawn as a quad.
struct Sprite {
  Texture texture;
  Rect rect;                  // pixels of `texture`
  Vec2 pivot{0.5f, 0.5f};     // fraction of `rect`; the object's origin sits there
  float pixelsPerUnit = 100;  // world size = rect size / pixelsPerUnit

  /// A sprite showing `rect` of `texture`. Cheap: shares the texture.
  static Sprite Create(Texture texture, Rect rect, Vec2 pivot = {0.5f, 0.5f});
  explicit operator bool() const { return texture != nullptr; }
};

/// Triangles made in code. Shared by every renderer (and every copy of a renderer) showing it.
struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;      // one per position, or empty for flat shading
  std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
};
using Mesh = std::shared_ptr<const MeshData>;

// ---------------------------------------------------------------------------------------------
// [SECTION] Material
// ---------------------------------------------------------------------------------------------

/// The shader a material is drawn with; each kind has a fixed set of colour properties.
enum class ShaderKind : uint8_t {
  Lit,       // "_Color"
  Unlit,     // "_Color"
  Gradient,  // "_Color0", "_Color1": the two ends of a two-colour gradient
  Particle,  // "_Color", multiplied with each particle's colour
  UI,        // "_Color", multiplied with the widget's colour
};

/// Shader kind plus its colour properties and an optional texture. Renderers hold materials by
/// shared pointer: changing a shared material changes every renderer that uses it.
class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = {});

  /// The engine's default material of a kind, shared by renderers that were given none.
  static const std::shared_ptr<Material>& Default(ShaderKind shader);

  ShaderKind shader() const { return shader_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// True if this material's shader has the colour property `property`.
  bool HasColor(std::string_view property) const;
  /// The colour property's value (white until set). A property the shader lacks is a
  /// configuration error: logged, and black is returned.
  Color GetColor(std::string_view property) const;
  /// Sets the colour property; a property the shader lacks is logged and ignored.
  void SetColor(std::string_view property, const Color& color);
  /// The main colour, "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& color) { SetColor("_Color", color); }

  Texture mainTexture;  // null: untextured

 private:
  int PropertyIndex(std::string_view property) const;

  ShaderKind shader_;
  std::string name_;
  Color colors_[2];
};
using MaterialRef = std::shared_ptr<Material>;

// ---------------------------------------------------------------------------------------------
// [SECTION] Renderer
// ---------------------------------------------------------------------------------------------

/// Base of the components that draw: holds the material, own or shared, as game engines do.
/// A renderer starts with the default material of its kind, shared.
class Renderer : public Component {
 public:
  /// The material as given, shared with every renderer that was given it or copied with it.
  const MaterialRef& sharedMaterial() const { return material_; }
  /// Shares `material` (null: the default of this renderer's kind). Ends any own copy.
  void SetSharedMaterial(MaterialRef material);
  /// This renderer's own material: the first call replaces the shared one by a copy that only
  /// this renderer uses; later calls return that copy. Cost: one allocation on the first call.
  Material& material();
  /// True once material() made the copy (and no material was shared since).
  bool hasOwnMaterial() const { return ownsMaterial_; }

 protected:
  explicit Renderer(ShaderKind defaultShader);
  /// A copy (Instantiate) shares its source's material, own or not, until it asks for its own.
  Renderer(const Renderer& other);

 private:
  ShaderKind defaultShader_;
  MaterialRef material_;
  bool ownsMaterial_ = false;
};

/// Draws a mesh with its material.
class MeshRenderer : public DerivedBehaviour<MeshRenderer, Renderer> {
 public:
  MeshRenderer() : DerivedBehaviour(ShaderKind::Lit) {}
  Mesh mesh;
};

/// Draws a sprite as a quad in the object's xy plane, tinted by `color`.
class SpriteRenderer : public DerivedBehaviour<SpriteRenderer, Renderer> {
 public:
  SpriteRenderer() : DerivedBehaviour(ShaderKind::Unlit) {}
  Sprite sprite;
  Color color = Color::White();
};

/// A ribbon behind a moving object: the object's recent positions, each kept for `time` seconds
/// of game time, narrowing and fading from the start (newest) to the end (oldest).
class TrailRenderer : public DerivedBehaviour<TrailRenderer, Renderer> {
 public:
  struct Point {
    Vec3 position;
    float time;  // game time it was added
  };

  TrailRenderer() : DerivedBehaviour(ShaderKind::Unlit) {}

  float time = 0.3f;
  float startWidth = 0.2f, endWidth = 0.0f;
  Color startColor = Color::White(), endColor = Color::Clear();
  float minVertexDistance = 0.05f;  // the object moves this far before a new point is added
  bool emitting = true;

  /// Newest last. A copy of the trail starts without points.
  const std::deque<Point>& points() const { return points_.value; }
  void Clear() { points_.value.clear(); }
  /// Adds the object's position when it has moved far enough; drops expired points.
  void Update() override;

 private:
  NotCopied<std::deque<Point>> points_;
};

/// CPU particles drawn as camera-facing quads, simulated in world space on every run kind (the
/// same path headless and windowed). Uses its own random sequence, never the game's generator.
class ParticleSystem : public DerivedBehaviour<ParticleSystem, Renderer> {
 public:
  /// Destroy: the object is destroyed once the system stopped and its last particle died.
  enum class StopAction : uint8_t { None, Destroy };
  struct Settings {
    float duration = 1;    // seconds of one emission cycle
    bool looping = false;  // start the next cycle at the end of each
    bool playOnAwake = false;
    int burstCount = 0;       // particles at the start of each cycle
    float rateOverTime = 10;  // particles per second during the cycle
    float startLifetime = 1;  // seconds
    float startSpeed = 1;     // units per second
    float startSize = 0.1f;   // world units
    Color startColor = Color::White();
    float gravity = 0;          // units per second², downwards
    float spreadDegrees = 180;  // cone half-angle about the object's up axis; 180: a sphere
    int maxParticles = 200;
    StopAction stopAction = StopAction::None;
  };
  struct Particle {
    Vec3 position, velocity;
    float age, lifetime, size;
    Color color;
  };

  ParticleSystem() : DerivedBehaviour(ShaderKind::Particle) {}

  Settings settings;

  /// Starts a cycle; does nothing while already playing. A copy starts stopped, without
  /// particles and with its own random sequence.
  void Play();
  /// Stops emitting; live particles fade out on their own.
  void Stop();
  /// From Play until Stop, or until a non-looping system's cycle ended and its particles died.
  bool isPlaying() const { return run_.value.playing; }
  bool isEmitting() const { return run_.value.playing && run_.value.emitting; }
  const std::vector<Particle>& particles() const { return run_.value.particles; }

  void Awake() override;
  /// Steps the particles by the frame's game time; ends the cycle; may destroy the object.
  void Update() override;

 private:
  struct Runtime {
    std::vector<Particle> particles;
    bool playing = false;
    bool emitting = false;
    bool active = false;  // played, and not yet finished (particles may outlive Stop)
    float cycleTime = 0;
    float emitDebt = 0;   // fraction of a particle owed by the rate
    uint32_t random = 0;  // 0: not seeded yet
  };
  void Emit(int count);
  float NextRandom();

  NotCopied<Runtime> run_;
};

// ---------------------------------------------------------------------------------------------
// [SECTION] Camera
// ---------------------------------------------------------------------------------------------

/// A perspective camera at its object's transform, looking along the object's forward axis.
class Camera : public Behaviour<Camera> {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.1f, farClip = 100;
  Color background = Color::Black();
  int depth = 0;  // cameras draw in increasing depth
};

/// Draws its object, and everything under it, where it stood at the frame's share of the way
/// between the last two physics steps: motion made by the steps alone (a body moved by physics,
/// a camera that follows it each step) looks even at any frame rate, one step behind. An object
/// moved between steps is drawn where it is. The simulation never sees the drawn position.
class StepInterpolation : public Behaviour<StepInterpolation> {
 public:
  void OnEnable() override;
  void OnDisable() override;
  /// From where the object is to where it is drawn this frame.
  Vec3 RenderOffset() const;
  /// Where the object is drawn this frame.
  Vec3 DrawnPosition() const;
  /// Draws the object at `at` this frame and on from there at `velocity`, as the coming steps
  /// carry it; returns where it must stand for that: ahead of `at` by what is left of the step.
  /// Between frames, a change of motion shows in the next frame, not one step later.
  Vec3 DrawFrom(const Vec3& at, const Vec3& velocity);

  /// Engine side: the object's world position as each physics step starts and ends.
  void StepStarted();
  void StepEnded();
  /// Engine side: 1 + its place in the list of enabled interpolations, 0 while not in it (a
  /// copy starts outside it).
  NotCopied<int> listPlace;

 private:
  Vec3 start_{0}, end_{0};
  bool stepped_ = false;
};

/// The render offset of the nearest object with a StepInterpolation at or above `object`.
Vec3 RenderOffsetOf(const GameObject& object);

// ---------------------------------------------------------------------------------------------
// [SECTION] Quality levels
// ---------------------------------------------------------------------------------------------

namespace Quality {
/// Number of graphics quality levels, as data/quality.json lists them; level 0 is the lowest.
/// At least 1. The file is read on the first call of any of these.
int levelCount();
/// The level's name in data/quality.json ("Low", "Medium", "High"); empty for a level out of
/// range.
std::string_view levelName(int level);
/// The current level; the highest at start-up.
int level();
/// Clamped to the levels there are; the renderer applies it from the next frame. Main thread.
void SetLevel(int level);
/// Draw calls the last drawn frame's 3D pass took; 0 where nothing is drawn (headless).
int lastDrawCalls();
}  // namespace Quality
