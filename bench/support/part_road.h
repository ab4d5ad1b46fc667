// A road of ring parts for physics benchmarks: 200 figures of 10 convex parts, the top 30
// active, every third part a wall.
#pragma once

#include <cmath>
#include <vector>

#include "platform/physics.h"
#include "platform/scene.h"

constexpr int kRoadFigures = 200;
constexpr int kActiveFigures = 30;
constexpr int kPartsPerFigure = 10;

// The hull of one part: a tenth of a ring between radius 0.45 and 1.5, 0.1 thick.
inline std::vector<Vec3> PartPoints() {
  std::vector<Vec3> pts;
  for (int i = 0; i <= 6; ++i) {
    const float a = glm::radians(36.0f * float(i) / 6);
    for (float r : {0.45f, 1.5f})
      for (float y : {-0.05f, 0.05f}) pts.push_back({r * std::sin(a), y, r * std::cos(a)});
  }
  return pts;
}

// Figures swell and shrink along the road: one hull shape per figure size.
inline float FigureSize(int k) {
  return 1 + 0.2f * std::sin(0.3f * float(k));
}

// One part, held by its constraints.
inline GameObject* PartTemplate() {
  std::vector<Vec3> pts = PartPoints();
  GameObject* part = CreateTemplate("part");
  auto* rb = part->AddComponent<Rigidbody>();
  rb->SetConstraints(RigidbodyConstraints::FreezeAll);
  rb->SetUseGravity(false);
  auto* hull = part->AddComponent<ConvexHullCollider>();
  hull->SetPoints(std::move(pts));
  hull->SetTrigger(true);
  return part;
}

// The figures under `road`, each part turned into its place.
inline void BuildRoad(GameObject* road, const GameObject* part) {
  for (int k = 0; k < kRoadFigures; ++k) {
    GameObject* fig = CreateObject("figure", road);
    fig->transform()->SetLocalPosition({0, -0.28f * float(k), 0});
    fig->transform()->SetLocalEulerAngles({0, 7.0f * float(k), 0});
    const float size = FigureSize(k);
    fig->transform()->SetLocalScale({size, 1, size});
    for (int p = 0; p < kPartsPerFigure; ++p) {
      GameObject* copy = Instantiate(part, fig);
      copy->transform()->SetLocalEulerAngles({0, 36.0f * float(p), 0});
      if (auto* c = copy->GetComponent<Collider>(); c && p % 3 == 0) c->SetTrigger(false);
    }
    fig->SetActive(k < kActiveFigures);
  }
}

// `count` broken parts flying apart with gravity, on `layer`.
inline void AddFlyingParts(const GameObject* part, int count, int layer, bool colliders) {
  for (int i = 0; i < count; ++i) {
    GameObject* piece = Instantiate(part);
    piece->SetLayer(layer);
    piece->transform()->SetPosition({std::sin(float(i)), -0.1f * float(i), std::cos(float(i))});
    auto* rb = piece->GetComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::None);
    rb->SetUseGravity(true);
    rb->SetVelocity({i % 2 ? 8.0f : -8.0f, 8, 8});
    rb->SetAngularVelocity({float(i % 7), float(i % 5), float(i % 3)});
    piece->GetComponent<Collider>()->SetEnabled(colliders);
  }
}
