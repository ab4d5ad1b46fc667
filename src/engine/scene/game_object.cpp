/*
 * Keeps each object's place in the tree and its activity, and forwards the free functions to the
 * current engine's SceneCore. An object is active in the hierarchy when its own flag and its
 * parent's state both say so; RefreshActive works this out from the top down and fires the
 * component hooks on a change. Parents own their children through unique_ptr, so moving an object
 * means moving that pointer.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/scene/scene_core.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace {
SceneCore& Scene() {
  return engine::Engine::Current()->scene();
}
}  // namespace

GameObject::GameObject(std::string name, bool isTemplate)
    : isTemplate_(isTemplate), name_(std::move(name)) {}

GameObject::~GameObject() = default;

// On an inactive object or a template the component is only stored; RefreshActive wakes it when
// the object first becomes active. Both flags are tested again after Awake, which may have changed
// them.
void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  if (isTemplate_ || !activeInHierarchy_) return;
  raw->awoken_ = true;
  raw->Awake();
  if (raw->enabled_ && activeInHierarchy_) {
    raw->OnEnable();
    Scene().Activated(raw);
  }
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  // A template only records the flag, which the two-argument Instantiate passes on to the copy.
  if (isTemplate_) return;
  RefreshActive(parent_ && parent_->activeInHierarchy_);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !isTemplate_;
  // No change here means none below, as children depend on this result and their own flags.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Components may change the tree from their hooks: walk by index and stop if undone.
  if (now) {
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
      Component* c = components_[i].get();
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (c->enabled_ && activeInHierarchy_) {
        c->OnEnable();
        Scene().Activated(c);
      }
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->enabled_ && c->awoken_) {
        c->OnDisable();
        Scene().Deactivated(c);
      }
    }
  }
  // Passes the member, not `now`: a hook above may have switched the object off again.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
  if (!parent) parent = isTemplate_ ? Scene().templateRoot() : Scene().root();
  if (parent == parent_ || !parent_) return;
  // Refused in every build: either move would cut the object out of its tree.
  if (parent->isTemplate_ != isTemplate_) {
    LogError("SCENE", "SetParent: '" + name_ + "' stays where it is: scene objects and templates " +
                          "do not mix (Instantiate copies a template into the scene)");
    return;
  }
  for (const GameObject* above = parent; above; above = above->parent_) {
    if (above == this) {
      LogError("SCENE", "SetParent: '" + name_ + "' stays where it is: it cannot go under '" +
                            parent->name_ + "', which is itself or one of its children");
      return;
    }
  }
  // Read before the move, while the old parent still defines them; scale is not kept.
  const Vec3 pos = transform_.position();
  const Quat rot = transform_.rotation();
  auto& siblings = parent_->children_;
  auto it =
      std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
  // Ownership leaves the list first: erasing a filled entry would delete this object.
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = parent;
  parent->children_.push_back(std::move(self));
  // The local values are the same but the parent is not, so cached world values no longer hold.
  transform_.MarkDirty();
  if (keepWorldPose) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
  }
  RefreshActive(parent->activeInHierarchy_);
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

void RefToMissingObject() {
  LogError("SCENE",
           "Ref: the object is missing or was destroyed; test the Ref (if (ref)) "
           "before reaching through it");
  std::abort();
}

bool IsAlive(ObjectId id) {
  engine::Engine* e = engine::Engine::Current();
  // False without an engine, so an id can still be tested then.
  return e && e->scene().IsAlive(id);
}

GameObject* CreateObject(const std::string& name, GameObject* parent) {
  return Scene().CreateObject(name, parent);
}

GameObject* CreateTemplate(const std::string& name) {
  return Scene().CreateTemplate(name);
}

GameObject* Instantiate(const GameObject* templ, GameObject* parent) {
  return Scene().Instantiate(templ, parent, templ && templ->activeSelf());
}

GameObject* Instantiate(const GameObject* templ, GameObject* parent, bool active) {
  return Scene().Instantiate(templ, parent, active);
}

void Destroy(GameObject* obj, float delay) {
  if (!obj) return;
  // At frame time 10 a delay of 2 gives 12, and -3 gives 10; the object lives on until RunDestroys
  // reaches that time.
  Scene().Destroy(obj, engine::Engine::Current()->clock().frameTime() + std::max(delay, 0.0f));
}

GameObject* FindObject(const std::string& name) {
  std::vector<GameObject*> stack{Scene().root()};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy()) continue;
    if (o != Scene().root() && o->name() == name) return o;
    // Pushed last to first so that child 0 is popped first: the search goes depth first in child
    // order.
    for (size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
  }
  return nullptr;
}
