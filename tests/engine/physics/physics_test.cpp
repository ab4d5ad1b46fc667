// Bodies, colliders and contact entries through the engine's frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

// Records the entries its object receives.
class Hits : public Behaviour<Hits> {
 public:
  std::vector<std::string> triggers;  // the other collider's object, per trigger entry
  std::vector<Collision> collisions;
  void OnTriggerEnter(Collider& other) override { triggers.push_back(other.gameObject()->name()); }
  void OnCollisionEnter(const Collision& c) override { collisions.push_back(c); }
  size_t total() const { return triggers.size() + collisions.size(); }
};

// A thin ring part: a slab of the annulus between radius 0.45 and 1.5, 0.1 thick.
std::vector<Vec3> PartPoints(int segments = 6, float degrees = 36) {
  std::vector<Vec3> pts;
  for (int i = 0; i <= segments; ++i) {
    const float a = glm::radians(degrees * float(i) / float(segments));
    for (float r : {0.45f, 1.5f})
      for (float y : {-0.05f, 0.05f}) pts.push_back({r * std::sin(a), y, r * std::cos(a)});
  }
  return pts;
}

// Switches its own object's collider off at its first entry.
class DisableOnEntry : public Behaviour<DisableOnEntry> {
 public:
  void OnTriggerEnter(Collider&) override {
    gameObject()->GetComponent<Collider>()->SetEnabled(false);
  }
};

// Counts physics steps.
class StepCounter : public Behaviour<StepCounter> {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

// Leaves the process-wide layer settings and gravity as it found them.
class PhysicsTest : public EngineFixture {
 protected:
  static constexpr int kGhost = 20;  // a layer the game leaves unnamed

  void SetUp() override {
    EngineFixture::SetUp();
    for (int a = 0; a < Physics::kLayerCount; ++a)
      for (int b = 0; b < Physics::kLayerCount; ++b)
        ignored_[a][b] = Physics::GetIgnoreLayerCollision(a, b);
    ghostName_ = Physics::LayerToName(kGhost);
    gravity_ = Physics::gravity();
  }
  void TearDown() override {
    for (int a = 0; a < Physics::kLayerCount; ++a)
      for (int b = 0; b < Physics::kLayerCount; ++b)
        Physics::IgnoreLayerCollision(a, b, ignored_[a][b]);
    Physics::SetLayerName(kGhost, ghostName_);
    Physics::SetGravity(gravity_);
    EngineFixture::TearDown();
  }

  PhysicsWorld& world() { return engine_->physics(); }

  // A ball as the game uses it: a dynamic body without gravity, driven by its velocity.
  GameObject* Ball(const std::string& name, Vec3 at, Vec3 velocity, float radius = 0.2f) {
    GameObject* o = CreateObject(name);
    o->transform()->SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity(velocity);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    o->AddComponent<Hits>();
    return o;
  }

  // A road part as the figures hold it: every constraint set, no gravity, a trigger hull.
  GameObject* HeldPart(const std::string& name, GameObject* parent) {
    GameObject* part = CreateObject(name, parent);
    auto* rb = part->AddComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    rb->SetUseGravity(false);
    auto* hull = part->AddComponent<ConvexHullCollider>();
    hull->SetPoints(PartPoints());
    hull->SetTrigger(true);
    part->AddComponent<Hits>();
    return part;
  }

  enum class Holder { Static, Kinematic, FrozenDynamic };
  GameObject* Box(const std::string& name, Vec3 at, Vec3 size, bool trigger,
                  Holder holder = Holder::Static) {
    GameObject* o = CreateObject(name);
    o->transform()->SetPosition(at);
    if (holder == Holder::Kinematic) o->AddComponent<Rigidbody>()->SetKinematic(true);
    if (holder == Holder::FrozenDynamic)
      o->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    o->AddComponent<Hits>();
    return o;
  }

  static Hits& HitsOf(GameObject* o) { return *o->GetComponent<Hits>(); }

