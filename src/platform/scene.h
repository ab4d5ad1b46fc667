// The scene model: objects in a parent/child tree, their transforms and their components.
//
// [SECTION] Scene memory
// [SECTION] ObjectId and Ref: checked references to objects that may be destroyed
// [SECTION] Transform
// [SECTION] Component: lifecycle hooks, delayed calls, routines
// [SECTION] GameObject
// [SECTION] Scene operations: templates, Instantiate, Destroy, Find
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/routine.h"
#include "platform/types.h"

class GameObject;
class Component;
class Collider;
struct Collision;

// ---------------------------------------------------------------------------------------------
// [SECTION] Scene memory
// ---------------------------------------------------------------------------------------------

/// Where objects, components and their lists live: pools kept by size, so that a road's
/// thousands of them come and go without the general allocator's bookkeeping and a freed road's
/// memory serves the next one. Main thread only, like the scene.
namespace scene_memory {
/// A block of at least `bytes`, aligned for any scalar type; above 1 KiB it comes from the
/// general allocator.
void* Allocate(std::size_t bytes);
/// Takes back a block from Allocate; `bytes` is the size it was asked for.
void Free(void* block, std::size_t bytes);

template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) {}
  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "scene memory is not aligned further");
    return static_cast<T*>(Allocate(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) { Free(p, n * sizeof(T)); }
  friend bool operator==(const Allocator&, const Allocator&) { return true; }
};
}  // namespace scene_memory

/// A list kept by an object of the scene, in scene memory.
template <class T>
using SceneList = std::vector<T, scene_memory::Allocator<T>>;

// ---------------------------------------------------------------------------------------------
// [SECTION] ObjectId and Ref
// ---------------------------------------------------------------------------------------------

/// Slot index plus generation: a destroyed object's id never matches a live one again.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never live
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

/// True while the object with this id is alive in the current scene.
bool IsAlive(ObjectId id);
/// Reaching through a Ref whose object is gone: logs the fault and ends the program, in every
/// build, rather than follow a stale pointer.
[[noreturn]] void RefToMissingObject();

/// A reference to an object or component that reads as null once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target);  // defined below GameObject
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), id_(other.id_) {}

  T* get() const { return ptr_ && IsAlive(id_) ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = get();
    if (!p) RefToMissingObject();
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  /// The raw pointer even if stale; used when copies of a template are wired up.
  T* unchecked() const { return ptr_; }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  ObjectId id_;
};

// ---------------------------------------------------------------------------------------------
// [SECTION] Transform
// ---------------------------------------------------------------------------------------------

/// Position, rotation and scale relative to the parent; world values are cached and recomputed
/// only after a change above or at this node.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  /// SetPosition and SetRotation as one change.
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  /// Scale of the world matrix along each local axis (ignores shear).
  Vec3 lossyScale() const;

  /// Turns by `degrees` about `axis`, given in world space if `world`, else in local space.
  void Rotate(const Vec3& axis, float degrees, bool world = false);
  void Translate(const Vec3& delta) { SetLocalPosition(localPosition_ + delta); }
  /// Turns the object by `degrees` about the world-space line through `point` along `axis`,
  /// moving its position with the turn.
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);

  const Mat4& localToWorld() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

  /// Counts changes of the world matrix; lets backends skip objects that did not move.
  uint64_t worldVersion() const;
  /// Counts changes of the local position, rotation and scale.
  uint64_t localVersion() const { return localVersion_; }

 private:
  friend class GameObject;
  friend class SceneCore;
  void MarkDirty();
  /// Gives a fresh transform the local placement of `other`, with the matrices already made
  /// for it; `sameParent`: the two hang under one parent, so the world ones are the same too.
  void CopyLocal(const Transform& other, bool sameParent);

  void LocalChanged();
  const Mat4& localMatrix() const;
  const Mat4& worldToLocal() const;

  GameObject* owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  // Caches: a part under a turning road gets a new world matrix each step, never a new local
  // one; broken parts under it are placed through their parent's inverse.
  mutable Mat4 local_{1.0f};
  mutable Mat4 world_{1.0f};
  mutable Mat4 worldInverse_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable bool localDirty_ = true;
  mutable bool dirty_ = true;  // world_ is stale
  mutable bool inverseValid_ = false;
  mutable bool rotationValid_ = false;
  mutable uint64_t version_ = 1;
  uint64_t localVersion_ = 1;
};

