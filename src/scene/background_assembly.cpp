#include <string>

#include "platform/content_files.h"
#include "platform/render.h"
#include "scene/assembly.h"
#include "services/background_pictures.h"
#include "services/background_random.h"
#include "services/ox_bg_color.h"

namespace {

constexpr float kDistance = 60;  // in front of the camera, behind everything it looks at
constexpr float kWidth = 120;    // world units: wider than any view at that distance

}  // namespace

std::string AssembleBackground(GameObject* camera) {
  Result<Json> json = LoadContent(content::kBackgrounds);
  if (!json) return json.error;
  Result<BackgroundContent> content =
      FromJson<BackgroundContent>(*json, content::kBackgrounds.name);
  if (!content) return content.error;
  if (std::string e = CheckBackgrounds(*content); !e.empty()) return e;

  GameObject* back = CreateObject("Background", camera);
  back->transform()->SetLocalPosition({0, 0, kDistance});
  back->transform()->SetLocalScale(Vec3(kWidth));
  auto* renderer = back->AddComponent<SpriteRenderer>();
  // Before Ox_BGColor wakes: it takes its own copy of this material.
  renderer->SetSharedMaterial(std::make_shared<Material>(ShaderKind::Gradient, "background"));
  auto* pictures = back->AddComponent<BackgroundRandom>();
  pictures->sr = renderer;
  pictures->sprite = MakeBackgroundSprites(*content);
  renderer->sprite = pictures->sprite.front();
  back->AddComponent<Ox_BGColor>();
  return {};
}
