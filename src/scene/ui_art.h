// The pictures of the windows, painted in code: rounded boxes and frames at the exact size of
// their widget (so corners stay round), discs, rings and the rating star. White unless said,
// so an image's colour tints them. Each shape is painted once per process and shared.
#pragma once

#include <string>
#include <vector>

#include "platform/render.h"

namespace ui_art {

/// A box `size` canvas units large with corners of `radius`; with `thickness` > 0 only its
/// outline, that wide.
Sprite RoundedBox(Vec2 size, float radius, float thickness = 0);
/// A filled circle.
Sprite Disc();
/// A circle's outline, `thickness` a fraction of the radius.
Sprite Ring(float thickness);
/// A gold five-pointed star.
Sprite Star();
/// A button's icon, white: "speaker", "buzz" (a phone shaking), "ball", "star", "coin" or "lock".
/// An unknown name is a blank picture.
Sprite Icon(const std::string& name);
/// The icons Icon paints, by name.
std::vector<std::string> IconNames();

}  // namespace ui_art
