// One part of a figure: a brick (a trigger the ball breaks the figure through) or a wall (solid:
// it stops the ball, or ends the run).
#pragma once

#include <memory>
#include <optional>

#include "platform/physics.h"
#include "platform/render.h"
#include "platform/run_owned.h"
#include "platform/scene.h"

class RoadBall;
class RoadBallMover;

class Ox_FigurePart : public Behaviour<Ox_FigurePart> {
 public:
  bool IsWall() const { return m_wall; }
  /// Colours this part's own copy of its material.
  void SetColor(const Color& c);
  /// Makes the part a solid wall drawn with the one wall material of the run.
  void SetWall(const Color& col);

  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

  /// The ink-mark hook: where a mark would go for `other` touching `parent`, or nothing. It
  /// makes no mark: marks exist only where templates place them.
  static std::optional<Vec3> BornInq(GameObject* other, Transform* parent, RoadBallMover* bm,
                                     RoadBall* b, const Vec3& rotation, bool forceCreate);

 private:
  // Belongs to the run's renderer.
  struct WallMaterial {
    std::shared_ptr<Material> material;
  };

  bool m_wall = false;
};

/// Marks brick objects; no data, no behaviour.
class Ox_Brick : public Behaviour<Ox_Brick> {};
