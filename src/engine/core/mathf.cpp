#include "platform/mathf.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kPi = 3.14159265358979323846;
// pi/2 in two parts: the first has 33 bits, so n * kHalfPiHi is exact for any n a float
// argument gives.
constexpr double kHalfPiHi = 1.57079632673412561417e+00;
constexpr double kHalfPiLo = 6.07710050650619224932e-11;
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// sin and cos of |r| <= pi/4: their series, far past float's precision.
double SinSeries(double r) {
  const double r2 = r * r;
  // Horner from the highest term: r (1 - r2/3! (1 - r2/(4*5) (1 - r2/(6*7) (...))))
  double t = 1.0;
  for (int k = 15; k >= 3; k -= 2) t = 1.0 - r2 / (static_cast<double>(k) * (k - 1)) * t;
  return r * t;
}

double CosSeries(double r) {
  const double r2 = r * r;
  double t = 1.0;
  for (int k = 16; k >= 2; k -= 2) t = 1.0 - r2 / (static_cast<double>(k) * (k - 1)) * t;
  return t;
}

// x = n * pi/2 + r with |r| <= pi/4 (more for huge x, where float has no fraction left).
double Reduce(double x, int& quadrant) {
  const double n = std::floor(x * (2.0 / kPi) + 0.5);
  quadrant = static_cast<int>(std::fmod(n, 4.0));
  if (quadrant < 0) quadrant += 4;
  return (x - n * kHalfPiHi) - n * kHalfPiLo;
}

double SinD(double x) {
  if (!std::isfinite(x)) return kNaN;
  int q = 0;
  const double r = Reduce(x, q);
  switch (q) {
    case 0:
      return SinSeries(r);
    case 1:
      return CosSeries(r);
    case 2:
      return -SinSeries(r);
    default:
      return -CosSeries(r);
  }
}

double CosD(double x) {
  if (!std::isfinite(x)) return kNaN;
  int q = 0;
  const double r = Reduce(x, q);
  switch (q) {
    case 0:
      return CosSeries(r);
    case 1:
      return -SinSeries(r);
    case 2:
      return -CosSeries(r);
    default:
      return SinSeries(r);
  }
}

double AtanD(double x) {
  if (std::isnan(x)) return x;
  const bool negative = x < 0;
  double a = std::fabs(x);
  const bool inverted = a > 1;
  if (inverted) a = 1 / a;
  // Twice halved: atan(a) = 2 atan(a / (1 + sqrt(1 + a^2))), down to |a| <= tan(pi/16).
  for (int i = 0; i < 2; ++i) a = a / (1 + std::sqrt(1 + a * a));
  const double a2 = a * a;
  double t = 0;
  for (int k = 25; k >= 3; k -= 2) t = 1.0 / k - a2 * t;
  double r = 4 * (a - a * a2 * t);
  if (inverted) r = kHalfPi - r;
  return negative ? -r : r;
}

double Atan2D(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return kNaN;
  if (x == 0) {
    if (y == 0) return std::signbit(x) ? std::copysign(kPi, y) : y;
    return y > 0 ? kHalfPi : -kHalfPi;
  }
  const double a = AtanD(y / x);
  if (x > 0) return a;
  return std::signbit(y) ? a - kPi : a + kPi;
}

double ExpD(double x) {
  if (std::isnan(x)) return x;
  if (x > 709) return std::numeric_limits<double>::infinity();
  if (x < -745) return 0;
  const double n = std::floor(x * (1 / kLn2Hi) + 0.5);
  const double r = (x - n * kLn2Hi) - n * kLn2Lo;
  double t = 1.0;
  for (int k = 14; k >= 1; --k) t = 1.0 + r / k * t;
  return std::ldexp(t, static_cast<int>(n));
}

double LogD(double x) {
  if (std::isnan(x) || x < 0) return kNaN;
  if (x == 0) return -std::numeric_limits<double>::infinity();
  if (std::isinf(x)) return x;
  int e = 0;
  double m = std::frexp(x, &e);  // [0.5, 1)
  if (m < 0.70710678118654752440) {
    m *= 2;
    --e;
  }
  // log m = 2 atanh s with s = (m - 1) / (m + 1), |s| <= 0.172.
  const double s = (m - 1) / (m + 1);
  const double s2 = s * s;
  double t = 0;
  for (int k = 23; k >= 1; k -= 2) t = 1.0 / k + s2 * t;
  return e * kLn2Hi + (2 * s * t + e * kLn2Lo);
}

double PowD(double x, double y) {
  if (y == 0) return 1;
  if (std::isnan(x) || std::isnan(y)) return kNaN;
  if (x == 0) return y > 0 ? 0 : std::numeric_limits<double>::infinity();
  if (x > 0) return ExpD(y * LogD(x));
  if (std::floor(y) != y) return kNaN;
  const double p = ExpD(y * LogD(-x));
  return std::fmod(std::fabs(y), 2.0) == 1 ? -p : p;
}

float F(double v) {
  return static_cast<float>(v);
}

}  // namespace

namespace Mathf {

float Sin(float x) {
  return F(SinD(x));
}
float Cos(float x) {
  return F(CosD(x));
}
float Tan(float x) {
  return F(SinD(x) / CosD(x));
}
float Asin(float x) {
  if (!(std::fabs(x) <= 1)) return F(kNaN);
  const double d = x;
  return F(Atan2D(d, std::sqrt((1 - d) * (1 + d))));
}
float Acos(float x) {
  if (!(std::fabs(x) <= 1)) return F(kNaN);
  const double d = x;
  return F(Atan2D(std::sqrt((1 - d) * (1 + d)), d));
}
float Atan(float x) {
  return F(AtanD(x));
}
float Atan2(float y, float x) {
  return F(Atan2D(y, x));
}
float Exp(float x) {
  return F(ExpD(x));
}
float Log(float x) {
  return F(LogD(x));
}
float Pow(float x, float y) {
  return F(PowD(x, y));
}

}  // namespace Mathf

// The same functions for Bullet, which is built to call these in place of the C library's
// (see engine/physics/bullet_libm.h).
extern "C" {
float ringfall_sinf(float x) {
  return Mathf::Sin(x);
}
float ringfall_cosf(float x) {
  return Mathf::Cos(x);
}
float ringfall_tanf(float x) {
  return Mathf::Tan(x);
}
float ringfall_asinf(float x) {
  return Mathf::Asin(x);
}
float ringfall_acosf(float x) {
  return Mathf::Acos(x);
}
float ringfall_atanf(float x) {
  return Mathf::Atan(x);
}
float ringfall_atan2f(float y, float x) {
  return Mathf::Atan2(y, x);
}
float ringfall_expf(float x) {
  return Mathf::Exp(x);
}
float ringfall_logf(float x) {
  return Mathf::Log(x);
}
float ringfall_powf(float x, float y) {
  return Mathf::Pow(x, y);
}
}
