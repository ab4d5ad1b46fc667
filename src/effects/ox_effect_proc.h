// Ox_EffectProc: the per-object queue of effects. Effects play in queue order; a blocking
// effect holds back everything behind it until it ends, and when one ends the next starts in
// the same frame. Callers test HasEffects() first so that a new animation never overlaps one
// that is still playing.
#pragma once

#include <concepts>
#include <memory>
#include <utility>
#include <vector>

#include "effects/ox_effect.h"
#include "platform/scene.h"

class Ox_EffectProc : public Behaviour<Ox_EffectProc> {
 public:
  Ox_EffectProc() = default;
  /// A copy made by Instantiate starts with an empty queue: effects are running state.
  Ox_EffectProc(const Ox_EffectProc& other) : Behaviour(other) {}

  /// Appends `fx` to the queue, which owns it from now on, and points it at this runner's
  /// object (replacing any target set before). Returns the effect for the caller to look at;
  /// the pointer is valid until the effect leaves the queue. Main thread, between steps.
  template <std::derived_from<Ox_Effect> T>
  T* AddEffect(std::unique_ptr<T> fx) {
    T* added = fx.get();
    Enqueue(std::move(fx));
    return added;
  }
  /// Builds a T from `args` and queues it: `proc->AddEffect<FxScale>(1.0f, 1.2f, 0.12f, false)`.
  template <class T, class... Args>
  requires std::derived_from<T, Ox_Effect> && std::constructible_from<T, Args...> T* AddEffect(
      Args&&... args) {
    return AddEffect(std::make_unique<T>(std::forward<Args>(args)...));
  }

  /// The last effect queued, or null when the queue is empty.
  Ox_Effect* BackEffect() const;
  /// Empties the queue at once; the effects get no further update, so the object stays where
  /// their last update left it. Safe from inside an effect's own update.
  void ClearEffects();
  /// True from AddEffect until the step removes the last effect.
  bool HasEffects() const { return !listEffects.empty(); }
  /// One step of the queue at the current game time; the per-frame update does only this.
  void UpdateEffects();

  void Update() override { UpdateEffects(); }

 private:
  void Enqueue(std::unique_ptr<Ox_Effect> fx);

  std::vector<std::unique_ptr<Ox_Effect>> listEffects;
  // Effects cleared while the step runs one of them live until the step returns.
  std::vector<std::unique_ptr<Ox_Effect>> retired_;
  bool stepping_ = false;
};
