// Effects on UI widgets of their object: fading an image, counting a number up on a label.
#pragma once

#include "effects/ox_effect.h"

/// Fades the alpha of the object's UI Image from `a` to `b`, keeping its red, green and blue.
/// Without an Image it changes nothing and still takes its full time.
class FxOpacity : public Ox_Effect {
 public:
  FxOpacity(float a, float b, float fxTime, bool _next);
  void onStart() override;
  void Update() override;
  /// Sets the Image's alpha to `f`, if the object has an Image.
  void SetOpacity(float f);

 private:
  float alphaFrom;
  float alphaTo;
};

/// Counts the text of the object's UI Text label from `from` to `to` in `time` seconds, fast at
/// first and slowing at the end; never past `to`. Plays together with the effect behind it.
class FxScore : public Ox_Effect {
 public:
  FxScore(int from, int to, float time);
  void Update() override;

 private:
  int _from;
  int _to;
};