 private:
  bool ignored_[Physics::kLayerCount][Physics::kLayerCount];
  std::string ghostName_;
  Vec3 gravity_;
};

TEST_F(PhysicsTest, TriggerEntryOncePerEpisodeOnBothSides) {
  GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
  // Overlaps the zone, but neither of them moves: they never report each other.
  Box("shelf", {0, -0.9f, 0}, {3, 0.1f, 3}, true, Holder::Kinematic);
  GameObject* ball = Ball("ball", {0, 2, 0}, {0, -6, 0});
  StepSeconds(0.3f);  // into the zone
  ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
  StepSeconds(0.5f);  // staying inside reports nothing more
  EXPECT_EQ(HitsOf(ball).triggers, std::vector<std::string>{"zone"});
  EXPECT_EQ(HitsOf(zone).triggers, std::vector<std::string>{"ball"});

  ball->transform()->SetPosition({0, 5, 0});
  StepFrames(3);
  ball->transform()->SetPosition({0, 0.5f, 0});
  StepFrames(3);
  EXPECT_EQ(HitsOf(ball).triggers.size(), 2u);
  EXPECT_EQ(HitsOf(zone).triggers.size(), 2u);
  EXPECT_TRUE(HitsOf(ball).collisions.empty());
}

TEST_F(PhysicsTest, BallStopsOnSolidPartsWithOneCollisionEach) {
  for (Holder holder : {Holder::Static, Holder::Kinematic, Holder::FrozenDynamic}) {
    SCOPED_TRACE(int(holder));
    GameObject* wall = Box("wall", {0, 0, 0}, {2, 0.1f, 2}, false, holder);
    GameObject* ball = Ball("ball", {0, 1, 0}, {0, -6, 0});
    StepSeconds(0.5f);

    const Vec3 at = ball->transform()->position();
    EXPECT_GT(at.y, 0.05f) << "the ball went through the wall";
    ASSERT_EQ(HitsOf(ball).collisions.size(), 1u);
    ASSERT_EQ(HitsOf(wall).collisions.size(), 1u);
    const Collision& seenByBall = HitsOf(ball).collisions[0];
    EXPECT_EQ(seenByBall.collider, wall->GetComponent<Collider>());
    EXPECT_EQ(seenByBall.rigidbody, wall->GetComponent<Rigidbody>());
    EXPECT_EQ(seenByBall.gameObject, wall);
    EXPECT_NEAR(seenByBall.normal.y, 1, 1e-3);
    EXPECT_NEAR(seenByBall.relativeVelocity.y, 6, 1e-3);
    const Collision& seenByWall = HitsOf(wall).collisions[0];
    EXPECT_EQ(seenByWall.rigidbody, ball->GetComponent<Rigidbody>());
    EXPECT_EQ(seenByWall.gameObject, ball);
    EXPECT_NEAR(seenByWall.normal.y, -1, 1e-3);
    EXPECT_NEAR(seenByWall.relativeVelocity.y, -6, 1e-3);
    EXPECT_NEAR(seenByWall.point.y, 0.05f, 0.15f);
    EXPECT_TRUE(HitsOf(ball).triggers.empty());
    // Resting on it is one long episode.
    StepSeconds(0.5f);
    EXPECT_EQ(HitsOf(ball).collisions.size(), 1u);
    Destroy(wall);
    Destroy(ball);
    StepFrames(1);
  }
}

TEST_F(PhysicsTest, RestingUnderGravityIsOneEpisode) {
  for (bool hullFloor : {false, true}) {
    SCOPED_TRACE(hullFloor);
    GameObject* floor = CreateObject("floor");
    if (hullFloor)
      floor->AddComponent<ConvexHullCollider>()->SetPoints(PartPoints(6, 360));
    else
      floor->AddComponent<BoxCollider>()->SetSize({4, 0.1f, 4});
    floor->AddComponent<Hits>();
    GameObject* piece = CreateObject("piece");
    piece->transform()->SetPosition({0.05f, 0.4f, 0.3f});
    piece->AddComponent<Rigidbody>();
    piece->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    StepSeconds(3);
    EXPECT_NEAR(piece->transform()->position().y, 0.15f, 0.02f);
    EXPECT_EQ(HitsOf(floor).collisions.size(), 1u);
    Destroy(floor);
    Destroy(piece);
    StepFrames(1);
  }
}

TEST_F(PhysicsTest, TriggerBallPassesThroughWallsUntilItTurnsSolid) {
  // The ball in fire mode: its own collider is a trigger.
  GameObject* upper = Box("upper", {0, 0, 0}, {2, 0.1f, 2}, false, Holder::FrozenDynamic);
  GameObject* lower = Box("lower", {0, -1, 0}, {2, 0.1f, 2}, false, Holder::FrozenDynamic);
  GameObject* ball = Ball("ball", {0, 1, 0}, {0, -6, 0});
  ball->GetComponent<Collider>()->SetTrigger(true);
  StepSeconds(0.5f);
  EXPECT_LT(ball->transform()->position().y, -1.5f);
  EXPECT_EQ(HitsOf(ball).triggers, (std::vector<std::string>{"upper", "lower"}));
  EXPECT_EQ(HitsOf(upper).triggers, std::vector<std::string>{"ball"});
  EXPECT_TRUE(HitsOf(ball).collisions.empty());

  ball->GetComponent<Collider>()->SetTrigger(false);
  ball->GetComponent<Rigidbody>()->SetVelocity({0, 6, 0});
  StepSeconds(0.5f);
  EXPECT_LT(ball->transform()->position().y, -1.05f);  // stopped under the lower wall
  ASSERT_EQ(HitsOf(lower).collisions.size(), 1u);
  EXPECT_NEAR(HitsOf(lower).collisions[0].normal.y, 1, 1e-3);
}

TEST_F(PhysicsTest, TurningSolidWhileOverlappingIsANewCollision) {
  // Either side may turn: the ball leaving fire mode inside a wall, or a part made solid.
  for (bool ballTurns : {true, false}) {
    SCOPED_TRACE(ballTurns);
    GameObject* part = Box("part", {0, 0, 0}, {2, 0.1f, 2}, !ballTurns, Holder::FrozenDynamic);
    GameObject* ball = Ball("ball", {0, 0.1f, 0}, {0, 0, 0});
    Collider* turning = (ballTurns ? ball : part)->GetComponent<Collider>();
    turning->SetTrigger(true);
    StepFrames(3);
    ASSERT_EQ(HitsOf(ball).triggers, std::vector<std::string>{"part"});
    turning->SetTrigger(false);
    StepFrames(3);
    EXPECT_EQ(HitsOf(ball).collisions.size(), 1u);
    EXPECT_EQ(HitsOf(part).collisions.size(), 1u);
    EXPECT_EQ(HitsOf(ball).triggers.size(), 1u) << "no second trigger entry";
    Destroy(part);
    Destroy(ball);
    StepFrames(1);
  }
}

// Makes the collider that enters its own object as a trigger solid, as the finish puts a ball's
// fire out.
class SolidOnEntry : public Behaviour<SolidOnEntry> {
 public:
  void OnTriggerEnter(Collider& other) override { other.SetTrigger(false); }
};

TEST_F(PhysicsTest, TurnedSolidByItsTriggerEntryItCollidesInTheSameStep) {
  // A bounce touches the slab for one step only: the collision cannot wait for the next.
  GameObject* slab = Box("slab", {0, 0, 0}, {2, 0.1f, 2}, false, Holder::FrozenDynamic);
  slab->AddComponent<SolidOnEntry>();
  GameObject* ball = Ball("ball", {0, 0.2f, 0}, {0, 0, 0});
  ball->GetComponent<Collider>()->SetTrigger(true);
  auto* steps = ball->AddComponent<StepCounter>();
  for (int frame = 0; frame < 3 && steps->steps == 0; ++frame) StepFrames(1);
  ASSERT_EQ(steps->steps, 1);
  EXPECT_EQ(HitsOf(ball).triggers, std::vector<std::string>{"slab"});
  EXPECT_EQ(HitsOf(ball).collisions.size(), 1u);
  EXPECT_EQ(HitsOf(slab).collisions.size(), 1u);
  StepFrames(3);
  EXPECT_EQ(HitsOf(slab).collisions.size(), 1u) << "still touching: no second entry";
}

TEST_F(PhysicsTest, EntriesOfOneStepGoAsTheyWereMet) {
  // A ball reaches a wall and a zone that makes it solid in one step: in either order of the
  // two, the wall meets the ball as the trigger it was, and then as the solid it became.
  for (const bool zoneFirst : {true, false}) {
    SCOPED_TRACE(zoneFirst ? "zone made first" : "wall made first");
    EngineFixture::TearDown();
    EngineFixture::SetUp();
    GameObject* zone = nullptr;
    if (zoneFirst) zone = Box("zone", {0, 0.1f, 0}, {2, 0.1f, 2}, true);
    GameObject* wall = Box("wall", {0, 0, 0}, {2, 0.1f, 2}, false, Holder::FrozenDynamic);
    if (!zoneFirst) zone = Box("zone", {0, 0.1f, 0}, {2, 0.1f, 2}, true);
    zone->AddComponent<SolidOnEntry>();
    GameObject* ball = Ball("ball", {0, 0.2f, 0}, {0, 0, 0});
    ball->GetComponent<Collider>()->SetTrigger(true);
    auto* steps = ball->AddComponent<StepCounter>();
    for (int frame = 0; frame < 3 && steps->steps == 0; ++frame) StepFrames(1);
    ASSERT_EQ(steps->steps, 1);
    EXPECT_EQ(HitsOf(wall).triggers, std::vector<std::string>{"ball"});
    EXPECT_EQ(HitsOf(wall).collisions.size(), 1u);
  }
}

TEST_F(PhysicsTest, IgnoredLayersPassThrough) {
  Physics::SetLayerName(kGhost, "Ghost");
  const int ghost = Physics::NameToLayer("Ghost");
  ASSERT_EQ(ghost, kGhost);
  EXPECT_EQ(Physics::NameToLayer("Default"), 0);
  EXPECT_EQ(Physics::NameToLayer("nothing"), -1);
  Physics::IgnoreLayerCollision(ghost, 0);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, ghost));

  GameObject* wall = Box("wall", {0, 0, 0}, {2, 0.1f, 2}, false);
  GameObject* zone = Box("zone", {0, -1, 0}, {2, 0.1f, 2}, true);
  GameObject* ball = Ball("ball", {0, 1, 0}, {0, -6, 0});
  ball->SetLayer(ghost);
  StepSeconds(0.5f);
  EXPECT_LT(ball->transform()->position().y, -1.5f);
  EXPECT_EQ(HitsOf(ball).total() + HitsOf(wall).total() + HitsOf(zone).total(), 0u);

  // Back on a layer that meets everything: the zone is entered again on the way up.
  ball->SetLayer(0);
  ball->GetComponent<Rigidbody>()->SetVelocity({0, 6, 0});
  StepSeconds(0.2f);
  EXPECT_EQ(HitsOf(zone).triggers, std::vector<std::string>{"ball"});
}

