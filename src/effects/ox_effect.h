// Ox_Effect: the base of every timed effect. It knows its duration, whether the effect queued
// behind it may play alongside it, and the object it acts on; an effect runner (Ox_EffectProc)
// starts it, updates it once a frame and drops it when its time is up.
#pragma once

#include <string>

#include "platform/scene.h"

class Ox_Effect {
 public:
  /// A blocking effect lasting `fxTime` seconds of game time.
  explicit Ox_Effect(float fxTime) : Ox_Effect(fxTime, false) {}
  /// `_next` true: the effect queued behind this one plays while this one does.
  Ox_Effect(float fxTime, bool _next);
  virtual ~Ox_Effect() = default;
  Ox_Effect(const Ox_Effect&) = delete;
  Ox_Effect& operator=(const Ox_Effect&) = delete;

  /// Called by the runner once a frame from the frame the effect starts up to and including the
  /// frame in which it ends (then GetCoeff() is exactly 1 and IsEnd() true).
  virtual void Update() {}
  /// Called once when the effect starts, just before its first Update.
  virtual void onStart() {}

  bool isStarted() const { return start; }
  /// Marks the effect started at the current game time and calls onStart.
  void Start();
  /// Seconds of game time since the start; 0 before it.
  float GetLifeTime() const;
  /// True once the effect's time is up (never before it started, unless its duration is -1).
  bool IsEnd() const;
  bool IsNext() const { return next; }
  /// Sine ease-out weight of this frame: 0 at the start, exactly 1 at the end. 0 before the
  /// start and for a duration of -1.
  float GetCoeff() const;

  /// The object acted on. The runner overwrites it with its own object in AddEffect.
  void SetTargetObj(GameObject* go);
  /// The target, or its direct child named by SetTargetObjName (null while no child has that
  /// name). Null once the object is destroyed. Cost: a walk over the children until one is found.
  GameObject* GetTargetObj();
  void SetTargetObjName(std::string name);
  const std::string& GetTargetObjName() const { return targetObjName; }

  /// A label for debugging; the runner never reads it.
  std::string fxName = "fx";

 private:
  bool start = false;
  bool next = false;
  float timeStart = 0;
  float effectTime = -1;
  std::string targetObjName;
  Ref<GameObject> target;
  Ref<GameObject> subTarget;
};
