// A figure of the road: a ring of up to 10 parts around the vertical axis, built from the one
// part its shape template carries. Entering a brick breaks the whole figure.
#pragma once

#include <vector>

#include "platform/run_owned.h"
#include "platform/scene.h"
#include "platform/signal.h"

class Ox_FigurePart;

class Ox_Figure : public Behaviour<Ox_Figure> {
 public:
  /// Raised when a brick was entered and its figure broke; the run scores it.
  static Signal<>& _Broken() { return RunOwned<Announcement>::Get().broken; }

  int m_numParts = 1;  // 1 to 10, set in the template
  int roadIndex = -1;  // place on the road, from the top; set by the road builder

  bool IsKilled() const { return m_killed; }
  /// Builds the parts, all bricks, in `c1`.
  void SetColors(const Color& c1);
  /// Builds the parts in `c1`; parts whose mask entry is 1 become walls in `c2`.
  void SetMask(const std::vector<int>& mask, const Color& c1, const Color& c2);
  void SetMask(const std::vector<int>& mask);
  /// A brick was entered: the figure breaks and the run scores it.
  void _TriggerEnter(Ox_FigurePart* part, const Vec3& point);
  /// The wall bump: wider for a moment, with a sound.
  void ScaleEffect();

  const std::vector<Ref<Ox_FigurePart>>& parts() const { return m_parts; }

 private:
  struct Announcement {
    Signal<> broken;
  };
  void BuildParts(const Color& col);
  void KillMe();

  std::vector<Ref<Ox_FigurePart>> m_parts;
  Color m_c1 = Color::Clear();
  Color m_c2 = Color::Clear();
  bool m_killed = false;
};
