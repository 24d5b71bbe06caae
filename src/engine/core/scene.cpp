/*
 * Owns a scene's objects and drives their components through frame hooks, timed calls, routines
 * and deferred destruction. A registered component waits in a queue until flushPending awakens it;
 * the run methods end with that flush, so components added by a hook wake after the pass. destroy
 * only marks and queues, and processDestroys does the removal, so pointers used by a running pass
 * stay good. For the same reason, removed components leave null slots and stopped routines keep
 * their entries until a later sweep.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int catalogueIndex)
    : engine_(engine), name_(std::move(name)), catalogueIndex_(catalogueIndex) {}

Scene::~Scene() {
  // Freeing a routine or a stored call runs the destructors of what it holds, so both go while the
  // objects still exist. The objects are then popped in the body because their destructors still
  // use the scene's tag index.
  scheduled_.clear();
  routines_.clear();
  // Children are owned by the scene too; destroy roots last so that every
  // object still has its parent while its components go.
  while (!objects_.empty()) objects_.pop_back();
}

GameObject& Scene::createObject(const std::string& name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, name));
  GameObject& o = *objects_.back();
  if (parent) o.transform().setParent(&parent->transform(), false);
  return o;
}

// Scans the live components once to list those of one type; cast returns null for a component of
// another type. From then on registerComponent and forgetComponent keep the list current. The
// index sits behind a unique_ptr, so the returned reference survives growth of typeIndices_.
const Scene::TypeIndex& Scene::buildTypeIndex(const void* key, void* (*cast)(Component&)) const {
  auto index = std::make_unique<TypeIndex>();
  index->cast = cast;
  for (Component* c : components_)
    if (c)
      if (void* t = cast(*c)) index->members.emplace_back(c, t);
  typeIndices_.emplace_back(key, std::move(index));
  return *typeIndices_.back().second;
}

void Scene::registerComponent(Component& c) {
  // Appending makes the frame passes visit components in the order they were registered.
  components_.push_back(&c);
  for (auto& [key, index] : typeIndices_)
    if (void* t = index->cast(c)) index->members.emplace_back(&c, t);
  pendingAwake_.push_back(Ref<Component>(c));
}

void Scene::forgetComponent(const Component& c) {
  for (Component*& slot : components_)
    if (slot == &c) {
      // Nulled, not erased, because a pass may be walking this list by index; processDestroys
      // closes the gaps.
      slot = nullptr;
      componentsDirty_ = true;
    }
  // By pointer: the component is part way through its destruction, past any type test.
  for (auto& [key, index] : typeIndices_)
    std::erase_if(index->members, [&c](const auto& m) { return m.first == &c; });
  scheduled_.forget(c);
  for (auto& r : routines_)
    if (r->owner.get() == &c) r->stopped = true;
}

void Scene::destroy(GameObject& object, float delay) {
  if (delay > 0.0f) {
    // Nothing is marked yet, so the object lives on as normal until runScheduled finds it due.
    // Example: a delay of 2 at time 10 falls due at 12.
    delayedDestroys_.push_back({Ref<GameObject>(object), engine_.time().time + delay});
    return;
  }
  // Already queued, alone or as part of a parent's subtree.
  if (object.destroyPending_) return;
  // Everything below goes with it: mark the subtree so that no frame hook reaches it.
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyPending_ = true;
    for (auto& c : o->components_) c->destroyPending_ = true;
    for (Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
  }
  // Only the top object is queued; destroyNow takes the children with it.
  destroyObjects_.push_back(Ref<GameObject>(object));
}

void Scene::destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  destroyComponents_.push_back(Ref<Component>(component));
}

// Scans all objects in creation order and gives the oldest active match; findWithTag avoids the
// full scan through the tag index.
GameObject* Scene::find(const std::string& name) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy() && !o->destroyPending_ && o->name() == name) return o.get();
  return nullptr;
}

GameObject* Scene::findWithTag(const std::string& tag) const {
  const auto list = tagged_.find(tag);
  if (list == tagged_.end()) return nullptr;
  // The list is in creation order, so this too picks the oldest active object.
  for (GameObject* o : list->second)
    if (o->activeInHierarchy() && !o->destroyPending_) return o;
  return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  const auto list = tagged_.find(tag);
  if (list == tagged_.end()) return out;
  for (GameObject* o : list->second)
    if (o->activeInHierarchy() && !o->destroyPending_) out.push_back(o);
  return out;
}

void Scene::indexTag(GameObject& object) {
  auto& list = tagged_[object.tag_];
  // Sorting by serial keeps creation order even when an older object is retagged: with serials 1,
  // 4 and 9 listed, 6 goes between 4 and 9.
  const auto at = std::upper_bound(list.begin(), list.end(), object.serial_,
                                   [](std::uint64_t serial, const GameObject* o) { return serial < o->serial_; });
  list.insert(at, &object);
}

// Looks under the object's present tag_, so it must run before the tag changes. An object that is
// not listed there is left alone.
void Scene::unindexTag(const GameObject& object) {
  const auto list = tagged_.find(object.tag_);
  if (list == tagged_.end()) return;
  auto& members = list->second;
  const auto at = std::lower_bound(members.begin(), members.end(), object.serial_,
                                   [](const GameObject* o, std::uint64_t serial) { return o->serial_ < serial; });
  if (at != members.end() && *at == &object) members.erase(at);
  // Drops the empty list, so tags no longer in use do not pile up in the index.
  if (members.empty()) tagged_.erase(list);
}

void Scene::flushPending() {
  // Hooks may create more components; keep going until none is waiting.
  while (!pendingAwake_.empty()) {
    std::vector<Ref<Component>> batch;
    // The swap lets awake hooks add to pendingAwake_ without disturbing the batch being walked.
    batch.swap(pendingAwake_);
    for (const Ref<Component>& ref : batch) {
      Component* c = ref.get();
      if (!c || c->destroyPending_ || Dispatch::awoken(*c)) continue;
      // It leaves the queue for good here; refreshActiveInHierarchy calls awake when the object
      // turns active.
      if (!c->gameObject().activeInHierarchy()) continue;  // awakes at its first activation
      Dispatch::awake(*c);
      Dispatch::syncEnabled(*c);
    }
  }
}

void Scene::runStarts() {
  std::vector<Ref<Component>> waiting;
  // Whatever is queued while the start hooks run, including the disabled components put back
  // below, waits for the next call.
  waiting.swap(pendingStart_);
  for (const Ref<Component>& ref : waiting) {
    Component* c = ref.get();
    if (!c || c->destroyPending_ || Dispatch::started(*c)) continue;
    if (!c->isActiveAndEnabled()) {
      pendingStart_.push_back(ref);  // starts when it is first enabled
      continue;
    }
    Dispatch::start(*c);
  }
  flushPending();
}

namespace {
template <class Fn>
void eachRunning(const std::vector<Component*>& list, Fn fn) {
  // Components added during the pass have not started and are skipped.
  const std::size_t n = list.size();
  // Walks by index because a hook that adds a component can make the vector reallocate.
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Checked when each turn comes, so a component that an earlier hook in this pass disabled is
    // skipped.
    if (c && Dispatch::started(*c) && !c->gameObject().destroyPending() && c->isActiveAndEnabled()) fn(*c);
  }
}
}  // namespace

void Scene::runUpdate() {
  eachRunning(components_, [](Component& c) { Dispatch::update(c); });
  flushPending();
}

void Scene::runLateUpdate() {
  eachRunning(components_, [](Component& c) { Dispatch::lateUpdate(c); });
  flushPending();
}

void Scene::runFixedUpdate() {
  eachRunning(components_, [](Component& c) { Dispatch::fixedUpdate(c); });
  flushPending();
}

void Scene::schedule(Component& owner, const std::string& name, float delay, float rate, bool repeating,
                     std::function<void()> fn) {
  // A negative delay counts as zero. At time 5, a delay of 1.5 makes the call due at 6.5.
  scheduled_.add(owner, name, engine_.time().time + std::max(0.0f, delay), rate, repeating, std::move(fn));
}

void Scene::cancelScheduled(const Component& owner, const std::string& name) { scheduled_.cancel(owner, name); }

bool Scene::isScheduled(const Component& owner, const std::string& name) const {
  return scheduled_.contains(owner, name);
}

void Scene::runScheduled() {
  const double now = engine_.time().time;
  scheduled_.runDue(now, [](const Component& owner) { return owner.destroyPending_; });

  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (it->due <= now) {
      // The object may have gone in the meantime; its Ref is then empty and only the entry is
      // dropped.
      if (GameObject* o = it->object.get()) destroy(*o);
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  flushPending();
}

void Scene::startRoutine(Component& owner, const std::string& name, Routine routine) {
  // A refused routine never runs, and its frame is freed with the parameter.
  if (!routine.valid() || owner.destroyPending_ || !owner.gameObject().activeInHierarchy()) return;
  auto r = std::make_unique<RunningRoutine>();
  r->owner = Ref<Component>(owner);
  r->name = name;
  r->routine = std::move(routine);
  RunningRoutine& ref = *r;
  // Stored before the first step so that code inside the routine can already find or stop it by
  // name. The heap allocation keeps ref good if that step starts more routines and the vector
  // grows.
  routines_.push_back(std::move(r));
  stepRoutine(ref);  // runs at once up to its first wait
}

void Scene::stepRoutine(RunningRoutine& r) {
  float secs = 0.0f;
  const RoutineWait wait = r.routine.step(secs);
  if (r.routine.done()) {
    // Only flagged, since runRoutines may be looping over the list.
    r.stopped = true;
    return;
  }
  r.wait = wait;
  r.frame = engine_.time().frameCount;
  // Wait lengths become due times on the matching clock: seconds(0.5) at game time 10 is ready
  // from 10.5.
  if (wait == RoutineWait::GameSeconds) r.until = engine_.time().time + secs;
  if (wait == RoutineWait::RealSeconds) r.until = engine_.time().realTime + secs;
}

// A null name stops all of the owner's routines. They are only flagged, because a routine may stop
// itself while running, and its frame can be destroyed only when suspended.
void Scene::stopRoutines(const Component& owner, const std::string* name) {
  for (auto& r : routines_)
    if (r->owner.get() == &owner && (!name || r->name == *name)) r->stopped = true;
}

bool Scene::isRoutineRunning(const Component& owner, const std::string& name) const {
  for (const auto& r : routines_)
    if (!r->stopped && r->owner.get() == &owner && r->name == name) return true;
  return false;
}

void Scene::runRoutines() {
  const Time& t = engine_.time();
  // Routines started during this pass have already run to their first wait, so they are left for
  // the next call.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RunningRoutine& r = *routines_[i];
    if (r.stopped) continue;
    Component* owner = r.owner.get();
    if (!owner || owner->destroyPending_) {
      r.stopped = true;
      continue;
    }
    bool ready = false;
    switch (r.wait) {
      case RoutineWait::None:
      // A wait begun in frame 7 is ready from frame 8, even if this runs again within frame 7. A
      // routine that suspended without naming a wait is treated the same way.
      case RoutineWait::NextFrame: ready = t.frameCount > r.frame; break;
      case RoutineWait::GameSeconds: ready = t.time >= r.until; break;
      case RoutineWait::RealSeconds: ready = t.realTime >= r.until; break;
    }
    if (ready) stepRoutine(*routines_[i]);
  }
  std::erase_if(routines_, [](const std::unique_ptr<RunningRoutine>& r) { return r->stopped; });
  flushPending();
}

// Clears timed calls and routines, then runs the destroy hooks while the objects are all still
// allocated; the destructor frees them.
void Scene::unload() {
  scheduled_.clear();
  routines_.clear();
  for (Component* c : components_)
    if (c) Dispatch::destroy(*c);
}

void Scene::destroyNow(GameObject& object) {
  // Children first, deepest first, then this object's components.
  const std::vector<Transform*> children = object.transform().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) destroyNow((*it)->gameObject());
  for (auto& c : object.components_) Dispatch::destroy(*c);
  object.transform().setParent(nullptr, false);
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
  // Frees the object, so the reference must not be used after this.
  if (it != objects_.end()) objects_.erase(it);
}

void Scene::processDestroys() {
  // Destroy hooks may destroy more; loop until the queues are empty.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(destroyComponents_);
    for (const Ref<Component>& ref : comps) {
      Component* c = ref.get();
      if (!c) continue;
      // The hook runs while the component is still in its owner's list; the erase below then frees
      // it.
      Dispatch::destroy(*c);
      auto& list = c->gameObject().components_;
      auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    std::vector<Ref<GameObject>> objs;
    objs.swap(destroyObjects_);
    for (const Ref<GameObject>& ref : objs)
      if (GameObject* o = ref.get()) destroyNow(*o);
  }
  if (componentsDirty_) {
    // Shifts the positions of the components that follow, so processDestroys must not be called
    // from inside a frame pass.
    std::erase(components_, nullptr);
    componentsDirty_ = false;
  }
}

}  // namespace engine