TEST_F(PhysicsTest, PiecesOnALayerThatMeetsNothingFlyOutsideTheBroadPhase) {
  // A broken piece as the figures leave it: a trigger on a free body, flying with gravity.
  for (int layer = 0; layer < Physics::kLayerCount; ++layer)
    Physics::IgnoreLayerCollision(kGhost, layer);
  GameObject* zone = Box("zone", {0, -1, 0}, {2, 0.1f, 2}, false);
  GameObject* piece = CreateObject("piece");
  piece->SetLayer(kGhost);
  auto* rb = piece->AddComponent<Rigidbody>();
  rb->SetVelocity({0, -3, 0});
  rb->SetUseGravity(false);
  auto* sphere = piece->AddComponent<SphereCollider>();
  sphere->SetRadius(0.2f);
  sphere->SetTrigger(true);
  StepFrames(2);
  EXPECT_EQ(world().stats().bulletObjects, 1u);  // the zone
  StepSeconds(0.5f);
  EXPECT_LT(piece->transform()->position().y, -1.2f);  // flew on, through the zone
  EXPECT_EQ(HitsOf(zone).total(), 0u);

  // The matrix lets the layer meet the zone again: the piece, now inside it, enters it.
  rb->SetVelocity({0, 0, 0});
  piece->transform()->SetPosition({0, -1, 0});
  Physics::IgnoreLayerCollision(kGhost, 0, false);
  StepFrames(2);
  EXPECT_EQ(world().stats().bulletObjects, 2u);
  EXPECT_EQ(HitsOf(zone).triggers, std::vector<std::string>{"piece"});
}

