/*
 * Checks how objects and components live in a scene: when their hooks run, when destroyed objects
 * go, what copies carry over, and how transforms follow parents. The hook tests attach Recorder
 * components, whose hooks append to the shared g_log; a test steps frames and compares the entries
 * that Take() hands out in order. Take() also empties the log, so a check covers what happened
 * since the last one, and a bare Take() throws away setup hooks that do not matter. The log is
 * cleared before each SceneTest.
 */
#include <string>
#include <vector>

#include "engine/scene/scene_core.h"
#include "platform/component_copy.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

std::vector<std::string> g_log;

// Records its hooks as "name:Hook".
class Recorder : public Behaviour<Recorder> {
 public:
  explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
  std::string tag;
  void Awake() override { g_log.push_back(tag + ":Awake"); }
  void OnEnable() override { g_log.push_back(tag + ":OnEnable"); }
  void Start() override { g_log.push_back(tag + ":Start"); }
  void Update() override { g_log.push_back(tag + ":Update"); }
  void OnDisable() override { g_log.push_back(tag + ":OnDisable"); }
  void OnDestroy() override { g_log.push_back(tag + ":OnDestroy"); }
};

// Creates another recorded object during its first update.
class Spawner : public Behaviour<Spawner> {
 public:
  bool spawned = false;
  void Update() override {
    if (spawned) return;
    spawned = true;
    CreateObject("late")->AddComponent<Recorder>("late");
  }
};

class Linked : public Behaviour<Linked> {
 public:
  Ref<GameObject> target;
  Ref<Recorder> recorder;
  // Called for a copy with the map from originals to copies. Both references must go through it,
  // so that the copied component points into its own tree and not back at the template.
  void RemapRefs(const CloneMap& map) override {
    map(target);
    map(recorder);
  }
};

// A base class of its own, as the engine's Renderer and Collider are.
class Shape : public Component {
 public:
  virtual int corners() const = 0;
};
class Round : public DerivedBehaviour<Round, Shape> {
 public:
  int corners() const override { return 0; }
};
class Square : public DerivedBehaviour<Square, Shape> {
 public:
  int corners() const override { return 4; }
};

class Stepper : public Behaviour<Stepper> {
 public:
  // The empty override is enough to put the component on the physics step list.
  void FixedUpdate() override {}
};

class SceneTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_log.clear();
  }
  std::vector<std::string> Take() { return std::exchange(g_log, {}); }
};

// Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first frame,
// runs just ahead of the first Update and does not repeat.
TEST_F(SceneTest, LifecycleRunsCreationThenFirstFrameThenUpdates) {
  CreateObject("a")->AddComponent<Recorder>("a");
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  StepFrames(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Start", "a:Update", "a:Update"}));
}

// The new object wakes at once, in the middle of the spawner's Update, but its Start and Update
// wait for the next frame, so a frame does not step objects made during it.
TEST_F(SceneTest, ObjectsCreatedDuringAFrameStartOnTheNext) {
  CreateObject("spawner")->AddComponent<Spawner>();
  StepFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
  StepFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"late:Start", "late:Update"}));
}

// A component added under an inactive parent does not even wake. Switching the parent off later
// leaves the child's own flag set; only its state in the hierarchy changes.
TEST_F(SceneTest, InactiveObjectsWaitForActivationAndStopUpdating) {
  GameObject* parent = CreateObject("parent");
  parent->SetActive(false);
  GameObject* child = CreateObject("child", parent);
  child->AddComponent<Recorder>("c");
  StepFrames(2);
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  StepFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c:Start", "c:Update"}));
  parent->SetActive(false);
  StepFrames(3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c:OnDisable"}));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(SceneTest, DelayedDestroyRemovesAtTheEndOfTheDueFrame) {
  GameObject* obj = CreateObject("doomed");
  obj->AddComponent<Recorder>("d");
  CreateObject("child", obj);
  Ref<GameObject> ref(obj);
  StepFrames(1);
  Take();
  Destroy(obj, 0.5f);
  // 0.45 s is short of the 0.5 s delay, and 0.45 + 0.1 = 0.55 s is past it.
  StepSeconds(0.45f);
  EXPECT_TRUE(ref);
  StepSeconds(0.1f);
  EXPECT_FALSE(ref);
  std::vector<std::string> log = Take();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "d:OnDisable");
  EXPECT_EQ(log.back(), "d:OnDestroy");
}

