#include "services/ox_bg_color.h"

void Ox_BGColor::SetColor(const Color& c1, const Color& c2) {
  if (!m_renderer) return;
  m_renderer->material().SetColor("_Color0", c1);
  m_renderer->material().SetColor("_Color1", c2);
}
