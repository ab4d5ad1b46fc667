// The background gradient behind the road: its two colours follow the level palette.
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

class Ox_BGColor : public Behaviour<Ox_BGColor> {
 public:
  Ox_BGColor() { _instance = this; }
  Ox_BGColor(const Ox_BGColor&) = default;
  ~Ox_BGColor() override {
    if (_instance == this) _instance = nullptr;
  }
  static Ox_BGColor* Instance() { return _instance; }

  Ref<Renderer> m_renderer;  // draws the gradient: "_Color0" at the bottom, "_Color1" on top

  void RemapRefs(const CloneMap& map) override { map(m_renderer); }
  void SetColor(const Color& c1, const Color& c2);

 private:
  static inline Ox_BGColor* _instance = nullptr;
};
