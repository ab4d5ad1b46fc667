// Helpers for how components are copied by Instantiate: a copy takes over the configured
// fields, never what is running (a sound, live particles, trail points).
#pragma once

#include <memory>

#include "platform/scene.h"

/// Behaviour<T> for components that derive from a shared engine base (Renderer, Selectable).
template <class T, class Base>
class DerivedBehaviour : public Base {
 public:
  using Base::Base;
  using KindBase = Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
  const ComponentKind* componentKind() const override { return KindOf<T>(); }
};

/// Run-time state of a component that its copies do not take over: a copy starts from T{}.
template <class T>
struct NotCopied {
  T value{};
  NotCopied() = default;
  NotCopied(const NotCopied&) {}
  NotCopied& operator=(const NotCopied&) { return *this; }
};
