/*
 * Runs particle emitters on the CPU: Play starts a cycle, Update emits by rate and burst, moves
 * the particles and drops the expired ones, and Emit creates them within the maxParticles cap. The
 * state lives in run_.value, where playing guards against a second start, emitting allows new
 * particles, and active keeps Update working until the last particle is gone. Random numbers come
 * from a generator per system, seeded on its first draw.
 */
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/render.h"
#include "platform/run_state.h"
#include "platform/time.h"

namespace {

// Systems seeded so far this run: each run's sparks fly as the first run's did.
uint32_t seedCounter = 0;
[[maybe_unused]] const bool kReset = RunState::ResetEachRun([] { seedCounter = 0; });

// Each system gets its own sequence so particles never consume the game's random draws.
uint32_t NextSeed() {
  uint32_t x = ++seedCounter * 0x9E3779B9u;
  // The xorshift steps in NextRandom would turn zero into zero for good, and zero also marks an
  // unseeded system.
  return x ? x : 1;
}

}  // namespace

float ParticleSystem::NextRandom() {
  uint32_t& x = run_.value.random;
  if (x == 0) x = NextSeed();
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  // The top 24 bits fit a float exactly, so the result runs from 0 to 16777215 / 16777216 and
  // stays below 1.
  return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Awake() {
  if (settings.playOnAwake) Play();
}

void ParticleSystem::Play() {
  Runtime& r = run_.value;
  if (r.playing) return;
  r.playing = true;
  r.active = true;
  r.emitting = true;
  r.cycleTime = 0;
  r.emitDebt = 0;
  Emit(settings.burstCount);
}

void ParticleSystem::Stop() {
  // active stays set, so particles in flight live out their time and the stop action still follows
  // in Update.
  run_.value.playing = false;
  run_.value.emitting = false;
}

void ParticleSystem::Emit(int count) {
  auto& particles = run_.value.particles;
  // A full system gives zero or less here and emits nothing; with 38 of 40 alive, a burst of 10
  // adds 2.
  count = std::min(count, settings.maxParticles - static_cast<int>(particles.size()));
  if (count <= 0) return;
  const Transform* t = transform();
  const Vec3 origin = t->position();
  const Vec3 up = glm::normalize(t->up());
  // Any vector not parallel to `up` gives the cone's basis.
  const Vec3 side =
      glm::normalize(glm::cross(up, std::abs(up.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
  const Vec3 side2 = glm::cross(up, side);
  const float cosSpread = std::cos(glm::radians(std::clamp(settings.spreadDegrees, 0.0f, 180.0f)));
  for (int i = 0; i < count; ++i) {
    // Uniform over the spherical cap: cos(theta) uniform in [cos(spread), 1].
    const float cosTheta = 1.0f - NextRandom() * (1.0f - cosSpread);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = NextRandom() * 6.2831853f;
    const Vec3 dir = up * cosTheta + (side * std::cos(phi) + side2 * std::sin(phi)) * sinTheta;
    particles.push_back({origin, dir * settings.startSpeed, 0.0f, settings.startLifetime,
                         settings.startSize, settings.startColor});
  }
}

void ParticleSystem::Update() {
  Runtime& r = run_.value;
  if (!r.active) return;
  const float dt = Time::deltaTime();

  if (r.emitting) {
    // The lower bound lets time advance in the loop below even when the duration is zero.
    const float duration = std::max(settings.duration, 1e-4f);
    float left = dt;
    while (left > 0 && r.emitting) {
      // A step ends at the cycle's end, so a long frame is split: with duration 1, cycle time 0.75
      // and dt 0.5, a looping system emits for 0.25, restarts with a burst, then emits for 0.25
      // more.
      const float step = std::min(left, duration - r.cycleTime);
      r.emitDebt += settings.rateOverTime * step;
      // Whole particles are emitted and the fraction is carried over. At a rate of 10 and dt 0.04
      // the debt reaches 1.2 on the third frame, giving one particle and leaving about 0.2.
      const int n = static_cast<int>(r.emitDebt);
      r.emitDebt -= static_cast<float>(n);
      Emit(n);
      r.cycleTime += step;
      left -= step;
      if (r.cycleTime < duration) break;
      if (settings.looping) {
        r.cycleTime = 0;
        Emit(settings.burstCount);
      } else {
        r.emitting = false;
      }
    }
  }

  for (auto& p : r.particles) {
    p.velocity.y -= settings.gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(r.particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (r.emitting || !r.particles.empty()) return;
  r.active = false;
  r.playing = false;
  if (settings.stopAction == StopAction::Destroy) Destroy(gameObject());
}
