// The game's own elementary functions: within an ulp of the C library's over the ranges play
// uses, and the edge values a caller may hand them.
#include "platform/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

namespace {

int64_t UlpsApart(float a, float b) {
  if (a == b) return 0;
  int32_t x, y;
  std::memcpy(&x, &a, 4);
  std::memcpy(&y, &b, 4);
  if ((x < 0) != (y < 0)) return INT32_MAX;
  return std::llabs(static_cast<int64_t>(x) - y);
}

TEST(Mathf, WithinAnUlpOfTheCLibrary) {
  // To fit float(float), atan2 fixes its second argument at -0.37 and pow its exponent at 0.0166.
  const struct {
    const char* name;
    std::function<float(float)> ours, theirs;
    float from, to, step;
  } cases[] = {
      {"sin", Mathf::Sin, [](float x) { return std::sin(x); }, -2000, 2000, 0.0137f},
      {"cos", Mathf::Cos, [](float x) { return std::cos(x); }, -2000, 2000, 0.0137f},
      {"tan", Mathf::Tan, [](float x) { return std::tan(x); }, -1.5f, 1.5f, 0.0013f},
      {"asin", Mathf::Asin, [](float x) { return std::asin(x); }, -1, 1, 0.0001f},
      {"acos", Mathf::Acos, [](float x) { return std::acos(x); }, -1, 1, 0.0001f},
      {"atan", Mathf::Atan, [](float x) { return std::atan(x); }, -300, 300, 0.0071f},
      {"atan2", [](float x) { return Mathf::Atan2(x, -0.37f); },
       [](float x) { return std::atan2(x, -0.37f); }, -50, 50, 0.0031f},
      {"exp", Mathf::Exp, [](float x) { return std::exp(x); }, -80, 80, 0.0013f},
      {"log", Mathf::Log, [](float x) { return std::log(x); }, 0.001f, 5000, 0.037f},
      {"pow", [](float x) { return Mathf::Pow(x, 0.0166f); },
       [](float x) { return std::pow(x, 0.0166f); }, 0.001f, 5000, 0.037f},
  };
  for (const auto& c : cases) {
    int64_t worst = 0;
    float at = 0;
    // Each step must stay well above the float spacing at the ends of its range, or x would stop
    // growing and the loop never end. Near 2000 floats lie about 0.00012 apart, far below 0.0137.
    for (float x = c.from; x <= c.to; x += c.step) {
      const int64_t d = UlpsApart(c.ours(x), c.theirs(x));
      if (d > worst) worst = d, at = x;
    }
    EXPECT_LE(worst, 1) << c.name << " at " << at;
  }
}

TEST(Mathf, EdgeValues) {
  const float inf = INFINITY;
  EXPECT_EQ(Mathf::Sin(0), 0.0f);
  EXPECT_EQ(Mathf::Cos(0), 1.0f);
  EXPECT_TRUE(std::isnan(Mathf::Sin(inf)));
  EXPECT_TRUE(std::isnan(Mathf::Asin(1.5f)));
  EXPECT_TRUE(std::isnan(Mathf::Log(-1)));
  EXPECT_EQ(Mathf::Log(0), -inf);
  // The true value, about 1e-87, is below the smallest float and becomes zero; exp(200) is past
  // the largest and becomes infinity.
  EXPECT_EQ(Mathf::Exp(-200), 0.0f);
  EXPECT_EQ(Mathf::Exp(200), inf);
  EXPECT_EQ(Mathf::Pow(0.9f, 0), 1.0f);
  EXPECT_EQ(Mathf::Pow(-2, 3), -8.0f);
  EXPECT_FLOAT_EQ(Mathf::Atan2(1, 0), 1.5707964f);
  EXPECT_FLOAT_EQ(Mathf::Atan2(0, -1), 3.1415927f);
  // The sign of a zero y picks the side of the negative x axis: -0.0f gives -pi where 0 gives +pi.
  EXPECT_FLOAT_EQ(Mathf::Atan2(-0.0f, -1), -3.1415927f);
  EXPECT_FLOAT_EQ(Mathf::Atan2(-1, -1), -2.3561945f);
}

}  // namespace
