// Where the ball meets the road: numbers of ball.json, road.json, shapes.json and scene.json
// that must agree for a press to break figures, a rest to break none and the finish to come last.
#pragma once

#include <string>

#include "scene/scene_content.h"

/// Height of the finish's solid top over the finish's centre: a little over the lowest point of
/// a ball bouncing under the last figure, so that the bounce lands on it.
float FinishSolidTop(const SceneContent& content);
/// Height over the finish's centre of the underside of the last figure, were it of the thickest
/// shape.
float LastFigureUnderside(const SceneContent& content);
/// Why the content cannot play, naming the file and the place, or empty: the ball lies over
/// every ring at every size, rests clear of the figure below, and one physics step of its
/// descent never takes it from the last figure into the finish. Needs the running engine's step.
std::string CheckPlayGeometry(const SceneContent& content);
