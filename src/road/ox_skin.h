// A level palette: the seven colours of a road, its ball and its background.
#pragma once

#include "platform/types.h"

struct Ox_Skin {
  Color colBG1 = Color::Clear();
  Color colBG2 = Color::Clear();
  Color colWall = Color::Clear();
  Color colBall = Color::Clear();
  Color colObj1 = Color::Clear();
  Color colObj2 = Color::Clear();
  Color colObj3 = Color::Clear();  // kept with the palette; nothing reads it
};

/// The pole's colour: a dark shade of the road's two colours, so the ball and the white HUD
/// text never sit on their own colour.
inline Color PoleColor(const Ox_Skin& skin) {
  return Lerp(Lerp(skin.colObj1, skin.colObj2, 0.5f), Color::Black(), 0.6f);
}

template <class Fields>
void JsonFields(Fields& f, Ox_Skin& r) {
  f("colBG1", r.colBG1);
  f("colBG2", r.colBG2);
  f("colWall", r.colWall);
  f("colBall", r.colBall);
  f("colObj1", r.colObj1);
  f("colObj2", r.colObj2);
  f("colObj3", r.colObj3);
}
