/*
 * Condenses the state of the game at one frame into a CheckPoint of plain counts and 32-bit
 * hashes, so that a run can be compared with a recorded one. The scene hash comes from a walk over
 * the whole object tree. The fold functions chain check points and text into one running hash, and
 * DescribeDifference names the first mismatch.
 */
#include "app/check_point_capture.h"

#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/random_generator.h"
#include "engine/scene/scene_core.h"
#include "platform/physics.h"
#include "playerdata/ox_stats.h"
#include "run/ox_ball.h"
#include "run/ox_game.h"

namespace app {

namespace {

// FNV-1a over the bit patterns, so -0 and 0 or two NaNs never pass for each other.
class Hash {
 public:
  Hash() = default;
  // Starting from an earlier value() carries that hash on, as if all the bytes had gone through
  // one Hash.
  explicit Hash(uint32_t start) : h_(start) {}
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 16777619u;
  }
  void Float(float f) { Bytes(&f, sizeof f); }
  void Vec(const Vec3& v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  // Compares components, not orientations: q and -q turn an object the same way but hash
  // differently.
  void Rotation(const Quat& q) {
    Float(q.x);
    Float(q.y);
    Float(q.z);
    Float(q.w);
  }
  uint32_t value() const { return h_; }

 private:
  uint32_t h_ = kRunHashStart;
};

// Parent first, then children in sibling order, inactive ones included, so reordering siblings
// that differ changes the hash.
void HashObject(const GameObject& object, Hash& hash) {
  const uint8_t active = object.activeSelf() ? 1 : 0;
  hash.Bytes(&active, 1);
  const Transform& t = *object.transform();
  hash.Vec(t.localPosition());
  hash.Rotation(t.localRotation());
  hash.Vec(t.localScale());
  if (const Rigidbody* body = object.GetComponent<Rigidbody>()) {
    hash.Vec(body->velocity());
    hash.Vec(body->angularVelocity());
  }
  // The same width on every build (size_t is not).
  const auto children = static_cast<uint32_t>(object.childCount());
  // The count keeps tree shapes apart: for otherwise identical objects, a root with two leaves
  // feeds 2, 0, 0 and a chain of three feeds 1, 1, 0.
  hash.Bytes(&children, sizeof children);
  for (uint32_t i = 0; i < children; ++i) HashObject(*object.child(i), hash);
}

}  // namespace

// Needs a current engine. Without a game the two counts are 0, and without a ball its hash stays
// at the start value.
CheckPoint CaptureCheckPoint(int frame) {
  engine::Engine& engine = *engine::Engine::Current();
  const Ox_Game* game = Ox_Game::Instance();
  CheckPoint c{.frame = frame,
               .level = Ox_Stats::Instance().level(),
               .score = Ox_Stats::Instance().scores(),
               .killed = game ? game->m_numKilled : 0,
               .bricks = game ? game->m_numBricks : 0};
  Hash ball;
  if (const Ox_Ball* b = Ox_Ball::Instance()) ball.Vec(b->gameObject()->transform()->position());
  c.ball = ball.value();
  Hash scene;
  HashObject(*engine.scene().root(), scene);
  c.scene = scene.value();
  c.random = static_cast<uint32_t>(engine.random().seed());
  return c;
}

uint32_t FoldCheckPoint(uint32_t hash, const CheckPoint& c) {
  Hash h(hash);
  // Values go in one by one at four bytes each, so struct padding never counts; changing this
  // order changes the folded hash.
  for (int32_t v : {c.frame, c.level, c.score, c.killed, c.bricks}) h.Bytes(&v, sizeof v);
  for (uint32_t v : {c.ball, c.scene, c.random}) h.Bytes(&v, sizeof v);
  return h.value();
}

// Lengths are not folded: "ab" then "c" gives the same hash as "a" then "bc", and empty text
// returns the hash unchanged.
uint32_t FoldText(uint32_t hash, std::string_view text) {
  Hash h(hash);
  h.Bytes(text.data(), text.size());
  return h.value();
}

// Returns empty text when all compared values match; the frame is not compared. Counts come first
// because they can be quoted: 120 expected and 115 found gives "the score: 115 here, 120 in the
// replay".
std::string DescribeDifference(const CheckPoint& expected, const CheckPoint& found) {
  auto figure = [](const char* what, int want, int got) {
    return std::string(what) + ": " + std::to_string(got) + " here, " + std::to_string(want) +
           " in the replay";
  };
  if (expected.level != found.level) return figure("the level", expected.level, found.level);
  if (expected.score != found.score) return figure("the score", expected.score, found.score);
  if (expected.killed != found.killed)
    return figure("the figures broken", expected.killed, found.killed);
  if (expected.bricks != found.bricks) return figure("the bricks", expected.bricks, found.bricks);
  if (expected.ball != found.ball) return "the ball is elsewhere";
  if (expected.random != found.random) return "the random generator has drawn otherwise";
  if (expected.scene != found.scene) return "the scene's objects stand otherwise";
  return {};
}

}  // namespace app
