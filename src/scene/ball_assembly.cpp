#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effects/effects.h"
#include "platform/mathf.h"
#include "platform/mesh_shapes.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "playerdata/ox_stats.h"
#include "road/ink_marks.h"
#include "run/fire_look.h"
#include "run/ox_ball.h"
#include "run/ox_ball_mover.h"
#include "run/ox_ball_skin.h"
#include "run/run_moments.h"
#include "scene/assembly.h"

namespace {

// Any kind other than box or gem gives the smooth sphere. A box takes 1.6 times the radius, so a
// radius of 0.2 gives 0.32.
Mesh CoreMesh(const std::string& kind, float radius) {
  if (kind == "box") return MeshShapes::Box(Vec3(radius * 1.6f));
  if (kind == "gem") return MeshShapes::Sphere(radius, 3, 6);  // few faces: a cut stone
  return MeshShapes::Sphere(radius);
}

// The mesh cut into `count` wedges about its upright axis, by where each triangle lies.
std::vector<Mesh> Wedges(const Mesh& whole, int count) {
  std::vector<std::shared_ptr<MeshData>> parts(count);
  for (auto& part : parts) {
    part = std::make_shared<MeshData>();
    part->positions = whole->positions;
    part->normals = whole->normals;
  }
  const std::vector<Vec3>& p = whole->positions;
  for (size_t t = 0; t + 2 < whole->indices.size(); t += 3) {
    const Vec3 centre =
        (p[whole->indices[t]] + p[whole->indices[t + 1]] + p[whole->indices[t + 2]]);
    const float turn = (Mathf::Atan2(centre.z, centre.x) + 3.1415927f) / 6.2831853f;
    const int wedge = std::min(static_cast<int>(turn * static_cast<float>(count)), count - 1);
    auto& indices = parts[wedge]->indices;
    indices.insert(indices.end(), whole->indices.begin() + t, whole->indices.begin() + t + 3);
  }
  return {parts.begin(), parts.end()};
}

// The visible ball: one mesh, or for a skin of several colours one wedge of it per colour.
void AddCore(GameObject* core, const BallSkinDef& def, const BallContent& ball) {
  const Mesh mesh = CoreMesh(def.core, ball.radius * def.size);
  // A cube resting square-on reads as a flat square: it shows three faces instead.
  if (def.core == "box") core->transform()->SetLocalEulerAngles({-25, 45, 0});
  // Without a colour list the core is one mesh, tinted only when the skin has a custom colour.
  // With a list, that single colour is not read here.
  if (def.colors.empty()) {
    auto* renderer = core->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    if (def.hasCustomColor) renderer->material().SetColor(def.color);
    return;
  }
  const std::vector<Mesh> wedges = Wedges(mesh, static_cast<int>(def.colors.size()));
  for (size_t i = 0; i < wedges.size(); ++i) {
    auto* renderer = CreateObject("Wedge" + std::to_string(i), core)->AddComponent<MeshRenderer>();
    renderer->mesh = wedges[i];
    renderer->material().SetColor(def.colors[i]);
  }
}

ParticleSystem* AddParticles(GameObject* obj, const ParticleDef& def) {
  auto* ps = obj->AddComponent<ParticleSystem>();
  ps->settings = def.settings;
  if (def.destroyWhenDone) ps->settings.stopAction = ParticleSystem::StopAction::Destroy;
  return ps;
}

GameObject* DebrisTemplate(const BallSkinDef& def, const BallContent& ball) {
  GameObject* debris = CreateTemplate("Debris_" + def.name);
  const Mesh piece = def.core == "box" ? MeshShapes::Box(Vec3(def.debris.size))
                                       : MeshShapes::Sphere(def.debris.size * 0.6f, 3, 5);
  const int n = std::max(def.debris.pieces, 1);
  for (int i = 0; i < n; ++i) {
    GameObject* obj = CreateObject("Piece", debris);
    // A loose cluster where the ball was: one ring of pieces around the core's centre.
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    const float spread = n == 1 ? 0.0f : ball.radius * 0.6f;
    obj->transform()->SetLocalPosition(
        ball.offset +
        Vec3(Mathf::Cos(angle), 0.3f * static_cast<float>(i % 3 - 1), Mathf::Sin(angle)) * spread);
    obj->SetLayer(Physics::NameToLayer("KILLED"));
    obj->AddComponent<MeshRenderer>()->mesh = piece;
    obj->AddComponent<Rigidbody>()->SetUseGravity(true);
    obj->AddComponent<StepInterpolation>();
  }
  return debris;
}

GameObject* SkinTemplate(const BallSkinDef& def, const BallContent& ball) {
  GameObject* root = CreateTemplate("Skin_" + def.name);
  auto* skin = root->AddComponent<Ox_BallSkin>();
  skin->m_hasCustomColor = def.hasCustomColor;
  skin->m_color = def.color;

  GameObject* core = CreateObject("Core", root);
  core->transform()->SetLocalPosition(ball.offset);
  AddCore(core, def, ball);
  core->AddComponent<Ox_EffectProc>();

  GameObject* trail = CreateObject("Trail", root);
  trail->transform()->SetLocalPosition(ball.offset);
  auto* ribbon = trail->AddComponent<TrailRenderer>();
  ribbon->time = def.trail.time;
  ribbon->startWidth = def.trail.width;
  // The trail object is made for each skin, so m_trail is set even where there is no trail; a time
  // of 0 just stops the emission.
  ribbon->emitting = def.trail.time > 0;

  skin->m_objCore = core;
  skin->m_trail = trail;
  skin->m_prefParts = DebrisTemplate(def, ball);
  return root;
}

}  // namespace

