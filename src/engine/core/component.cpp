/*
 * Connects a component to its owner's scene and runs the lifecycle hooks. Scheduling and routine
 * calls pass through to the scene with the component as key, so they need an owner. Dispatch
 * guards the hooks with the component's own flags: awake and start run at most once, and onEnable
 * and onDisable alternate.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Component::~Component() {
  // A component that was never attached has no owner, and so no scene to tell.
  if (owner_) owner_->scene().forgetComponent(*this);
}

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }
const Time& Component::time() const { return engine().time(); }
InputState& Component::input() const { return engine().input(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before awake, or once destruction is pending, only the flag changes and no hook runs.
  if (awoken_ && !destroyPending_) Dispatch::syncEnabled(*this);
}

void Component::schedule(const std::string& name, float delay, std::function<void()> fn) {
  scene().schedule(*this, name, delay, 0.0f, false, std::move(fn));
}
void Component::scheduleRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
  scene().schedule(*this, name, delay, rate, true, std::move(fn));
}
void Component::cancelScheduled(const std::string& name) { scene().cancelScheduled(*this, name); }
bool Component::isScheduled(const std::string& name) const { return scene().isScheduled(*this, name); }

void Component::startRoutine(const std::string& name, Routine routine) {
  scene().startRoutine(*this, name, std::move(routine));
}
void Component::stopRoutine(const std::string& name) { scene().stopRoutines(*this, &name); }
bool Component::isRoutineRunning(const std::string& name) const { return scene().isRoutineRunning(*this, name); }

void Dispatch::awake(Component& c) {
  if (c.awoken_) return;
  // Set before the hook, so a nested call returns early and setEnabled inside awake() already
  // takes effect.
  c.awoken_ = true;
  c.awake();
  c.scene().pendingStart_.push_back(Ref<Component>(c));
}

void Dispatch::start(Component& c) {
  if (c.started_) return;
  c.started_ = true;
  c.start();
}

void Dispatch::syncEnabled(Component& c) {
  const bool shouldBeOn = c.isActiveAndEnabled();
  if (shouldBeOn && !c.enabledCalled_) {
    // Flipped before the hook: if onEnable disables the component, the nested sync sees true and
    // runs the matching onDisable.
    c.enabledCalled_ = true;
    c.onEnable();
  } else if (!shouldBeOn && c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.onDisable();
  }
}

void Dispatch::destroy(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.onDisable();
  }
  // A component that never woke gets no onDestroy.
  if (c.awoken_) c.onDestroy();
}

}  // namespace engine
