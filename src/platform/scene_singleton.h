// Scene components of which the game reaches one through a static Instance(): the last one
// created wins, and a destroyed one is never handed out.
#pragma once

#include "platform/scene.h"

template <class T>
class LastCreated : public Behaviour<T> {
 public:
  static T* Instance() { return instance_; }

 protected:
  LastCreated() { instance_ = static_cast<T*>(this); }
  LastCreated(const LastCreated& other) : Behaviour<T>(other) { instance_ = static_cast<T*>(this); }
  ~LastCreated() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline T* instance_ = nullptr;
};