TEST_F(SceneTest, DestroyWithoutDelayStillUpdatesThisFrame) {
  GameObject* obj = CreateObject("x");
  obj->AddComponent<Recorder>("x");
  StepFrames(1);
  Take();
  Destroy(obj);
  Destroy(obj, 5.0f);  // a later second request keeps the earlier end
  StepFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"x:Update", "x:OnDisable", "x:OnDestroy"}));
}

TEST_F(SceneTest, InstantiateCopiesTreeFieldsFlagsAndInnerReferences) {
  GameObject* templ = CreateTemplate("tmpl");
  GameObject* inner = CreateObject("inner", templ);
  inner->SetActive(false);
  inner->transform()->SetLocalPosition({1, 2, 3});
  auto* rec = inner->AddComponent<Recorder>("copy");
  auto* link = templ->AddComponent<Linked>();
  link->target = inner;
  link->recorder = rec;
  EXPECT_TRUE(Take().empty()) << "templates never run hooks";

  GameObject* parent = CreateObject("parent");
  parent->transform()->SetPosition({0, -1, 0});
  GameObject* copy = Instantiate(templ, parent);
  GameObject* copiedInner = copy->FindChild("inner");
  ASSERT_NE(copiedInner, nullptr);
  EXPECT_NE(copiedInner, inner);
  EXPECT_FALSE(copiedInner->activeSelf());
  // The copy's local (1, 2, 3) is added to the parent's (0, -1, 0), giving (1, 1, 3).
  EXPECT_EQ(copiedInner->transform()->position(), Vec3(1, 1, 3));
  auto* copiedLink = copy->GetComponent<Linked>();
  // The template's fields pointed at inner and rec; in the copy they must lead to the copied pair.
  EXPECT_EQ(copiedLink->target.get(), copiedInner);
  EXPECT_EQ(copiedLink->recorder.get(), copiedInner->GetComponent<Recorder>());
  EXPECT_EQ(copiedInner->GetComponent<Recorder>()->tag, "copy");
  EXPECT_TRUE(Take().empty()) << "the inactive copy waits for activation";
  EXPECT_EQ(copy->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(copy->GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(copiedInner->GetComponentInParent<Linked>(), copiedLink);
}

TEST_F(SceneTest, ACopyMadeInactiveWakesOnlyWhenActivated) {
  GameObject* templ = CreateTemplate("tmpl");
  templ->AddComponent<Recorder>("root");
  CreateObject("child", templ)->AddComponent<Recorder>("child");
  GameObject* copy = Instantiate(templ, nullptr, false);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(templ->activeSelf()) << "the template keeps its own flag";
  StepFrames(1);
  EXPECT_TRUE(Take().empty());
  copy->SetActive(true);
  // Activation goes from the parent down, with Awake and OnEnable of one object together before
  // its child's turn.
  EXPECT_EQ(Take(), (std::vector<std::string>{"root:Awake", "root:OnEnable", "child:Awake",
                                              "child:OnEnable"}));
  Destroy(Instantiate(templ, nullptr, false));
  StepFrames(1);
  // Within one frame the Starts of both objects come before either Update.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"root:Start", "child:Start", "root:Update", "child:Update"}))
      << "a copy destroyed asleep runs no hooks at all";
}

TEST_F(SceneTest, ReferencesToDestroyedObjectsReadAsNull) {
  GameObject* a = CreateObject("a");
  Ref<Recorder> rec(a->AddComponent<Recorder>());
  Destroy(a);
  StepFrames(1);
  EXPECT_FALSE(rec);
  GameObject* b = CreateObject("b");  // may reuse a's slot
  // Checked again because a new object in the freed slot must not bring the old reference back to
  // life.
  EXPECT_FALSE(rec);
  EXPECT_TRUE(Ref<GameObject>(b));
}

// Each refused move leaves the object where it was, still stepped, and says why.
TEST_F(SceneTest, SetParentRefusesMovesThatWouldCutAnObjectOutOfItsTree) {
  GameObject* holder = CreateObject("holder");
  GameObject* mover = CreateObject("mover", holder);
  mover->AddComponent<Recorder>("m");
  GameObject* child = CreateObject("child", mover);
  GameObject* grandchild = CreateObject("grandchild", child);
  GameObject* templ = CreateTemplate("tmpl");
  GameObject* templChild = CreateObject("templChild", templ);
  struct Case {
    const char* name;
    GameObject* object;
    GameObject* parent;
    const char* why;
  };
  // A null reason marks the move that is allowed. It comes last because it takes templChild out of
  // its template, while the refused cases need their object to still have a parent.
  const Case cases[] = {
      {"under itself", mover, mover, "itself or one of its children"},
      {"under its child", mover, child, "itself or one of its children"},
      {"under its grandchild", mover, grandchild, "itself or one of its children"},
      {"into a template", mover, templ, "do not mix"},
      {"a template into the scene", templChild, holder, "do not mix"},
      {"a template to the scene root", templChild, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* before = c.object->parent();
    LogCapture log;
    c.object->SetParent(c.parent);
    if (!c.why) {
      EXPECT_TRUE(log.lines().empty());
      EXPECT_TRUE(c.object->isTemplate());
      continue;
    }
    EXPECT_EQ(log.Matching("SCENE: SetParent: '" + c.object->name() + "' stays").size(), 1u);
    EXPECT_EQ(log.Matching(c.why).size(), 1u);
    EXPECT_EQ(c.object->parent(), before);
    // The parent is asked too: a half-done move could leave the object pointing at a parent that
    // no longer lists it.
    EXPECT_NE(before->FindChild(c.object->name()), nullptr);
  }
  Take();
  StepFrames(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"m:Start", "m:Update", "m:Update"}));
  EXPECT_EQ(FindObject("grandchild"), grandchild);
}

TEST_F(SceneTest, ReachingThroughADeadReferenceStopsTheProgramInEveryBuild) {
  GameObject* doomed = CreateObject("doomed");
  Ref<GameObject> ref(doomed);
  Destroy(doomed);
  StepFrames(1);
  // EXPECT_DEATH runs the statement in a child process, so the stop does not end the test run; the
  // second argument must match what that process prints to stderr.
  EXPECT_DEATH(ref->SetName("x"), "SCENE: Ref: the object is missing or was destroyed");
  EXPECT_DEATH(Ref<GameObject>()->SetName("x"), "SCENE: Ref: the object is missing");
}

TEST_F(SceneTest, WorldTransformsFollowParents) {
  GameObject* root = CreateObject("root");
  GameObject* child = CreateObject("child", root);
  child->transform()->SetLocalPosition({1, 0, 0});
  root->transform()->SetLocalEulerAngles({0, 90, 0});
  // A quarter turn about y carries the child's offset (1, 0, 0) to (0, 0, -1).
  const Vec3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 0, 1e-5);
  EXPECT_NEAR(p.z, -1, 1e-5);
  child->transform()->SetPosition({0, 5, 0});
  EXPECT_NEAR(child->transform()->localPosition().y, 5, 1e-5);
  // The child is at z = 0, 1 short of the pivot; half a turn takes it 1 beyond, to z = 2.
  child->transform()->RotateAround({0, 5, 1}, {0, 1, 0}, 180);
  EXPECT_NEAR(child->transform()->position().z, 2, 1e-5);
  child->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform()->position().y, 5, 1e-5);
  EXPECT_EQ(child->transform()->parent(), nullptr);
}

