// Scene components of which the game reaches one through a static Instance(): the last one
// created wins (LastCreated) or the first one keeps the place (FirstCreated); a destroyed one
// is never handed out.
#pragma once

#include "platform/scene.h"

/// `Base` is Behaviour<T>, or DerivedBehaviour<T, B> for a class seen through a base B.
template <class T, class Base = Behaviour<T>>
class LastCreated : public Base {
 public:
  static T* Instance() { return static_cast<T*>(instance_); }

 protected:
  // Kept as the base: the object is not yet a T while this constructor runs.
  LastCreated() { instance_ = this; }
  LastCreated(const LastCreated& other) : Base(other) { instance_ = this; }
  ~LastCreated() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline LastCreated* instance_ = nullptr;
};

template <class T>
class FirstCreated : public Behaviour<T> {
 public:
  static T* Instance() { return static_cast<T*>(instance_); }

 protected:
  FirstCreated() = default;
  FirstCreated(const FirstCreated& other) : Behaviour<T>(other) {}
  ~FirstCreated() override {
    if (instance_ == this) instance_ = nullptr;
  }
  /// Makes this the instance when there is none yet; false when another one holds the place.
  bool Claim() {
    if (!instance_) instance_ = this;
    return instance_ == this;
  }

 private:
  static inline FirstCreated* instance_ = nullptr;
};
