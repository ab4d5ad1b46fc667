#include "engine/render/ui_image_geometry.h"

#include <cmath>

namespace engine::ui {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kQuarter = kPi / 2;

// Maps the unit square [-1, 1]² onto the rectangle and its texture rectangle.
struct SquareMap {
  Rect rect, uv;
  ImageVertex At(Vec2 s) const {
    const Vec2 t = (s + Vec2(1, 1)) * 0.5f;
    return {rect.min() + t * Vec2(rect.width, rect.height),
            uv.min() + t * Vec2(uv.width, uv.height)};
  }
};

// Where the ray from the centre at `angle` leaves the square.
Vec2 SquareEdge(float angle) {
  const Vec2 d(std::cos(angle), std::sin(angle));
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

void Quad(const SquareMap& map, Vec2 lo, Vec2 hi, std::vector<ImageVertex>& out) {
  const ImageVertex a = map.At(lo), b = map.At({hi.x, lo.y}), c = map.At(hi),
                    d = map.At({lo.x, hi.y});
  out.insert(out.end(), {a, b, c, a, c, d});
}

void Radial(const SquareMap& map, const Image& image, std::vector<ImageVertex>& out) {
  // Origin 0 bottom, 1 right, 2 top, 3 left; clockwise turns the angle down, as y points up.
  const float start = static_cast<float>(image.fillOrigin - 1) * kQuarter;
  const float sign = image.fillClockwise ? -1.0f : 1.0f;
  const float sweep = image.fillAmount() * 4 * kQuarter;

  std::vector<Vec2> rim{SquareEdge(start)};
  // Corners sit at odd multiples of 45 degrees; the first one met lies beyond the start.
  const float eighth = kQuarter / 2;
  const float k = std::floor((sign * start - eighth) / kQuarter) + 1;
  for (float along = k * kQuarter + eighth - sign * start; along < sweep - 1e-5f;
       along += kQuarter) {
    const float corner = start + sign * along;
    rim.push_back({std::cos(corner) > 0 ? 1.0f : -1.0f, std::sin(corner) > 0 ? 1.0f : -1.0f});
  }
  rim.push_back(SquareEdge(start + sign * sweep));

  const ImageVertex centre = map.At({0, 0});
  for (size_t i = 0; i + 1 < rim.size(); ++i)
    out.insert(out.end(), {centre, map.At(rim[i]), map.At(rim[i + 1])});
}

}  // namespace

void AppendImageTriangles(const Image& image, const Rect& rect, const Rect& uv,
                          std::vector<ImageVertex>& out) {
  const SquareMap map{rect, uv};
  if (image.type != Image::Type::Filled) return Quad(map, {-1, -1}, {1, 1}, out);
  const float amount = image.fillAmount();
  if (amount <= 0) return;
  if (image.fillMethod == Image::FillMethod::Radial360) return Radial(map, image, out);
  const float shown = 2 * amount;
  if (image.fillOrigin == 1)  // from the right
    Quad(map, {1 - shown, -1}, {1, 1}, out);
  else
    Quad(map, {-1, -1}, {-1 + shown, 1}, out);
}

}  // namespace engine::ui