TEST_F(PhysicsTest, AFlyingPieceFliesOnFromWhereTheGameOrItsParentPutsIt) {
  // Nothing reads the piece's matrix between steps: the game's placing must still be seen.
  GameObject* holder = CreateObject("holder");
  GameObject* piece = CreateObject("piece", holder);
  auto* rb = piece->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({6, 0, 0});
  piece->AddComponent<SphereCollider>()->SetTrigger(true);
  const auto at = [&] { return piece->transform()->position(); };
  const float stepX = 6 * Time::fixedDeltaTime();
  StepFrames(6);
  const float flown = at().x;
  EXPECT_GT(flown, 2 * stepX);

  piece->transform()->SetLocalPosition({0, 2, 0});  // the game places it
  EXPECT_EQ(at(), Vec3(0, 2, 0));
  StepFrames(1);
  EXPECT_LE(at().x, stepX + 1e-4f) << "on from where it was put";
  EXPECT_NEAR(at().y, 2, 1e-5f);
  StepFrames(1);
  EXPECT_NEAR(at().y, 2, 1e-5f);

  const float before = at().x;
  holder->transform()->SetPosition({0, -1, 0});  // what it hangs from moves
  StepFrames(1);
  EXPECT_NEAR(at().y, 1, 1e-5f) << "carried by its parent";
  EXPECT_LE(at().x, before + stepX + 1e-4f);
  StepFrames(1);
  EXPECT_NEAR(at().y, 1, 1e-5f);
  EXPECT_GT(at().x, before);
}

