/*
 * Lets renderers share a material until one needs its own: material() clones it on the first call
 * and returns that clone until SetSharedMaterial replaces it. A copied renderer starts out sharing
 * again.
 */
#include <memory>

#include "platform/render.h"

Renderer::Renderer(ShaderKind defaultShader)
    : defaultShader_(defaultShader), material_(Material::Default(defaultShader)) {}

Renderer::Renderer(const Renderer& other)
    : Component(other),
      defaultShader_(other.defaultShader_),
      material_(other.material_),
      ownsMaterial_(false) {}

void Renderer::SetSharedMaterial(MaterialRef material) {
  material_ = material ? std::move(material) : Material::Default(defaultShader_);
  ownsMaterial_ = false;
}

Material& Renderer::material() {
  if (!ownsMaterial_) {
    material_ = std::make_shared<Material>(*material_);
    ownsMaterial_ = true;
  }
  return *material_;
}
