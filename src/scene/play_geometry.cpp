/*
 * Works out heights around the finish and tests whether ball, rings and finish fit together.
 * Heights for the finish are measured from its centre, while those for a resting ball are measured
 * from the deepest broken figure. CheckPlayGeometry uses the same two height functions that shape
 * the finish's colliders, so what is checked is what gets built.
 */
#include "scene/play_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/time.h"
#include "road/road_builder.h"
#include "run/ox_ball_mover.h"

namespace {

constexpr float kLandingDepth = 0.04f;   // how far a landing ball reaches into the finish
constexpr float kRestClearance = 0.03f;  // from a resting ball down to the next figure's top

// The lowest point of a resting ball, from the centre of the deepest broken figure.
float RestLowest(const BallContent& ball) {
  return -Ox_BallMover::kStepSize + ball.offset.y - ball.radius;
}

std::string Units(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

}  // namespace

float FinishSolidTop(const SceneContent& c) {
  // With a finish height of 0.16 the first term is 0.08, and the second takes over only when the
  // ball's lowest point plus the landing depth lies above that.
  return std::max(c.stage.finishHeight / 2, c.road.offset + RestLowest(c.ball) + kLandingDepth);
}

float LastFigureUnderside(const SceneContent& c) {
  float thickest = 0;
  for (const ShapeDef& shape : c.shapes) thickest = std::max(thickest, shape.thickness);
  return c.road.offset - thickest / 2;
}

std::string CheckPlayGeometry(const SceneContent& c) {
  // The largest and smallest scale a figure can take; each test below uses whichever is stricter.
  const float large = 1 + RoadBuilder::kSizeWave, small = 1 - RoadBuilder::kSizeWave;
  const BallContent& ball = c.ball;
  const float fromAxis = std::hypot(ball.offset.x, ball.offset.z);
  float thickest = 0, thinnest = std::numeric_limits<float>::max();
  for (const ShapeDef& shape : c.shapes) {
    // With offset (0, 0.28, -1) and radius 0.2 the ball spans 0.8 to 1.2 from the axis, which must
    // fit between the enlarged inner and the shrunken outer radius.
    if (fromAxis - ball.radius < shape.innerRadius * large ||
        fromAxis + ball.radius > shape.outerRadius * small)
      return "ball.json: /offset: the ball, " + Units(fromAxis) +
             " from the axis, does not lie over the rings of " + shape.name + " at every size";
    thickest = std::max(thickest, shape.thickness);
    thinnest = std::min(thinnest, shape.thickness);
  }
  if (RestLowest(ball) < -c.road.offset + thickest * large / 2 + kRestClearance)
    return "ball.json: /offset/1: a ball at rest would reach into the figure below it";
  const float solidTop = FinishSolidTop(c);
  if (solidTop >= LastFigureUnderside(c))
    return "scene.json: /finish/height: the finish's top reaches the last figure";
  // The thinnest shape at its smallest size gives the lowest top, so the step test holds for
  // thicker figures too.
  const float lastTop = c.road.offset + thinnest * small / 2;  // over the finish's centre
  if (solidTop + ball.velocity * Time::fixedDeltaTime() >= lastTop)
    return "ball.json: /velocity: one physics step takes the ball from the last figure into the "
           "finish";
  return {};
}
