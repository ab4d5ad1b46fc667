// The elementary functions of play: one implementation on every build (the desktop's C library
// and the browser's differ in the last bit of sin, cos, atan2...), so a run computes the same
// floats everywhere and its replay plays back on both. Computed in double from +, -, *, / and
// sqrt alone, which every build rounds alike; within an ulp of the true value in float.
// sqrt and fmod need nothing of the kind: they are exact everywhere.
#pragma once

namespace Mathf {

float Sin(float x);
float Cos(float x);
float Tan(float x);
float Asin(float x);
float Acos(float x);
float Atan(float x);
float Atan2(float y, float x);
float Exp(float x);
float Log(float x);
float Pow(float x, float y);

}  // namespace Mathf
