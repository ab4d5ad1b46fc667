// Vibro: haptic requests of three strengths, each limited to one pulse per 0.05 s of game time.
#pragma once

#include <array>

#include "platform/run_owned.h"

class Vibro {
 public:
  /// Minimum game time in seconds between two accepted requests of one strength.
  static constexpr float _interval = 0.05f;

  // A request the rate limit accepts gives one impact pulse of its strength unless muted.
  // Main thread.
  static void Light();
  static void Medium();
  static void Heavy();
  /// True: accepted requests give no pulse (the rate limit still counts them).
  static void Mute(bool mute) { state()._mute = mute; }
  /// The rate limit of slot `i` (0..8; 0, 1, 2 serve Light, Medium, Heavy): true, and the slot
  /// restarts its interval, when `_interval` has passed since its last accepted request.
  static bool IntCalc(int i);

  /// Forgets every request and the mute, as a new launch would. For tests that start a fresh
  /// engine (whose game time starts again at 0) inside one run; the game never calls it.
  static void Reset() { RunOwned<State>::Forget(); }

 private:
  struct State {
    std::array<float, 9> _time{};  // game time of the last accepted request
    bool _mute = false;
  };
  static State& state() { return RunOwned<State>::Get(); }
};