TEST_F(SceneTest, CopiesKeepFollowingTheirParentLikeTheOriginal) {
  GameObject* templ = CreateTemplate("tmpl");
  GameObject* part = CreateObject("part", templ);
  part->transform()->SetLocalPosition({1, 0, 0});
  GameObject* figure = Instantiate(templ);
  GameObject* first = figure->child(0);
  EXPECT_NEAR(first->transform()->position().x, 1, 1e-5);
  figure->transform()->SetLocalEulerAngles({0, 90, 0});  // the first part's world is stale now
  GameObject* copy = Instantiate(first, figure);
  // The copy must use the parent's new rotation and not the outdated world position of its source,
  // which would still give x = 1 and z = 0.
  EXPECT_NEAR(copy->transform()->position().z, -1, 1e-5);
  EXPECT_NEAR(copy->transform()->eulerAngles().y, 90, 1e-3);
  figure->transform()->SetLocalPosition({0, 2, 0});
  EXPECT_NEAR(copy->transform()->position().y, 2, 1e-5);
  EXPECT_EQ(copy->transform()->position(), first->transform()->position());
  GameObject* apart = Instantiate(first);  // under another parent: placed from its own local
  EXPECT_NEAR(apart->transform()->position().x, 1, 1e-5);
  EXPECT_NEAR(apart->transform()->position().y, 0, 1e-5);
}

