/*
 * Gives each material its colours by property name: PropertyIndex turns a name into a slot of
 * colors_, using the name list of the material's shader kind, and the getter and setter both go
 * through it. A name the shader lacks is logged and asserted; with asserts compiled out, the read
 * yields black and the write does nothing. Default hands out one shared material per shader kind.
 */
#include <cassert>
#include <span>
#include <string>

#include "platform/log.h"
#include "platform/render.h"

namespace {

// Colour properties of each shader kind, by slot.
constexpr std::string_view kMainColor[] = {"_Color"};
constexpr std::string_view kGradientColors[] = {"_Color0", "_Color1"};

// Gradient has its own two names; the other kinds share the single "_Color". A name's position in
// its list is its slot, so "_Color1" of a gradient is slot 1.
std::span<const std::string_view> PropertiesOf(ShaderKind shader) {
  if (shader == ShaderKind::Gradient) return kGradientColors;
  return kMainColor;
}

const char* ShaderName(ShaderKind shader) {
  switch (shader) {
    case ShaderKind::Lit:
      return "lit";
    case ShaderKind::Unlit:
      return "unlit";
    case ShaderKind::Gradient:
      return "gradient";
    case ShaderKind::Particle:
      return "particle";
    case ShaderKind::UI:
      return "ui";
  }
  return "?";
}

}  // namespace

Material::Material(ShaderKind shader, std::string name) : shader_(shader), name_(std::move(name)) {}

const MaterialRef& Material::Default(ShaderKind shader) {
  // Built on the first call and kept for the process. The entries must stand in the order of the
  // ShaderKind values, because the cast below uses the kind as the index. Callers share these
  // objects, so a change made to one shows wherever it is used.
  static const MaterialRef defaults[] = {
      std::make_shared<Material>(ShaderKind::Lit, "default_lit"),
      std::make_shared<Material>(ShaderKind::Unlit, "default_unlit"),
      std::make_shared<Material>(ShaderKind::Gradient, "default_gradient"),
      std::make_shared<Material>(ShaderKind::Particle, "default_particle"),
      std::make_shared<Material>(ShaderKind::UI, "default_ui"),
  };
  return defaults[static_cast<int>(shader)];
}

int Material::PropertyIndex(std::string_view property) const {
  auto names = PropertiesOf(shader_);
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == property) return static_cast<int>(i);
  return -1;
}

bool Material::HasColor(std::string_view property) const {
  return PropertyIndex(property) >= 0;
}

Color Material::GetColor(std::string_view property) const {
  int i = PropertyIndex(property);
  if (i < 0) {
    LogError("RENDER", "material '" + name_ + "' (" + ShaderName(shader_) +
                           ") has no colour property " + std::string(property));
    assert(false && "read a colour property the material's shader does not have");
    return Color::Black();
  }
  return colors_[i];
}

void Material::SetColor(std::string_view property, const Color& color) {
  int i = PropertyIndex(property);
  if (i < 0) {
    LogError("RENDER", "material '" + name_ + "' (" + ShaderName(shader_) +
                           ") has no colour property " + std::string(property) + "; not set");
    assert(false && "set a colour property the material's shader does not have");
    return;
  }
  colors_[i] = color;
}

Sprite Sprite::Create(Texture texture, Rect rect, Vec2 pivot) {
  Sprite s;
  s.texture = std::move(texture);
  s.rect = rect;
  s.pivot = pivot;
  return s;
}
