/*
 * Turns contact between the ball and one part into a result. Bricks are triggers and go through
 * OnTriggerEnter, which breaks the parent figure and counts the kill; walls are solid and go
 * through OnCollisionEnter, which bumps the figure and calls BallWall on the mover. A ball in fire
 * mode has its wall contact passed on to the trigger path, which does not look at m_wall and so
 * breaks the figure there too.
 */
#include "road/ox_figure_part.h"

#include <algorithm>
#include <cassert>

#include "platform/random.h"
#include "road/hit_flash.h"
#include "road/ink_marks.h"
#include "road/ox_figure.h"
#include "road/road_ball.h"

void Ox_FigurePart::SetColor(const Color& c) {
  if (auto* r = gameObject()->GetComponent<MeshRenderer>()) r->material().SetColor(c);
}

void Ox_FigurePart::SetWall(const Color& col) {
  m_wall = true;
  // Once the collider is solid, contacts arrive as collisions instead of trigger events.
  if (auto* collider = gameObject()->GetComponent<Collider>()) collider->SetTrigger(false);
  auto* r = gameObject()->GetComponent<MeshRenderer>();
  if (!r) return;
  // Every wall of the run shares the colour of the first one made.
  std::shared_ptr<Material>& wall = RunOwned<WallMaterial>::Get().material;
  if (!wall) {
    // Recolouring a copy leaves the brick material, which the figure's other parts share, as it
    // was.
    wall = std::make_shared<Material>(*r->sharedMaterial());
    wall->SetColor(col);
    wall->SetName("n_" + std::to_string(Random::Range(0, 1000)));
  }
  r->SetSharedMaterial(wall);
}

void Ox_FigurePart::OnTriggerEnter(Collider& other) {
  GameObject* ballObj = other.gameObject();
  auto* ball = ballObj->GetComponent<RoadBall>();
  if (ball && ball->IsKilled()) return;
  auto* mover = ballObj->GetComponent<RoadBallMover>();
  if (!mover || mover->isStopped()) {
    BornInq(ballObj, transform(), nullptr, ball, Vec3(0), false);
    return;
  }
  assert(ball && "Ox_FigurePart: the ball object carries no RoadBall");
  GameObject* parent = gameObject()->parent();
  auto* figure = parent ? parent->GetComponent<Ox_Figure>() : nullptr;
  if (!figure || !ball) return;
  // The component-wise minimum keeps the lowest y: from -0.56, a figure at -0.84 lowers it and one
  // at -0.28 does not.
  mover->LastKillPos = glm::min(mover->LastKillPos, figure->transform()->position());
  figure->_TriggerEnter(this, ballObj->transform()->position());
  ball->KillCounter += 1;
}

void Ox_FigurePart::OnCollisionEnter(const Collision& collision) {
  GameObject* ballObj = collision.gameObject;
  auto* mover = ballObj ? ballObj->GetComponent<RoadBallMover>() : nullptr;
  if (!m_wall || !mover || !mover->isMoved()) return;
  auto* ball = ballObj->GetComponent<RoadBall>();
  // A dead ball must not end the run a second time.
  if (ball && ball->IsKilled()) return;
  if (ball && ball->IsFireMode()) {
    OnTriggerEnter(*collision.collider);
    return;
  }
  GameObject* parent = gameObject()->parent();
  auto* figure = parent ? parent->GetComponent<Ox_Figure>() : nullptr;
  if (figure && figure->IsKilled()) return;
  if (figure) figure->ScaleEffect();
  HitFlash::Flash(*gameObject());
  mover->BallWall();
}

std::optional<Vec3> Ox_FigurePart::BornInq(GameObject* other, Transform* parent, RoadBallMover* bm,
                                           RoadBall* b, const Vec3& rotation, bool forceCreate) {
  if (!other || !parent) return std::nullopt;
  GameObject* inq = other->GetComponent<Inq>() ? other : nullptr;
  if (!inq) return std::nullopt;
  if (!bm) bm = other->GetComponentInParent<RoadBallMover>();
  if (!forceCreate && bm && bm->isMoved()) return std::nullopt;
  const Vec3 local = inq->transform()->localPosition();
  const float along = glm::length(parent->localPosition());
  const Transform* grand = parent->parent();
  const float scale = grand ? grand->localScale().x : 1.0f;
  const float len = glm::length(local);
  // Takes the direction of the mark's local position and stretches it to the part's distance from
  // its parent's origin, times the grandparent's x scale: local (0, 0, 2), distance 1.5 and scale
  // 1.1 give (0, 0, 1.65). A zero vector has no direction and would divide by zero, hence the
  // fallback.
  return len > 0 ? local / len * along * scale : Vec3(0);
}