// ---------------------------------------------------------------------------------------------
// [SECTION] Component
// ---------------------------------------------------------------------------------------------

/// Maps objects and components of a template to their copies while an instance is wired up.
/// Flat lists: templates are small trees and a copy must be cheap.
class CloneMap {
 public:
  void Add(const GameObject* from, GameObject* to) { objects_.push_back({from, to}); }
  void Add(const Component* from, Component* to) { components_.push_back({from, to}); }
  /// Points `ref` at the copy of its target if the target was copied; else leaves it alone.
  template <class T>
  void operator()(Ref<T>& ref) const {
    if (!ref.unchecked()) return;
    if constexpr (std::is_base_of_v<GameObject, T>) {
      for (auto& [from, to] : objects_)
        if (from == ref.unchecked()) {
          ref = Ref<T>(to);
          return;
        }
    } else {
      const Component* key = ref.unchecked();
      for (auto& [from, to] : components_)
        if (from == key) {
          // A copy has the class of its original.
          ref = Ref<T>(static_cast<T*>(to));
          return;
        }
    }
  }
  /// Forgets every pair and keeps the room, for the next copy.
  void Clear() {
    objects_.clear();
    components_.clear();
  }
  template <class T>
  void operator()(std::vector<Ref<T>>& refs) const {
    for (auto& r : refs) (*this)(r);
  }

 private:
  std::vector<std::pair<const GameObject*, GameObject*>> objects_;
  std::vector<std::pair<const Component*, Component*>> components_;
};

/// The class of a component, for lookups by class without the C++ runtime's type queries: one
/// record per class, linked to the record of the engine base it derives through.
struct ComponentKind {
  const ComponentKind* base = nullptr;
};

template <class T>
struct ComponentKindOf;

/// The record of class T. T names its base through `KindBase` (Behaviour and DerivedBehaviour
/// set it), so a lookup for a base class finds every class derived through it.
template <class T>
constexpr const ComponentKind* KindOf() {
  return &ComponentKindOf<T>::value;
}

/// Base of every behaviour on an object. Hooks that a component does not override cost nothing
/// after their first call: the scene stops calling them.
class Component {
 public:
  using KindBase = Component;

  Component() = default;
  /// Copies the configured state only; the copy starts its own lifecycle.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;
  static void* operator new(std::size_t bytes) { return scene_memory::Allocate(bytes); }
  static void operator delete(void* block, std::size_t bytes) { scene_memory::Free(block, bytes); }

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle, called by the scene on the main thread.
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update();
  virtual void FixedUpdate();
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}

  /// Copy for Instantiate; see Behaviour<T> which writes it.
  virtual std::unique_ptr<Component> Clone() const = 0;
  /// The concrete class's record; Behaviour<T> writes it.
  virtual const ComponentKind* componentKind() const = 0;
  /// True if this component is a T or derives from T. Cost: a few pointer compares.
  template <class T>
  bool Is() const {
    const ComponentKind* wanted = KindOf<T>();
    for (const ComponentKind* k = componentKind(); k; k = k->base)
      if (k == wanted) return true;
    return false;
  }
  /// This component as a T, or null.
  template <class T>
  T* As() {
    return Is<T>() ? static_cast<T*>(this) : nullptr;
  }
  template <class T>
  const T* As() const {
    return Is<T>() ? static_cast<const T*>(this) : nullptr;
  }
  /// Re-points references into the template at the instance's own objects.
  virtual void RemapRefs(const CloneMap& map) {}

  // Named delayed calls in game time, owned by this component and cancelled with it.
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  /// Runs a routine that is stopped when this component's object is destroyed or deactivated.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  ObjectId objectId() const;

 private:
  friend class GameObject;
  friend class SceneCore;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool wantsUpdate_ = true;
  bool wantsFixedUpdate_ = true;
  bool destroyed_ = false;
  bool scheduled_ = false;  // has had delayed calls or routines: the scheduler knows it
  int startSlot_ = -1;
  int updateSlot_ = -1;
  int fixedSlot_ = -1;
};

