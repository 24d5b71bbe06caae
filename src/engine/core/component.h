// The base of every behaviour. The engine calls the hooks below in the order
// written down in docs/ARCHITECTURE.md; a component overrides the ones it needs.
#pragma once
#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Engine;
class GameObject;
class Scene;
class Transform;
struct Collision;
class InputState;
struct Time;

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  const Time& time() const;
  InputState& input() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Scheduled calls: run fn after delay seconds of game time (once), or first
  // after delay and then every rate seconds. They end with the component.
  void schedule(const std::string& name, float delay, std::function<void()> fn);
  void scheduleRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
  void cancelScheduled(const std::string& name);
  bool isScheduled(const std::string& name) const;

  // Routines: coroutines that run alongside the frame loop, owned by the
  // component, stopped by name; they end when the component or its object goes.
  void startRoutine(const std::string& name, Routine routine);
  void stopRoutine(const std::string& name);
  bool isRoutineRunning(const std::string& name) const;

 protected:
  // Lifecycle hooks.
  virtual void awake() {}       // at creation (first activation for inactive objects)
  virtual void onEnable() {}
  virtual void start() {}       // when first enabled, before its first frame step
  virtual void update() {}      // each frame
  virtual void lateUpdate() {}  // after each frame
  virtual void fixedUpdate() {} // each physics step
  virtual void onCollision(const Collision&) {}
  virtual void onGUI() {}
  virtual void onBecameVisible() {}
  virtual void onBecameInvisible() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Dispatch;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable has run without a matching onDisable
  bool destroyPending_ = false;
};

// Runs the hooks; used by the scene and by subsystems (physics, render, GUI).
class Dispatch {
 public:
  static void awake(Component& c);
  static void start(Component& c);
  static void update(Component& c) { c.update(); }
  static void lateUpdate(Component& c) { c.lateUpdate(); }
  static void fixedUpdate(Component& c) { c.fixedUpdate(); }
  static void collision(Component& c, const Collision& col) { c.onCollision(col); }
  static void gui(Component& c) { c.onGUI(); }
  static void becameVisible(Component& c) { c.onBecameVisible(); }
  static void becameInvisible(Component& c) { c.onBecameInvisible(); }
  // Brings onEnable/onDisable in line with isActiveAndEnabled().
  static void syncEnabled(Component& c);
  static void destroy(Component& c);
  static bool started(const Component& c) { return c.started_; }
  static bool awoken(const Component& c) { return c.awoken_; }
  static bool destroyPending(const Component& c) { return c.destroyPending_; }
};

}  // namespace engine