TEST_F(SceneTest, LookupFindsComponentsByClassAndByBaseClass) {
  GameObject* obj = CreateObject("mixed");
  auto* recorder = obj->AddComponent<Recorder>("m");
  auto* square = obj->AddComponent<Square>();
  auto* round = obj->AddComponent<Round>();
  EXPECT_EQ(obj->GetComponent<Recorder>(), recorder);
  EXPECT_EQ(obj->GetComponent<Round>(), round);
  // Asked for a base class, the lookup gives the first match in the order added, so Square before
  // Round.
  EXPECT_EQ(obj->GetComponent<Shape>(), square);
  EXPECT_EQ(obj->GetComponent<Linked>(), nullptr);
  EXPECT_EQ(obj->GetComponents<Shape>(), (std::vector<Shape*>{square, round}));
  // Each component counts under the common base, and the transform is not among them: the three
  // added above are the whole list.
  EXPECT_EQ(obj->GetComponents<Component>().size(), 3u);
  EXPECT_EQ(obj->GetComponent<Shape>()->corners(), 4);
  // A copy keeps its class: references to it find the copy.
  GameObject* templ = CreateTemplate("t");
  templ->AddComponent<Round>();
  auto* link = templ->AddComponent<Linked>();
  link->target = templ;
  EXPECT_NE(Instantiate(templ)->GetComponent<Round>(), nullptr);
}

TEST_F(SceneTest, HookListsShrinkBackInFramesWithoutPhysicsSteps) {
  SceneCore& scene = engine_->scene();
  const size_t before = scene.hookSlotCount();
  std::vector<GameObject*> made;
  for (int i = 0; i < 300; ++i) made.push_back(CreateObject("s"));
  for (GameObject* o : made) o->AddComponent<Stepper>();
  StepSeconds(0.1f);  // started, and on the physics step list
  for (GameObject* o : made) Destroy(o);
  // Frames of zero length run no physics step, so the step list must drop its 300 dead entries
  // without one. Otherwise the slot count would stay above the one noted at the start.
  for (int i = 0; i < 3; ++i) engine_->Frame(0);
  EXPECT_EQ(scene.hookSlotCount(), before);
}

TEST(EulerAngles, RoundTripThroughQuaternions) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 0, 350}, {300, 120, 15}};
  for (const Vec3& e : cases) {
    const Vec3 back = EulerFromQuat(QuatFromEuler(e));
    const Quat a = QuatFromEuler(e), b = QuatFromEuler(back);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    // Rotations are compared and not angles because x and z may come back as other angles for the
    // same turn.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
    // y comes back in the same range, so 270 does not turn into -90.
    EXPECT_NEAR(back.y, e.y, 1e-3);
  }
}

}  // namespace
