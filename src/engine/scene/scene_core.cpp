/*
 * Owns two object trees, one for the scene and one for templates, and drives the component hooks.
 * A component is listed for Start when it first becomes active, and moves to the update lists
 * afterwards. It keeps its index in each list, so removal just writes a null, and the holes are
 * closed outside the loops that call hooks. Ids pair a slot index with a generation that changes
 * when the object goes, which makes old ids fail IsAlive. Destroy only queues; RunDestroys tears
 * objects down and frees them.
 */
#include "engine/scene/scene_core.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scheduler.h"

namespace {
engine::Scheduler& Sched() {
  return engine::Engine::Current()->scheduler();
}
}  // namespace

void SceneCore::HookList::Add(Component* c, int& slot) {
  if (slot >= 0) return;
  slot = static_cast<int>(items.size());
  items.push_back(c);
}

// Leaves a null so that other entries keep their index and a running loop stays valid. At -1 the
// call does nothing, so callers need not know which lists hold the component.
void SceneCore::HookList::Remove(int& slot) {
  if (slot < 0) return;
  items[slot] = nullptr;
  slot = -1;
  ++holes;
}

void SceneCore::HookList::Compact(int Component::*slot, bool always) {
  // Waits for at least 64 holes that make up a quarter of the list: with 64 holes a list of 256 is
  // compacted, but one of 300 waits for 75.
  if (holes == 0 || (!always && (holes < 64 || holes * 4 < items.size()))) return;
  size_t out = 0;
  for (Component* c : items) {
    if (!c) continue;
    c->*slot = static_cast<int>(out);
    items[out++] = c;
  }
  items.resize(out);
  holes = 0;
}

SceneCore::SceneCore() {
  root_.reset(new GameObject("<scene>", false));
  root_->activeInHierarchy_ = true;
  root_->id_ = Register(root_.get());
  templates_.reset(new GameObject("<templates>", true));
  templates_->id_ = Register(templates_.get());
}

SceneCore::~SceneCore() {
  Clear();
}

void SceneCore::Clear() {
  while (root_->childCount() > 0) {
    GameObject* last = root_->children_.back().get();
    TearDown(last);
    root_->children_.pop_back();
  }
}

ObjectId SceneCore::Register(GameObject* obj) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.object = obj;
  // A slot's first use gives 1, its release 2 and the next use 3, so an id from the first use no
  // longer matches. 0 is skipped on wrap, as IsAlive takes it for no object.
  if (++s.generation == 0) s.generation = 1;
  ++liveObjects_;
  return {index, s.generation};
}

void SceneCore::Unregister(GameObject* obj) {
  Slot& s = slots_[obj->id_.index];
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;
  freeSlots_.push_back(obj->id_.index);
  --liveObjects_;
}

GameObject* SceneCore::CreateObject(const std::string& name, GameObject* parent) {
  if (!parent) parent = root_.get();
  auto obj = std::unique_ptr<GameObject>(new GameObject(name, parent->isTemplate_));
  GameObject* raw = obj.get();
  raw->id_ = Register(raw);
  raw->parent_ = parent;
  parent->children_.push_back(std::move(obj));
  raw->RefreshActive(parent->activeInHierarchy_);
  return raw;
}

GameObject* SceneCore::CreateTemplate(const std::string& name) {
  return CreateObject(name, templates_.get());
}

// Copies the parent first, then its children in order, and makes scene objects even from a
// template. The map pairs each original with its copy; no activation hook runs until Instantiate
// has the whole tree.
GameObject* SceneCore::CopyTree(const GameObject* from, GameObject* parent, CloneMap& map,
                                std::vector<GameObject*>& made) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(from->name_, false));
  GameObject* raw = obj.get();
  raw->id_ = Register(raw);
  raw->parent_ = parent;
  raw->layer_ = from->layer_;
  raw->activeSelf_ = from->activeSelf_;
  raw->transform_.CopyLocal(from->transform_, parent == from->parent_);
  map.Add(from, raw);
  raw->components_.reserve(from->components_.size());
  for (auto& c : from->components_) {
    std::unique_ptr<Component> copy = c->Clone();
    copy->owner_ = raw;
    map.Add(c.get(), copy.get());
    raw->components_.push_back(std::move(copy));
  }
  made.push_back(raw);
  parent->children_.push_back(std::move(obj));
  raw->children_.reserve(from->children_.size());
  for (auto& ch : from->children_) CopyTree(ch.get(), raw, map, made);
  return raw;
}

GameObject* SceneCore::Instantiate(const GameObject* templ, GameObject* parent, bool active) {
  assert(templ && "Instantiate: no template");
  if (!templ) return nullptr;
  if (!parent) parent = root_.get();
  // The lists of one copy are kept for the next: a road copies templates thousands of times.
  // They are done with before RefreshActive, whose Awake may copy again.
  CloneMap& map = copyMap_;
  std::vector<GameObject*>& made = copyMade_;
  map.Clear();
  made.clear();
  GameObject* copy = CopyTree(templ, parent, map, made);
  copy->activeSelf_ = active;
  // References may point anywhere in the tree, so they are redirected once all copies exist and
  // before Awake can use them.
  for (GameObject* o : made)
    for (auto& c : o->components_) c->RemapRefs(map);
  copy->RefreshActive(parent->activeInHierarchy_);
  return copy;
}