Ox_BallMover* AssembleBall(const SceneContent& content) {
  const BallContent& c = content.ball;
  GameObject* catalogue = CreateObject("BallSkins");
  auto* skins = catalogue->AddComponent<Ox_BallSkinMan>();
  for (const BallSkinDef& def : c.skins) skins->m_listBalls.push_back(SkinTemplate(def, c));
  Ox_Stats::Instance().SetSkinCount(static_cast<int>(skins->m_listBalls.size()));

  // The body stays on the road's axis; collider and skins sit over the rings.
  GameObject* ball = CreateObject("Ball");
  ball->SetLayer(Physics::NameToLayer("Ball"));
  auto* body = ball->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  // It travels up and down the axis only: a wall's push kept sideways would carry the collider
  // off the rings, past figures it never meets.
  body->SetConstraints(RigidbodyConstraints::FreezeRotation |
                       RigidbodyConstraints::FreezePositionX |
                       RigidbodyConstraints::FreezePositionZ);
  // Descending, only the physics steps move it: drawn between them, it falls evenly.
  ball->AddComponent<StepInterpolation>();
  auto* collider = ball->AddComponent<SphereCollider>();
  collider->SetRadius(c.radius);
  collider->SetCenter(c.offset);
  ball->AddComponent<Ox_EffectProc>();
  auto* mover = ball->AddComponent<Ox_BallMover>();
  mover->m_velocity = c.velocity;
  auto* state = ball->AddComponent<Ox_Ball>();

  const auto effect = [&](const char* name, const ParticleDef& def) {
    GameObject* obj = CreateObject(name, ball);
    obj->transform()->SetLocalPosition(c.offset);
    return AddParticles(obj, def);
  };
  state->m_particles = effect("Puff", c.puff);
  state->m_partsFire = effect("Fire", c.fire);
  state->m_partsFireStart = effect("FireStart", c.fireStart);
  GameObject* glow = CreateObject("FireGlow", ball);
  glow->transform()->SetLocalPosition(c.offset);
  auto* glowMesh = glow->AddComponent<MeshRenderer>();
  glowMesh->mesh = MeshShapes::Sphere(c.radius * c.fireGlowSize);
  glowMesh->SetSharedMaterial(std::make_shared<Material>(ShaderKind::Unlit, "FireGlow"));
  glow->SetActive(false);
  auto* fireLook = ball->AddComponent<FireLook>();
  fireLook->m_ball = state;
  fireLook->m_glow = glowMesh;
  fireLook->m_tint = c.fireTint;
  // The scene starts with the first skin on; the ball puts on the chosen one at its first frame.
  state->m_skin = Instantiate(skins->m_listBalls.front().get(), ball)->GetComponent<Ox_BallSkin>();
  GameObject* ink = CreateObject("Ink", ball);
  ink->transform()->SetLocalPosition(c.offset - Vec3(0, c.radius, 0));
  ink->AddComponent<Inq>();
  return mover;
}

RunMoments* AssembleRunMoments(const SceneContent& content, GameObject* game, GameObject* eye) {
  const BallContent& c = content.ball;
  auto* moments = game->AddComponent<RunMoments>();
  moments->m_eye = eye;
  moments->m_shakeSeconds = c.crashShake.seconds;
  moments->m_shakeAmplitude = c.crashShake.amplitude;
  moments->m_hitStopSeconds = c.crashHitStop;
  const auto spray = [](const char* name, const ParticleDef& def) {
    GameObject* templ = CreateTemplate(name);
    ParticleDef once = def;
    once.destroyWhenDone = true;  // each copy goes once its pieces have fallen
    AddParticles(templ, once);
    return templ;
  };
  moments->m_burst = spray("Burst", c.burst);
  moments->m_confetti = spray("Confetti", c.confetti);
  return moments;
}
