#include "road/catalogues.h"

#include <cassert>

namespace {
// Level numbers start at 1, but a stored level is outside input: keep the index in range.
size_t Wrap(int i, size_t count) {
  const int n = static_cast<int>(count);
  return static_cast<size_t>(((i % n) + n) % n);
}
}  // namespace

const GameObject* ShapeMan::GetShape(int level) const {
  assert(!m_list.empty() && "ShapeMan: the scene configures no shapes");
  return m_list[Wrap(level, m_list.size())].get();
}

const Ox_Skin& Ox_SkinMan::GetSkin(int i) const {
  assert(!m_list.empty() && "Ox_SkinMan: the scene configures no palettes");
  return m_list[Wrap(i, m_list.size())];
}
