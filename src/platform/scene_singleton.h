// Scene components of which the game reaches one through a static Instance(): the last one
// created wins (LastCreated) or the first one keeps the place (FirstCreated); a destroyed one
// is never handed out. The place belongs to the current run.
#pragma once

#include "platform/run_owned.h"
#include "platform/scene.h"

/// `Base` is Behaviour<T>, or DerivedBehaviour<T, B> for a class seen through a base B.
template <class T, class Base = Behaviour<T>>
class LastCreated : public Base {
 public:
  static T* Instance() { return static_cast<T*>(Place().instance); }

 protected:
  // Kept as the base: the object is not yet a T while this constructor runs.
  LastCreated() { Place().instance = this; }
  LastCreated(const LastCreated& other) : Base(other) { Place().instance = this; }
  ~LastCreated() override {
    if (Place().instance == this) Place().instance = nullptr;
  }

 private:
  struct Holder {
    LastCreated* instance = nullptr;
  };
  static Holder& Place() { return RunOwned<Holder>::Get(); }
};

template <class T>
class FirstCreated : public Behaviour<T> {
 public:
  static T* Instance() { return static_cast<T*>(Place().instance); }

 protected:
  FirstCreated() = default;
  FirstCreated(const FirstCreated& other) : Behaviour<T>(other) {}
  ~FirstCreated() override {
    if (Place().instance == this) Place().instance = nullptr;
  }
  /// Makes this the instance when there is none yet; false when another one holds the place.
  bool Claim() {
    if (!Place().instance) Place().instance = this;
    return Place().instance == this;
  }

 private:
  struct Holder {
    FirstCreated* instance = nullptr;
  };
  static Holder& Place() { return RunOwned<Holder>::Get(); }
};