void SceneCore::Destroy(GameObject* obj, double due) {
  assert(obj != root_.get() && obj != templates_.get());
  if (!obj || obj == root_.get() || obj == templates_.get() || !IsAlive(obj->id_)) return;
  // One queue entry per object: further calls can only bring the time forward. Due 5 and then 3
  // goes at 3; a later 8 changes nothing.
  if (obj->destroyDue_ == GameObject::kNever) destroys_.push_back({obj->id_, due});
  obj->destroyDue_ = std::min(obj->destroyDue_, due);
}

void SceneCore::Activated(Component* c) {
  if (c->destroyed_) return;
  // Start comes before the first update: RunStarts calls this again with started_ set, and only
  // then do the update lists take the component.
  if (!c->started_) {
    starts_.Add(c, c->startSlot_);
    return;
  }
  if (c->wantsUpdate_) updates_.Add(c, c->updateSlot_);
  if (c->wantsFixedUpdate_) fixedUpdates_.Add(c, c->fixedSlot_);
}

void SceneCore::Deactivated(Component* c) {
  starts_.Remove(c->startSlot_);
  updates_.Remove(c->updateSlot_);
  fixedUpdates_.Remove(c->fixedSlot_);
  if (c->scheduled_) Sched().StopRoutines(c);
}

void SceneCore::DropUpdate(Component* c) {
  updates_.Remove(c->updateSlot_);
}
void SceneCore::DropFixedUpdate(Component* c) {
  fixedUpdates_.Remove(c->fixedSlot_);
}

void SceneCore::RunStarts() {
  // Components that become active during this pass start next frame.
  const size_t count = starts_.items.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = starts_.items[i];
    if (!c) continue;
    starts_.Remove(c->startSlot_);
    c->started_ = true;
    c->Start();
    if (c->isActiveAndEnabled()) Activated(c);
  }
  // Erasing shifts the entries, so each is renumbered; those added during the pass stay for the
  // next one.
  std::erase(starts_.items, nullptr);
  for (size_t i = 0; i < starts_.items.size(); ++i) starts_.items[i]->startSlot_ = int(i);
  starts_.holes = 0;
}

void SceneCore::RunUpdate() {
  // Entries added by an Update lie past count and wait for the next pass. The loop goes by index
  // because adding may reallocate the vector.
  const size_t count = updates_.items.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = updates_.items[i]) c->Update();
  updates_.Compact(&Component::updateSlot_);
}

void SceneCore::RunFixedUpdate() {
  const size_t count = fixedUpdates_.items.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = fixedUpdates_.items[i]) c->FixedUpdate();
  fixedUpdates_.Compact(&Component::fixedSlot_);
}

void SceneCore::CompactHooks() {
  updates_.Compact(&Component::updateSlot_, true);
  fixedUpdates_.Compact(&Component::fixedSlot_, true);
  starts_.Compact(&Component::startSlot_, true);
}

// Gives the list itself, not a copy: Track and Untrack change it, and tracking a new kind may move
// it, so do not hold the reference across them.
const std::vector<Component*>& SceneCore::Tracked(const ComponentKind* kind) const {
  static const std::vector<Component*> none;
  for (const Registry& r : registries_)
    if (r.kind == kind) return r.members;
  return none;
}

void SceneCore::Track(const ComponentKind* kind, Component* c) {
  auto it = std::find_if(registries_.begin(), registries_.end(),
                         [&](const Registry& r) { return r.kind == kind; });
  if (it == registries_.end()) it = registries_.insert(registries_.end(), Registry{kind, {}});
  if (std::find(it->members.begin(), it->members.end(), c) == it->members.end())
    it->members.push_back(c);
}

void SceneCore::Untrack(const ComponentKind* kind, Component* c) {
  for (Registry& r : registries_)
    if (r.kind == kind) std::erase(r.members, c);
}

// Runs the object's hooks before those of its children and leaves the memory to the caller. The id
// stays valid until the end, so hooks can still resolve it.
void SceneCore::TearDown(GameObject* obj) {
  if (obj->activeInHierarchy_) {
    for (auto& c : obj->components_)
      if (c->enabled_ && c->awoken_) c->OnDisable();
    obj->activeInHierarchy_ = false;
  }
  for (auto& c : obj->components_) {
    Component* raw = c.get();
    starts_.Remove(raw->startSlot_);
    updates_.Remove(raw->updateSlot_);
    fixedUpdates_.Remove(raw->fixedSlot_);
    if (raw->awoken_ && !raw->destroyed_) raw->OnDestroy();
    // From here Activated ignores the component, so it cannot be listed again.
    raw->destroyed_ = true;
    if (raw->scheduled_) Sched().Forget(raw);
  }
  for (size_t i = 0; i < obj->children_.size(); ++i) TearDown(obj->children_[i].get());
  Unregister(obj);
}

void SceneCore::RunDestroys(double now) {
  if (destroys_.empty()) return;
  // Collected first, because hooks may call Destroy and add to destroys_; those entries wait for
  // the next call.
  std::vector<PendingDestroy> due;
  std::erase_if(destroys_, [&](const PendingDestroy& d) {
    if (!IsAlive(d.id)) return true;
    // The object's own time counts, not the entry's: a later Destroy may have brought it forward.
    if (slots_[d.id.index].object->destroyDue_ > now) return false;
    due.push_back(d);
    return true;
  });
  for (const PendingDestroy& d : due) {
    if (!IsAlive(d.id)) continue;  // went with an ancestor
    GameObject* obj = slots_[d.id.index].object;
    TearDown(obj);
    auto& siblings = obj->parent_->children_;
    // Looked up after TearDown, whose hooks may have changed the list; the erase frees the object
    // and its subtree.
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == obj; });
    siblings.erase(it);
  }
}
