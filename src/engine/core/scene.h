// One loaded scene: its objects, their components in creation order, and the
// scheduled calls and routines they own.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/scheduled_calls.h"

namespace engine {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int catalogueIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  int catalogueIndex() const { return catalogueIndex_; }

  GameObject& createObject(const std::string& name, GameObject* parent = nullptr);
  // Destroyed at the end of the frame (children with it), or after delay seconds of game time.
  void destroy(GameObject& object, float delay = 0.0f);
  void destroy(Component& component);

  // Finds among objects active in the hierarchy, in creation order (by tag:
  // from an index of the objects per tag, kept as objects come, go and change tags).
  GameObject* find(const std::string& name) const;
  GameObject* findWithTag(const std::string& tag) const;
  std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
  // Every object, active or not, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Served from a per-type index kept up to date as components come and go, so
  // the queries a frame makes test no component's type.
  template <class T>
  T* findComponent(bool includeInactive = false) const {
    for (const auto& [c, t] : typeIndex<T>().members)
      if (includeInactive || c->gameObject().activeInHierarchy()) return static_cast<T*>(t);
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& [c, t] : typeIndex<T>().members)
      if (includeInactive || c->gameObject().activeInHierarchy()) out.push_back(static_cast<T*>(t));
    return out;
  }
  // Every live component in creation order (entries may be null mid-frame).
  const std::vector<Component*>& components() const { return components_; }

  // Frame phases, run by the engine in the documented order.
  void flushPending();
  void runStarts();
  void runUpdate();
  void runLateUpdate();
  void runFixedUpdate();
  void runScheduled();
  void runRoutines();
  void processDestroys();
  // Runs every component's onDisable and onDestroy before the scene goes.
  void unload();

  // Scheduling and routines (Component's methods forward here).
  void schedule(Component& owner, const std::string& name, float delay, float rate, bool repeating,
                std::function<void()> fn);
  void cancelScheduled(const Component& owner, const std::string& name);
  bool isScheduled(const Component& owner, const std::string& name) const;
  void startRoutine(Component& owner, const std::string& name, Routine routine);
  void stopRoutines(const Component& owner, const std::string* name);
  bool isRoutineRunning(const Component& owner, const std::string& name) const;

  bool building() const { return building_; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Component;
  friend class Dispatch;

  struct RunningRoutine {
    Ref<Component> owner;
    std::string name;
    Routine routine;
    RoutineWait wait = RoutineWait::NextFrame;
    double until = 0.0;
    std::int64_t frame = 0;
    bool stopped = false;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };

  // The live components of one type (subclasses included), in creation order,
  // each with its pointer as that type.
  struct TypeIndex {
    void* (*cast)(Component&);
    std::vector<std::pair<Component*, void*>> members;
  };
  template <class T>
  static constexpr char kTypeKey = 0;

  template <class T>
  const TypeIndex& typeIndex() const {
    for (const auto& [key, index] : typeIndices_)
      if (key == &kTypeKey<T>) return *index;
    return buildTypeIndex(&kTypeKey<T>, [](Component& c) -> void* { return dynamic_cast<T*>(&c); });
  }
  const TypeIndex& buildTypeIndex(const void* key, void* (*cast)(Component&)) const;

  void registerComponent(Component& c);
  void forgetComponent(const Component& c);
  void indexTag(GameObject& object);
  void unindexTag(const GameObject& object);
  void stepRoutine(RunningRoutine& r);
  void destroyNow(GameObject& object);

  Engine& engine_;
  std::string name_;
  int catalogueIndex_;
  bool building_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::uint64_t nextObjectSerial_ = 0;
  // Every object under its tag, in creation order.
  std::unordered_map<std::string, std::vector<GameObject*>> tagged_;
  std::vector<Component*> components_;
  std::vector<Ref<Component>> pendingAwake_;
  std::vector<Ref<Component>> pendingStart_;
  ScheduledCalls scheduled_;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  bool componentsDirty_ = false;
  // Built on a type's first query, then kept as components are added and destroyed.
  mutable std::vector<std::pair<const void*, std::unique_ptr<TypeIndex>>> typeIndices_;
};

}  // namespace engine
