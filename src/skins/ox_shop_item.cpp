/*
 * Switches one shop button between its locked and unlocked looks. SetProgress and SetSelected set
 * the progress and frame objects, then hand the preview to ShowLocked, which changes mesh colours
 * only when the locked state changes. Saved colours are matched to meshes by position, so the
 * meshes under the button must keep their number and order between greying and restoring.
 */
#include "skins/ox_shop_item.h"

#include "platform/render.h"

namespace {
constexpr float kGreyShare = 0.7f;   // how much of a locked preview's colour gives way to grey
constexpr float kGreyLight = 0.75f;  // and how dark it gets

Color Greyed(const Color& c) {
  const float grey = Luminance(c);
  const Color flat{grey, grey, grey, c.a};
  Color out = Lerp(c, flat, kGreyShare);
  out.r *= kGreyLight;
  out.g *= kGreyLight;
  out.b *= kGreyLight;
  return out;
}
}  // namespace

void Ox_ShopItem::RemapRefs(const CloneMap& map) {
  map(m_selected);
  map(m_notSelected);
  map(m_progress);
  map(m_progressImg);
  map(m_lock);
}

void Ox_ShopItem::SetProgress(float f) {
  m_progress->SetActive(true);
  m_selected->SetActive(false);
  m_notSelected->SetActive(false);
  m_progressImg->SetFillAmount(f);
  ShowLocked(true);
}

void Ox_ShopItem::SetSelected(bool sel) {
  m_progress->SetActive(false);
  m_selected->SetActive(sel);
  m_notSelected->SetActive(!sel);
  ShowLocked(false);
}

void Ox_ShopItem::ShowLocked(bool locked) {
  if (m_lock) m_lock->SetActive(locked);
  // Without this return a repeated SetProgress would save the already greyed colours as the
  // meshes' own and darken them again.
  if (locked == m_greyed) return;
  m_greyed = locked;
  const std::vector<MeshRenderer*> meshes =
      gameObject()->GetComponentsInChildren<MeshRenderer>(true);
  if (locked) m_colours.clear();
  for (size_t i = 0; i < meshes.size(); ++i) {
    Material& material = meshes[i]->material();
    if (locked) {
      m_colours.push_back(material.color());
      material.SetColor(Greyed(material.color()));
    } else if (i < m_colours.size()) {
      material.SetColor(m_colours[i]);
    }
  }
}