TEST_F(PhysicsTest, SwitchedOffCollidersTakeNoPart) {
  GameObject* wall = Box("wall", {0, 0, 0}, {2, 0.1f, 2}, false);
  GameObject* zone = Box("zone", {0, -1, 0}, {2, 0.1f, 2}, true);
  wall->GetComponent<Collider>()->SetEnabled(false);
  zone->SetActive(false);
  GameObject* ball = Ball("ball", {0, 1, 0}, {0, -6, 0});
  StepFrames(2);
  EXPECT_EQ(world().stats().bulletObjects, 1u);  // only the ball
  StepSeconds(0.5f);
  EXPECT_LT(ball->transform()->position().y, -1.5f);
  EXPECT_EQ(HitsOf(ball).total(), 0u);

  // Switched back on while the ball is inside: a new episode starts.
  ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
  ball->transform()->SetPosition({0, -1, 0});
  zone->SetActive(true);
  StepFrames(2);
  EXPECT_EQ(HitsOf(zone).triggers, std::vector<std::string>{"ball"});
  ball->SetActive(false);
  StepFrames(2);
  EXPECT_EQ(world().stats().bulletObjects, 1u);  // the zone
  EXPECT_EQ(world().stats().bodies, 0u);
}

TEST_F(PhysicsTest, HandlersMaySwitchCollidersOffDuringDelivery) {
  // The zone registers first, so its pair with the first ball is delivered first.
  GameObject* zone = Box("zone", {0, 0, 0}, {4, 0.1f, 2}, true);
  zone->AddComponent<DisableOnEntry>();
  GameObject* first = Ball("first", {-1, 0.5f, 0}, {0, -6, 0});
  GameObject* second = Ball("second", {1, 0.5f, 0}, {0, -6, 0});
  StepSeconds(0.3f);
  // The pair under way is still told to both sides; the other pair is dropped.
  EXPECT_EQ(HitsOf(zone).triggers, std::vector<std::string>{"first"});
  EXPECT_EQ(HitsOf(first).triggers, std::vector<std::string>{"zone"});
  EXPECT_TRUE(HitsOf(second).triggers.empty());
}

