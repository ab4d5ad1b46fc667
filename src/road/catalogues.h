// The level catalogues: the shape and the palette of every level, chosen by the level number.
// Both lists wrap around: with 6 entries level 1 takes entry 1, level 6 entry 0.
#pragma once

#include <vector>

#include "platform/scene.h"
#include "road/ox_skin.h"

class ShapeMan : public Behaviour<ShapeMan> {
 public:
  ShapeMan() { _instance = this; }
  ShapeMan(const ShapeMan&) = default;
  ~ShapeMan() override {
    if (_instance == this) _instance = nullptr;
  }
  static ShapeMan* Instance() { return _instance; }

  std::vector<Ref<GameObject>> m_list;  // shape templates

  const GameObject* GetShape(int level) const;

 private:
  static inline ShapeMan* _instance = nullptr;
};

class Ox_SkinMan : public Behaviour<Ox_SkinMan> {
 public:
  Ox_SkinMan() { _instance = this; }
  Ox_SkinMan(const Ox_SkinMan&) = default;
  ~Ox_SkinMan() override {
    if (_instance == this) _instance = nullptr;
  }
  static Ox_SkinMan* Instance() { return _instance; }

  std::vector<Ox_Skin> m_list;

  /// Shared and read-only: callers never change the record.
  const Ox_Skin& GetSkin(int i) const;

 private:
  static inline Ox_SkinMan* _instance = nullptr;
};
