// Builds the playable road of a level: a column of figures hanging down from the road's root,
// the finish below the last one and the pole through the middle. Only the top 30 figures are
// active; one more is revealed for every broken figure.
#pragma once

#include <vector>

#include "platform/scene.h"
#include "road/ox_skin.h"
#include "road/road_settings.h"

class Ox_Figure;

class RoadBuilder : public Behaviour<RoadBuilder> {
 public:
  Ref<GameObject> m_prefFinish;              // finish template
  Ref<GameObject> m_objCylinder;             // the pole, resized by every build
  Ref<GameObject> m_objCore;                 // the road's root: figures and finish are its children
  int m_selectLevel = -1;                    // >= 0: this settings record for every level
  float m_offset = 0.28f;                    // spacing between figures
  float m_rotateStep = 2.0f;                 // turn of each figure from the previous one, radians
  std::vector<RoadSettings> m_settings;      // first levels, two levels a record
  std::vector<RoadSettings> m_seetingsLoop;  // repeated for all later levels

  void Awake() override;
  void RemapRefs(const CloneMap& map) override;

  /// Clears the old road and builds the one of `iLevel`; returns its number of figures.
  int Build(int iLevel, const Ox_Skin& skin, const GameObject* shape);
  /// Activates the first inactive child of the road's root.
  void UpdateVisible();
  /// World position of the highest active figure that still has parts; the origin if none.
  Vec3 TopFigurePos() const;
  /// Destroys every child of the road's root at the end of this frame.
  void Clear();

  /// The settings record that `level` builds with (the loop list's length is set in place).
  const RoadSettings& GetSettings(int level);
  /// The size of figure `i` of `count`: a sine wave in [0.9, 1.1] that depends on `level` only.
  static float GetScale(int i, int count, int level);
  /// How far GetScale strays from 1 either way.
  static constexpr float kSizeWave = 0.1f;
  /// Fills the wall mask: entries 0..count-1 are 1 (wall) with `percFill` % chance, with at
  /// least one brick, and a second one in the upper half of the road when only one is left.
  static void FillArrayWall(std::vector<int>& list, int count, int percFill, float depth);

 private:
  /// One "road" line in the trace: the level, its figures, their parts and how many are walls.
  void TraceRoad(int level) const;
  Vec3 BuildSector(int i, int len, int fullLen, int levelNum, int fill, const Color& c1,
                   const Color& c2, const Color& cW);
  Ox_Figure* CreateFigure(const Vec3& pos, float rotate, bool active);
  void CreateFinish(const Vec3& pos, const Color& col);

  std::vector<int> m_mask;
  const GameObject* m_currShape = nullptr;
};
