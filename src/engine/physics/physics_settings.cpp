/*
 * Holds layer names, the layer collision matrix and gravity in one process-wide Settings object
 * that is replaced for each run. Setting the matrix or gravity raises a version number, so a
 * reader can compare it with the one it saw last and reload only on a difference. The
 * physics_detail functions give the simulation its view of the same state.
 */
#include "engine/physics/physics_settings.h"

#include <array>
#include <string>

#include "platform/log.h"
#include "platform/physics.h"
#include "platform/run_state.h"

namespace {

struct Settings {
  std::array<std::string, Physics::kLayerCount> names{"Default"};
  // Bit b of collides[a]: layers a and b meet.
  std::array<uint32_t, Physics::kLayerCount> collides;
  uint64_t matrixVersion = 1;
  Vec3 gravity{0, -9.81f, 0};
  uint64_t gravityVersion = 1;
  // Sets every bit, so at first each layer meets all layers, itself included.
  Settings() { collides.fill(~0u); }
};

Settings& S() {
  static Settings settings;
  return settings;
}

// Every run names its layers and sets its gravity afresh. The versions only grow, so a world
// that read the old matrix or gravity reads them again.
void ResetSettings() {
  Settings fresh;
  fresh.matrixVersion = S().matrixVersion + 1;
  fresh.gravityVersion = S().gravityVersion + 1;
  S() = std::move(fresh);
}
[[maybe_unused]] const bool kReset = RunState::ResetEachRun(&ResetSettings);

bool ValidLayer(int layer) {
  return layer >= 0 && layer < Physics::kLayerCount;
}

}  // namespace

namespace Physics {

int NameToLayer(const std::string& name) {
  // Unnamed layers hold empty strings, so without this test an empty name would find the first of
  // them. If two layers share a name, the lower number is returned.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (S().names[i] == name) return i;
  return -1;
}

std::string LayerToName(int layer) {
  return ValidLayer(layer) ? S().names[layer] : std::string();
}

void SetLayerName(int layer, std::string name) {
  if (!ValidLayer(layer)) {
    LogWarning("PHYSICS", "SetLayerName: no layer " + std::to_string(layer) + " (0..31)");
    return;
  }
  S().names[layer] = std::move(name);
}

void IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    LogWarning("PHYSICS", "IgnoreLayerCollision: no layer pair " + std::to_string(a) + ", " +
                              std::to_string(b) + " (0..31)");
    return;
  }
  // Both rows are changed to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 of row 3 and
  // bit 3 of row 5. LayersCollide can then be asked in either order.
  auto set = [ignore](uint32_t& mask, int bit) {
    mask = ignore ? mask & ~(1u << bit) : mask | (1u << bit);
  };
  set(S().collides[a], b);
  set(S().collides[b], a);
  ++S().matrixVersion;
}

bool GetIgnoreLayerCollision(int a, int b) {
  return !physics_detail::LayersCollide(a, b);
}

Vec3 gravity() {
  return S().gravity;
}

void SetGravity(Vec3 g) {
  S().gravity = g;
  ++S().gravityVersion;
}

}  // namespace Physics

namespace physics_detail {

bool LayersCollide(int a, int b) {
  // A layer outside the range meets everything, so GetIgnoreLayerCollision returns false for it.
  if (!ValidLayer(a) || !ValidLayer(b)) return true;
  return (S().collides[a] >> b) & 1u;
}

// True only when the whole row is clear, the layer's own bit included.
bool LayerMeetsNothing(int layer) {
  return ValidLayer(layer) && S().collides[layer] == 0;
}

uint64_t LayerMatrixVersion() {
  return S().matrixVersion;
}
uint64_t GravityVersion() {
  return S().gravityVersion;
}

}  // namespace physics_detail
