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

  GameObject* root() { return root_.get(); }
  /// The parent of every template root: never stepped.
  GameObject* templateRoot() { return templates_.get(); }
  GameObject* CreateObject(const std::string& name, GameObject* parent);
  GameObject* CreateTemplate(const std::string& name);
  GameObject* Instantiate(const GameObject* templ, GameObject* parent);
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

 private:
  /// An ordered list with holes: removal marks a hole, iteration skips holes, compaction
  /// keeps the order. Each member remembers its position.
  struct HookList {
    std::vector<Component*> items;
    size_t holes = 0;
    void Add(Component* c, int& slot);
    void Remove(int& slot);
    void Compact(int Component::*slot);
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
};
