// Scene components of which the first one created stays the one the game reaches through
// Instance(); later ones are turned away at their creation step.
#pragma once

#include "platform/scene.h"

template <class T>
class FirstCreated : public Behaviour<T> {
 public:
  static T* Instance() { return instance_; }

 protected:
  FirstCreated() = default;
  FirstCreated(const FirstCreated& other) : Behaviour<T>(other) {}
  ~FirstCreated() override {
    if (instance_ == this) instance_ = nullptr;
  }
  /// Makes this the instance when there is none yet; false when another one holds the place.
  bool Claim() {
    if (!instance_) instance_ = static_cast<T*>(this);
    return instance_ == this;
  }

 private:
  static inline T* instance_ = nullptr;
};
