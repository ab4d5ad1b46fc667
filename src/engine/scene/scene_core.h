// The engine side of the scene: owns every object, hands out checked ids, and runs the
// component lifecycle (creation step, first frame, updates, destruction).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"

class SceneCore {
 public:
  SceneCore();
  ~SceneCore();

  /// Destroys every scene object now, last hooks included; the templates stay.
  void Clear();

  GameObject* root() { return root_.get(); }
  /// The parent of every template root: never stepped.
  GameObject* templateRoot() { return templates_.get(); }
  GameObject* CreateObject(const std::string& name, GameObject* parent);
  GameObject* CreateTemplate(const std::string& name);
  /// Copies `templ` under `parent` with `active` as the copy's own active flag.
  GameObject* Instantiate(const GameObject* templ, GameObject* parent, bool active);
  void Destroy(GameObject* obj, double due);
  bool IsAlive(ObjectId id) const {
    return id.index < slots_.size() && slots_[id.index].generation == id.generation &&
           id.generation != 0;
  }

  /// First frames of components that became active since the last call.
  void RunStarts();
  void RunUpdate();
  void RunFixedUpdate();
  /// Removes the objects whose destroy time has come by `now` (game time).
  void RunDestroys(double now);

  // Lifecycle transitions, called by GameObject and Component.
  void Activated(Component* c);
  void Deactivated(Component* c);
  void DropUpdate(Component* c);
  void DropFixedUpdate(Component* c);
  ObjectId Register(GameObject* obj);

  size_t liveObjectCount() const { return liveObjects_; }
  /// Entries of the hook lists, holes included: what their storage holds.
  size_t hookSlotCount() const {
    return starts_.items.size() + updates_.items.size() + fixedUpdates_.items.size();
  }

  /// Closes the holes that removals left in the hook lists; run at every frame end so that
  /// frames without updates or physics steps (a paused run) do not keep them.
  void CompactHooks();

  /// Components of one class that are enabled in the active scene, in no particular order,
  /// for lookups made every frame. The class keeps it from its OnEnable and OnDisable.
  const std::vector<Component*>& Tracked(const ComponentKind* kind) const;
  void Track(const ComponentKind* kind, Component* c);
  void Untrack(const ComponentKind* kind, Component* c);

 private:
  /// An ordered list with holes: removal marks a hole, iteration skips holes, compaction
  /// keeps the order. Each member remembers its position.
  struct HookList {
    std::vector<Component*> items;
    size_t holes = 0;
    void Add(Component* c, int& slot);
    void Remove(int& slot);
    /// Closes the holes once they are many; `always` closes any.
    void Compact(int Component::*slot, bool always = false);
  };
  struct Registry {
    const ComponentKind* kind;
    std::vector<Component*> members;
  };
  struct Slot {
    GameObject* object = nullptr;
    uint32_t generation = 0;
  };
  struct PendingDestroy {
    ObjectId id;
    double due;
  };

  GameObject* CopyTree(const GameObject* from, GameObject* parent, CloneMap& map,
                       std::vector<GameObject*>& made);
  void Unregister(GameObject* obj);
  void TearDown(GameObject* obj);

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  size_t liveObjects_ = 0;
  std::unique_ptr<GameObject> root_;
  std::unique_ptr<GameObject> templates_;
  HookList starts_, updates_, fixedUpdates_;
  std::vector<PendingDestroy> destroys_;
  std::vector<Registry> registries_;
  CloneMap copyMap_;
  std::vector<GameObject*> copyMade_;
};
