// Read first by every Bullet source and by ours that include Bullet's headers (the build's
// -include: tools/build-bullet --flags): Bullet's float functions become the game's own
// (platform/mathf.h), so physics computes the same floats on the desktop and in the browser.
// The C library's headers come first, so that their own declarations keep their names.
#pragma once

#include <math.h>
#ifdef __cplusplus
#include <cmath>
extern "C" {
#endif
float ringfall_sinf(float x);
float ringfall_cosf(float x);
float ringfall_tanf(float x);
float ringfall_asinf(float x);
float ringfall_acosf(float x);
float ringfall_atanf(float x);
float ringfall_atan2f(float y, float x);
float ringfall_expf(float x);
float ringfall_logf(float x);
float ringfall_powf(float x, float y);
#ifdef __cplusplus
}
#endif

#define sinf ringfall_sinf
#define cosf ringfall_cosf
#define tanf ringfall_tanf
#define asinf ringfall_asinf
#define acosf ringfall_acosf
#define atanf ringfall_atanf
#define atan2f ringfall_atan2f
#define expf ringfall_expf
#define logf ringfall_logf
#define powf ringfall_powf