TEST_F(PhysicsTest, FrozenAxesHold) {
  GameObject* o = CreateObject("piece");
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb->SetVelocity({1, 5, 0});
  rb->SetAngularVelocity({0, 3, 0});
  o->AddComponent<BoxCollider>();
  StepSeconds(1);
  EXPECT_NEAR(o->transform()->position().x, 1, 0.03);
  EXPECT_EQ(o->transform()->position().y, 0);
  EXPECT_NEAR(glm::angle(o->transform()->rotation()), 0, 1e-5);
  EXPECT_EQ(rb->velocity().y, 0);
}

TEST_F(PhysicsTest, GravityPullsOnlyBodiesThatUseIt) {
  GameObject* falling = CreateObject("falling");
  falling->AddComponent<Rigidbody>();
  falling->AddComponent<SphereCollider>();
  GameObject* floating = CreateObject("floating");
  floating->AddComponent<Rigidbody>()->SetUseGravity(false);
  StepSeconds(1);
  EXPECT_NEAR(falling->transform()->position().y, -0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(falling->GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.05f);
  EXPECT_EQ(floating->transform()->position().y, 0);
}

TEST_F(PhysicsTest, FrozenPartTurnsWithItsRoadUntilReleased) {
  // A road part as the figures use it: held by every constraint, a trigger hull, under a root
  // that turns; breaking clears the constraints, gives it a velocity and switches it off.
  GameObject* road = CreateObject("road");
  GameObject* part = HeldPart("part", road);
  part->transform()->SetLocalPosition({1, 0, 0});
  auto* rb = part->GetComponent<Rigidbody>();
  auto* hull = part->GetComponent<ConvexHullCollider>();
  rb->SetVelocity({3, 3, 3});  // no effect while held
  // A resting ball where the turn will bring the part.
  GameObject* ball = Ball("ball", {0.9f, 0, -1.3f}, {0, 0, 0});
  StepFrames(10);
  EXPECT_EQ(HitsOf(ball).total(), 0u);
  road->transform()->SetLocalEulerAngles({0, 90, 0});
  StepFrames(2);
  EXPECT_NEAR(part->transform()->position().x, 0, 1e-5);
  EXPECT_NEAR(part->transform()->position().z, -1, 1e-5);
  EXPECT_EQ(HitsOf(part).triggers, std::vector<std::string>{"ball"});
  EXPECT_EQ(HitsOf(ball).triggers, std::vector<std::string>{"part"});

  rb->SetConstraints(RigidbodyConstraints::None);
  rb->SetVelocity({8, 8, 8});
  hull->SetEnabled(false);
  part->SetParent(nullptr, true);
  const Vec3 from = part->transform()->position();
  auto* counter = CreateObject("counter")->AddComponent<StepCounter>();
  StepSeconds(0.5f);
  const float flown = 8 * Time::fixedDeltaTime() * float(counter->steps);
  EXPECT_GT(flown, 3);
  EXPECT_NEAR(glm::distance(part->transform()->position(), from + Vec3(flown)), 0, 1e-3f);
}

TEST_F(PhysicsTest, StillPartsUnderOneTurningParentKeepTheirOwnContacts) {
  // Held parts of one figure go to Bullet together; each still is a collider of its own.
  GameObject* road = CreateObject("road");
  GameObject* figure = CreateObject("figure", road);
  std::vector<GameObject*> parts;
  for (int i = 0; i < 4; ++i) {
    GameObject* part = HeldPart("part" + std::to_string(i), figure);
    part->transform()->SetLocalEulerAngles({0, 90.0f * float(i), 0});
    parts.push_back(part);
  }
  // A small ball in the middle of part 0's slab only.
  GameObject* ball = Ball("ball", {0.31f, 0, 0.95f}, {0, 0, 0}, 0.05f);
  const auto entries = [&] {
    std::vector<size_t> n;
    for (GameObject* p : parts) n.push_back(HitsOf(p).triggers.size());
    return n;
  };
  StepFrames(3);
  EXPECT_EQ(entries(), (std::vector<size_t>{1, 0, 0, 0}));
  EXPECT_EQ(world().stats().bulletObjects, 2u);  // the ball and the figure's parts

  road->transform()->SetLocalEulerAngles({0, 90, 0});  // part 3 turns to the ball
  StepFrames(2);
  EXPECT_EQ(entries(), (std::vector<size_t>{1, 0, 0, 1}));

  parts[1]->transform()->SetLocalEulerAngles({0, 270, 0});  // moved within the figure
  StepFrames(2);
  EXPECT_EQ(entries(), (std::vector<size_t>{1, 1, 0, 1}));

  // Turned solid, it goes over to the figure's walls and meets the ball as a wall.
  parts[2]->GetComponent<Collider>()->SetTrigger(false);
  parts[2]->transform()->SetLocalEulerAngles({0, 270, 0});
  StepFrames(2);
  EXPECT_EQ(HitsOf(parts[2]).collisions.size(), 1u);
  EXPECT_EQ(world().stats().bulletObjects, 3u);
  EXPECT_EQ(HitsOf(ball).triggers, (std::vector<std::string>{"part0", "part3", "part1"}));
}

TEST_F(PhysicsTest, ChildColliderMovesWithItsBody) {
  GameObject* zone = Box("zone", {1, -1, 0}, {0.6f, 0.1f, 0.6f}, true);
  GameObject* body = CreateObject("body");
  body->AddComponent<Hits>();
  GameObject* arm = CreateObject("arm", body);
  arm->transform()->SetLocalPosition({1, 0, 0});
  auto* sphere = arm->AddComponent<SphereCollider>();
  sphere->SetRadius(0.2f);
  arm->AddComponent<Hits>();
  StepFrames(3);  // a static collider so far
  EXPECT_EQ(sphere->attachedRigidbody(), nullptr);

  // The body comes later and takes the collider over.
  auto* rb = body->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({0, -6, 0});
  EXPECT_EQ(sphere->attachedRigidbody(), rb);
  StepSeconds(0.5f);
  EXPECT_NEAR(arm->transform()->position().x, 1, 1e-5);
  EXPECT_LT(arm->transform()->position().y, -2);
  // Both the collider's object and the body's object hear of it; the zone meets the arm.
  EXPECT_EQ(HitsOf(zone).triggers, std::vector<std::string>{"arm"});
  EXPECT_EQ(HitsOf(arm).triggers, std::vector<std::string>{"zone"});
  EXPECT_EQ(HitsOf(body).triggers, std::vector<std::string>{"zone"});
}

TEST_F(PhysicsTest, CopiesOfATemplateAreIndependentAndShareTheirHull) {
  GameObject* templ = CreateTemplate("piece");
  auto* rb = templ->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({0, -1, 0});
  templ->AddComponent<ConvexHullCollider>()->SetPoints(PartPoints());
  GameObject* a = Instantiate(templ);
  GameObject* b = Instantiate(templ);
  b->transform()->SetPosition({5, 0, 0});
  a->GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
  StepSeconds(1);

  EXPECT_NEAR(a->transform()->position().x, 1, 0.03f);
  EXPECT_NEAR(a->transform()->position().y, 0, 1e-5);
  EXPECT_NEAR(b->transform()->position().y, -1, 0.03f);
  EXPECT_EQ(templ->transform()->position(), Vec3(0, 0, 0));
  EXPECT_EQ(a->GetComponent<ConvexHullCollider>()->points(),
            templ->GetComponent<ConvexHullCollider>()->points());
  EXPECT_EQ(world().stats().bodies, 2u);
  EXPECT_EQ(world().stats().hullShapes, 1u);

  Destroy(a);
  StepSeconds(0.5f);
  EXPECT_EQ(world().stats().bodies, 1u);
  EXPECT_NEAR(b->transform()->position().y, -1.5f, 0.03f);
}

TEST_F(PhysicsTest, DescendingBallMeetsEveryThinPartOfTheRoad) {
  // Figures 0.28 apart, parts 0.1 thick: at 6 units/s no part is skipped, and a ball resting
  // 0.02 above a part does not touch it.
  GameObject* road = CreateObject("road");
  std::vector<GameObject*> parts;
  for (int k = 0; k < 8; ++k) {
    GameObject* part = CreateObject("part" + std::to_string(k), road);
    part->transform()->SetLocalPosition({0, -0.28f * static_cast<float>(k), 0});
    part->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
    auto* hull = part->AddComponent<ConvexHullCollider>();
    hull->SetPoints(PartPoints(6, 360));
    hull->SetTrigger(true);
    part->AddComponent<Hits>();
    parts.push_back(part);
  }
  GameObject* ball = Ball("ball", {0, 0.05f + 0.02f + 0.2f, 1.0f}, {0, 0, 0});
  StepSeconds(0.5f);
  EXPECT_EQ(HitsOf(ball).total(), 0u);

  ball->GetComponent<Rigidbody>()->SetVelocity({0, -6, 0});
  StepSeconds(0.5f);
  for (GameObject* part : parts) EXPECT_EQ(HitsOf(part).triggers.size(), 1u) << part->name();
  EXPECT_EQ(HitsOf(ball).triggers.size(), parts.size());
}

TEST_F(PhysicsTest, OnlyOverlapCountsAsContact) {
  struct Case {
    float gap;
    size_t entries;
  };
  for (const Case& c : {Case{0.002f, 0}, Case{-0.002f, 1}}) {
    SCOPED_TRACE(c.gap);
    GameObject* zone = Box("zone", {0, 0, 0}, {1, 0.1f, 1}, true);
    GameObject* ball = Ball("ball", {0, 0.05f + 0.2f + c.gap, 0}, {0, 0, 0});
    StepFrames(6);
    EXPECT_EQ(HitsOf(zone).triggers.size(), c.entries);
    Destroy(zone);
    Destroy(ball);
    StepFrames(1);
  }
}

TEST_F(PhysicsTest, MovePositionArrivesAtTheNextStepUnlessPlacedSince) {
  GameObject* ball = Ball("ball", {0, 0, 0}, {0, 0, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  StepFrames(1);
  rb->MovePosition({0, 1, 0});
  rb->MovePosition({0, 2, 0});  // the later target wins
  EXPECT_EQ(rb->position(), Vec3(0, 0, 0));
  StepFrames(2);
  EXPECT_EQ(rb->position(), Vec3(0, 2, 0));

  // A direct placement after a queued move wins over it; a move queued after it wins again.
  rb->MovePosition({0, 3, 0});
  rb->SetPosition({0, -1, 0});
  StepFrames(2);
  EXPECT_EQ(rb->position(), Vec3(0, -1, 0));
  rb->SetPosition({0, -2, 0});
  rb->MovePosition({0, 4, 0});
  StepFrames(2);
  EXPECT_EQ(rb->position(), Vec3(0, 4, 0));
}

TEST_F(PhysicsTest, ScaleOfTheObjectScalesItsCollider) {
  GameObject* big = CreateObject("big");
  big->transform()->SetLocalScale({3, 3, 3});
  GameObject* zone = Box("zone", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, true);
  zone->SetParent(big);
  // 0.2 above the scaled box: out of reach of a radius of 0.2, within it once scaled by 3.
  GameObject* ball = Ball("ball", {0, 0.3f + 0.2f + 0.2f, 0}, {0, 0, 0});
  StepFrames(3);
  EXPECT_EQ(HitsOf(ball).total(), 0u);
  ball->SetParent(big, true);
  StepFrames(3);
  EXPECT_EQ(HitsOf(ball).triggers, std::vector<std::string>{"zone"});
}

TEST_F(PhysicsTest, BadSettingsAreLoggedAndRefused) {
  LogCapture log;
  GameObject* o = CreateObject("o");
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetMass(-1);
  EXPECT_EQ(rb->mass(), 1);
  auto* sphere = o->AddComponent<SphereCollider>();
  sphere->SetRadius(0);
  EXPECT_EQ(sphere->radius(), 0.5f);
  o->AddComponent<ConvexHullCollider>()->SetPoints(std::vector<Vec3>{});
  Physics::IgnoreLayerCollision(3, 32);
  EXPECT_EQ(log.Matching("PHYSICS").size(), 4u);
  StepFrames(3);  // the hull without points takes no part
  EXPECT_EQ(world().stats().bulletObjects, 1u);
  EXPECT_EQ(world().stats().colliders, 2u);
}

}  // namespace