template <class T>
struct ComponentKindOf {
  static_assert(std::is_base_of_v<Component, T>);
  static constexpr ComponentKind value{KindOf<typename T::KindBase>()};
};
template <>
struct ComponentKindOf<Component> {
  static constexpr ComponentKind value{};
};

/// Base for concrete components: supplies the copy used by Instantiate and the class record.
template <class T>
class Behaviour : public Component {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
  const ComponentKind* componentKind() const override { return KindOf<T>(); }
};

// ---------------------------------------------------------------------------------------------
// [SECTION] GameObject
// ---------------------------------------------------------------------------------------------

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();
  static void* operator new(std::size_t bytes) { return scene_memory::Allocate(bytes); }
  static void operator delete(void* block, std::size_t bytes) { scene_memory::Free(block, bytes); }

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activating runs the creation step of components that never had it, and queues their first
  /// frame; deactivating stops updates, contacts and routines below this object.
  void SetActive(bool active);

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  GameObject* parent() const { return parent_; }
  /// Moves this object under `parent` (null: the scene root, or for a template the templates'
  /// root). Keeps the world pose if asked. Refused with a logged error when `parent` is this
  /// object or below it, or when one of the two is a template and the other is not.
  void SetParent(GameObject* parent, bool keepWorldPose = false);
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const { return children_[i].get(); }
  GameObject* FindChild(const std::string& name) const;
  /// True for objects of a template tree: never stepped.
  bool isTemplate() const { return isTemplate_; }
  /// True once a destroy has been asked for, until the object is removed.
  bool isDestroyPending() const { return destroyDue_ < kNever; }
  ObjectId id() const { return id_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (T* t = c->template As<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (T* t = c->template As<T>()) out.push_back(t);
    return out;
  }
  /// Depth first, this object included; inactive objects only if `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// This object first, then up to the root.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const SceneList<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class SceneCore;
  friend class Transform;
  friend class Component;
  GameObject(std::string name, bool isTemplate);
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    for (auto& c : components_)
      if (T* t = c->template As<T>()) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren(out, includeInactive);
  }

  // What walks of the tree read comes first, together; the transform's caches last.
  SceneList<std::unique_ptr<Component>> components_;
  SceneList<std::unique_ptr<GameObject>> children_;
  ObjectId id_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  int layer_ = 0;
  GameObject* parent_ = nullptr;
  static constexpr double kNever = 1e300;
  double destroyDue_ = kNever;
  std::string name_;
  Transform transform_{this};
};

template <class T>
Ref<T>::Ref(T* target) : ptr_(target) {
  if (!target) return;
  if constexpr (std::is_base_of_v<GameObject, T>)
    id_ = target->id();
  else
    id_ = target->objectId();
}

inline Transform* Component::transform() const {
  return owner_ ? owner_->transform() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Scene operations (on the current scene)
// ---------------------------------------------------------------------------------------------

/// A new empty object under `parent` (null: the scene root), active, at the parent's origin.
GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
/// A new template root: kept outside the scene, never stepped, copied by Instantiate.
GameObject* CreateTemplate(const std::string& name);
/// Deep copy of `templ` (its components' fields and its own active flags) under `parent`;
/// references inside the copied tree are re-pointed at the copies; creation steps then run.
/// Cost: one allocation per object and component of the tree.
GameObject* Instantiate(const GameObject* templ, GameObject* parent = nullptr);
/// As above, with the copy's own active flag set to `active` before anything runs: an inactive
/// copy costs no creation steps until it is activated.
GameObject* Instantiate(const GameObject* templ, GameObject* parent, bool active);
/// Removes `obj` and its subtree at the end of the frame in which `delay` seconds of game time
/// have passed (0: this frame). A second call keeps the earlier end.
void Destroy(GameObject* obj, float delay = 0);
/// First active object with this name, searched from the scene root.
GameObject* FindObject(const std::string& name);
