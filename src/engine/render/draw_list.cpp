/*
 * Walks the scene once per view and sorts what its renderers show into the lists of a DrawList.
 * Meshes and sprites are culled against the view and join a batch at once, while particles of
 * every system are collected first and turned into quads after the walk, because they must be
 * sorted together. Mesh batches and the bounds cache live on between builds to save allocation and
 * recomputation, so Build ends by removing batches without copies and, when the cache is large,
 * entries of dead meshes. Quad colours are premultiplied here; mesh colours are passed on as they
 * are.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/time.h"
#include "platform/ui.h"

namespace engine {

namespace {

// Stale mesh bounds are swept once the cache grows past this many entries.
constexpr size_t kBoundsSweep = 256;

// The longest of the three axis columns, by which Sees enlarges a bounding radius: scales of 1, 3
// and 2 give 3. One root of the largest square saves two.
float MaxAxisScale(const Mat4& m) {
  return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                             glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// Quads blend premultiplied, so a colour fading to clear black fades out instead of darkening.
Color Premultiplied(const Color& c) {
  return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// Where a renderer is drawn: its world matrix moved by its object's render offset.
Mat4 Drawn(const Transform& t, const Vec3& offset) {
  Mat4 m = t.localToWorld();
  m[3] += Vec4(offset, 0);
  return m;
}

// The product of two premultiplied colours is itself premultiplied, which AddTrail relies on.
Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Emits six vertices, without indices: triangles 0-1-2 and 1-3-2, which share the diagonal 1-2 and
// wind the same way.
void PushQuad(std::vector<QuadVertex>& out, const Vec3 corners[4], const Vec2 uvs[4],
              const Color& c0, const Color& c1) {
  // corners: 0-1 the start edge, 2-3 the end edge; c0 colours the start, c1 the end.
  out.push_back({corners[0], uvs[0], c0});
  out.push_back({corners[1], uvs[1], c0});
  out.push_back({corners[2], uvs[2], c1});
  out.push_back({corners[1], uvs[1], c0});
  out.push_back({corners[3], uvs[3], c1});
  out.push_back({corners[2], uvs[2], c1});
}

}  // namespace

void DrawList::Clear() {
  background.reset();
  // Only the copies go; the batch keeps its mesh and its capacity, so BatchFor finds it again next
  // frame.
  for (auto& b : opaque) b.instances.clear();
  for (auto& b : blended) b.instances.clear();
  particles.clear();
  trails.clear();
  sprites.clear();
  solidAreas.clear();
  culledMeshes = 0;
  droppedParticles = 0;
}

int DrawList::DrawCount() const {
  int n = background ? 1 : 0;
  for (const auto& b : opaque) n += b.instances.empty() ? 0 : 1;
  for (const auto& b : blended) n += b.instances.empty() ? 0 : 1;
  n += particles.empty() ? 0 : 1;
  n += trails.empty() ? 0 : 1;
  // Sprite batches need no test for emptiness: AddSprite creates one only when it is about to fill
  // it.
  return n + static_cast<int>(sprites.size());
}

void DrawListBuilder::Build(const GameObject& root, const CameraView& view,
                            const DrawListLimits& limits, DrawList& out) {
  view_ = &view;
  out_ = &out;
  limits_ = limits;
  // Batches outlive the frame so their storage is reused; those left empty go below.
  out.Clear();
  particles_.clear();
  Visit(root, RenderOffsetOf(root));
  EmitParticles();
  const auto unused = [](const MeshBatch& b) { return b.instances.empty(); };
  // An empty batch still holds its mesh. Dropping it here, before the sweep below, lets a mesh
  // nobody else uses expire.
  std::erase_if(out.opaque, unused);
  std::erase_if(out.blended, unused);
  // Blending needs the farthest copy first. The order is by the depth of each copy's origin, and
  // within its own batch only.
  for (MeshBatch& batch : out.blended)
    std::sort(batch.instances.begin(), batch.instances.end(),
              [&view](const MeshInstance& a, const MeshInstance& b) {
                return view.Depth(Vec3(a.model[3])) > view.Depth(Vec3(b.model[3]));
              });
  // The size is only the trigger: entries of living meshes stay, so the cache may remain above the
  // mark.
  if (bounds_.size() > kBoundsSweep)
    std::erase_if(bounds_, [](const auto& entry) { return entry.second.mesh.expired(); });
}

// `offset` is taken by value: a change made here reaches this object's renderers and its children,
// but not its siblings.
void DrawListBuilder::Visit(const GameObject& object, Vec3 offset) {
  // What lies under a canvas belongs to the widgets: the canvas pass draws it in widget order.
  if (!object.activeInHierarchy() || object.GetComponent<::Canvas>()) return;
  if (const auto* s = object.GetComponent<StepInterpolation>(); s && s->enabled())
    offset = s->RenderOffset();
  for (const auto& component : object.components()) {
    const Component& c = *component;
    if (!c.Is<Renderer>() || !c.enabled()) continue;
    if (const auto* mesh = c.As<MeshRenderer>())
      AddMesh(*mesh, offset);
    else if (const auto* particles = c.As<ParticleSystem>())
      AddParticles(*particles);  // particles live in world space, apart from their emitter
    else if (const auto* trail = c.As<TrailRenderer>())
      AddTrail(*trail, offset);
    else if (const auto* sprite = c.As<SpriteRenderer>())
      AddSprite(*sprite, offset);
  }
  // Children follow the object's own components, so the first gradient in this order becomes the
  // background.
  for (size_t i = 0; i < object.childCount(); ++i) Visit(*object.child(i), offset);
}

// Tests the sphere around the box: half its diagonal, scaled by the longest axis. A box from -1 to
// 1 on each axis has radius 1.73, or 3.46 at scale 2. Only what passes adds to `solidAreas`.
bool DrawListBuilder::Sees(const Mat4& model, const Vec3& lo, const Vec3& hi) {
  const Vec3 centre(model * Vec4((lo + hi) * 0.5f, 1.0f));
  if (!view_->SeesSphere(centre, glm::length(hi - lo) * 0.5f * MaxAxisScale(model))) {
    ++out_->culledMeshes;
    return false;
  }
  out_->solidAreas.push_back(view_->ScreenBounds(model, lo, hi));
  return true;
}

const DrawListBuilder::Bounds& DrawListBuilder::BoundsOf(const Mesh& mesh) {
  // A new key gets an entry with an empty weak pointer, which also counts as expired, so the
  // branch below serves new and reused addresses alike. Bounds are computed once while a mesh
  // lives and rely on its positions staying the same.
  Bounds& b = bounds_[mesh.get()];
  // An expired entry belonged to a mesh that died; this one merely reuses its address.
  if (b.mesh.expired()) {
    b.mesh = mesh;
    Vec3 lo(0.0f), hi(0.0f);
    // Seeded from a vertex, since a zero start would stretch the box to the origin. A mesh without
    // positions keeps a zero box.
    if (!mesh->positions.empty()) lo = hi = mesh->positions.front();
    for (const Vec3& p : mesh->positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    b.lo = lo;
    b.hi = hi;
  }
  return b;
}

// The reference holds only until the next batch is added to the same vector, so it is used at once
// and not kept.
MeshBatch& DrawListBuilder::BatchFor(std::vector<MeshBatch>& batches, const Mesh& mesh, bool lit) {
  for (MeshBatch& b : batches)
    if (b.mesh == mesh && b.lit == lit) return b;
  batches.push_back(MeshBatch{.mesh = mesh, .lit = lit, .instances = {}});
  return batches.back();
}

void DrawListBuilder::AddMesh(const MeshRenderer& renderer, const Vec3& offset) {
  if (!renderer.mesh || renderer.mesh->indices.empty()) return;
  const Material& material = *renderer.sharedMaterial();
  // Handled before the colour and the culling, because a background fills the screen wherever its
  // object stands.
  if (material.shader() == ShaderKind::Gradient)
    return SetBackground(material, Color::White(), nullptr);
  const Color color = material.color();
  if (color.a <= 0) return;
  const Mat4 model = Drawn(*renderer.transform(), offset);
  const Bounds& bounds = BoundsOf(renderer.mesh);
  if (!Sees(model, bounds.lo, bounds.hi)) return;
  const bool lit = material.shader() == ShaderKind::Lit;
  // Alpha from 0.999 up counts as opaque, so tiny rounding errors do not send a solid mesh to the
  // sorted list.
  auto& batches = color.a < 0.999f ? out_->blended : out_->opaque;
  BatchFor(batches, renderer.mesh, lit).instances.push_back({model, color});
}

// Only collects into `particles_`; EmitParticles makes the quads once all systems have been
// visited.
void DrawListBuilder::AddParticles(const ParticleSystem& system) {
  const Color tint = system.sharedMaterial()->color();
  const auto& all = system.particles();
  // Particles are kept oldest first: a capped system shows its newest ones.
  size_t first = 0;
  if (limits_.maxParticlesPerSystem > 0 && all.size() > size_t(limits_.maxParticlesPerSystem)) {
    // With 500 particles and a cap of 200, `first` is 300: particles 300 to 499 are drawn and 300
    // are counted as dropped.
    first = all.size() - limits_.maxParticlesPerSystem;
    out_->droppedParticles += static_cast<int>(first);
  }
  for (size_t i = first; i < all.size(); ++i) {
    const ParticleSystem::Particle& p = all[i];
    const float depth = view_->Depth(p.position);
    // At or behind the camera. These are not counted as dropped.
    if (depth <= 0) continue;
    // Each particle shrinks a little and fades out over its life.
    const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    Color c = Multiply(p.color, tint);
    // The fade is slow at first: at half its life a particle has 0.75 of its alpha and 0.8 of its
    // size, at the end no alpha and 0.6 of its size.
    c.a *= 1.0f - life * life;
    particles_.push_back({p.position, p.size * (1.0f - 0.4f * life), depth, Premultiplied(c)});
  }
}

void DrawListBuilder::EmitParticles() {
  std::sort(particles_.begin(), particles_.end(),
            [](const Particle& a, const Particle& b) { return a.depth > b.depth; });
  static const Vec2 uvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const Particle& p : particles_) {
    // Half a size along the camera's own axes makes the quad face the view. The corners run in the
    // same order as `uvs`.
    const Vec3 r = view_->right * (p.size * 0.5f), u = view_->up * (p.size * 0.5f);
    const Vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position - r + u,
                             p.position + r + u};
    PushQuad(out_->particles, corners, uvs, p.color, p.color);
  }
}

// Builds a ribbon that faces the camera: nodes from newest to oldest, an edge across each node,
// and a quad between neighbouring edges, so n nodes give n - 1 quads.
void DrawListBuilder::AddTrail(const TrailRenderer& trail, const Vec3& offset) {
  const auto& points = trail.points();
  // `time` divides the ages below, so zero or less must leave here.
  if (points.empty() || trail.time <= 0) return;
  const float now = Time::time();
  const Color tint = Premultiplied(trail.sharedMaterial()->color());
  // Blended premultiplied, a fade to clear black keeps its colour instead of darkening.
  const Color start = Premultiplied(trail.startColor), end = Premultiplied(trail.endColor);
  // Newest first, starting at the object itself so the ribbon does not lag behind it.
  struct Node {
    Vec3 position;
    float age;
  };
  std::vector<Node> nodes;
  nodes.reserve(points.size() + 1);
  // The ribbon starts at the drawn object; its older points are where it was.
  const Vec3 head = trail.transform()->position() + offset;
  // A head that coincides with the newest point would add a segment without length. A trail that
  // no longer emits begins at its last recorded point.
  if (trail.emitting && glm::distance(head, points.back().position) > 1e-4f)
    nodes.push_back({head, 0.0f});
  // Age runs from 0 to 1 over the trail's time: with a time of 2, a point recorded 0.5 ago gets
  // 0.25.
  for (auto it = points.rbegin(); it != points.rend(); ++it)
    nodes.push_back({it->position, std::clamp((now - it->time) / trail.time, 0.0f, 1.0f)});
  if (nodes.size() < 2) return;

  const auto edge = [&](size_t i, Vec3 out[2], Color& color, float& u) {
    // The direction comes from the neighbours on both sides, which smooths the bends; an end node
    // uses itself in place of the one it lacks.
    const Vec3 along =
        nodes[std::min(i + 1, nodes.size() - 1)].position - nodes[i == 0 ? 0 : i - 1].position;
    Vec3 side = glm::cross(along, view_->position - nodes[i].position);
    const float len = glm::length(side);
    // The cross product vanishes where the ribbon runs straight at the camera or its neighbours
    // coincide. The view's right axis then stands in, avoiding a division by nearly zero.
    side = len > 1e-6f ? side / len : view_->right;
    const float t = nodes[i].age;
    const float half = 0.5f * Lerp(trail.startWidth, trail.endWidth, t);
    out[0] = nodes[i].position - side * half;
    out[1] = nodes[i].position + side * half;
    color = Multiply(Lerp(start, end, t), tint);
    u = t;
  };
  Vec3 a[2], b[2];
  Color ca, cb;
  float ua, ub;
  edge(0, a, ca, ua);
  for (size_t i = 1; i < nodes.size(); ++i) {
    edge(i, b, cb, ub);
    const Vec3 corners[4] = {a[0], a[1], b[0], b[1]};
    const Vec2 uvs[4] = {{ua, 0}, {ua, 1}, {ub, 0}, {ub, 1}};
    PushQuad(out_->trails, corners, uvs, ca, cb);
    // The end edge becomes the next start edge, so neighbouring quads share exact corners and no
    // gap opens between them.
    a[0] = b[0];
    a[1] = b[1];
    ca = cb;
    ua = ub;
  }
}

void DrawListBuilder::SetBackground(const Material& material, const Color& tint,
                                    const Sprite* sprite) {
  if (out_->background) return;
  Gradient g{Multiply(material.GetColor("_Color0"), tint),
             Multiply(material.GetColor("_Color1"), tint), material.mainTexture};
  // `*sprite` is tested before its texture is read, and the sizes before they divide. A sprite's
  // picture replaces the material's texture; a region 128 wide at x 64 of a 256 wide texture gives
  // x 0.25 and width 0.5.
  if (sprite && *sprite && sprite->texture->width > 0 && sprite->texture->height > 0) {
    const float w = static_cast<float>(sprite->texture->width);
    const float h = static_cast<float>(sprite->texture->height);
    g.picture = sprite->texture;
    g.pictureRect = {sprite->rect.x / w, sprite->rect.y / h, sprite->rect.width / w,
                     sprite->rect.height / h};
  }
  out_->background = std::move(g);
}

void DrawListBuilder::AddSprite(const SpriteRenderer& renderer, const Vec3& offset) {
  const Sprite& sprite = renderer.sprite;
  // A gradient sprite is the background: a screen pass, whatever its place in the world.
  if (renderer.sharedMaterial()->shader() == ShaderKind::Gradient)
    return SetBackground(*renderer.sharedMaterial(), renderer.color, &sprite);
  if (!sprite || sprite.texture->width <= 0 || sprite.texture->height <= 0) return;
  const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100.0f;
  const Vec2 size(sprite.rect.width / ppu, sprite.rect.height / ppu);
  // The pivot is a fraction of the size and lands on the object's origin: 200x100 pixels at 100
  // per unit with pivot 0.5, 0.5 span -1, -0.5 to 1, 0.5.
  const Vec2 lo = -sprite.pivot * size, hi = lo + size;
  const Mat4 model = Drawn(*renderer.transform(), offset);
  const auto at = [&](float x, float y) { return Vec3(model * Vec4(x, y, 0, 1)); };
  if (!Sees(model, Vec3(lo, 0.0f), Vec3(hi, 0.0f))) return;
  const Color c = Premultiplied(Multiply(renderer.color, renderer.sharedMaterial()->color()));
  if (c.a <= 0) return;
  const Vec2 texel(1.0f / static_cast<float>(sprite.texture->width),
                   1.0f / static_cast<float>(sprite.texture->height));
  const Vec2 uv0 = sprite.rect.min() * texel, uv1 = sprite.rect.max() * texel;
  const Vec3 corners[4] = {at(lo.x, lo.y), at(hi.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y)};
  const Vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, {uv0.x, uv1.y}, uv1};
  // Sprites with the same texture join one batch wherever they come in the walk; batches keep the
  // order in which their textures first appeared.
  auto it = std::find_if(out_->sprites.begin(), out_->sprites.end(),
                         [&](const SpriteBatch& b) { return b.texture == sprite.texture; });
  // The iterator returned by insert is the valid one, as growing the vector invalidates the old.
  if (it == out_->sprites.end()) it = out_->sprites.insert(it, SpriteBatch{sprite.texture, {}});
  PushQuad(it->vertices, corners, uvs, c, c);
}

std::vector<const Camera*> ActiveCameras(const GameObject& root) {
  std::vector<const Camera*> cameras;
  for (const Camera* c : root.GetComponentsInChildren<Camera>())
    if (c->enabled()) cameras.push_back(c);
  // A plain sort could swap cameras of equal depth; the stable one keeps them in the order found.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

}  // namespace engine
