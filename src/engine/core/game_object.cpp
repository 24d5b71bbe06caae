/*
 * Keeps an object's components, tag entry and active state in step with the scene that holds it.
 * The constructor and setTag file the object in the scene's tag index, and the destructor takes it
 * out again. Changes of activation, whether from setActive or from a new parent, go through
 * refreshActiveInHierarchy, which walks down the subtree and runs the component hooks.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), serial_(scene.nextObjectSerial_++), name_(std::move(name)), transform_(*this) {
  scene_.indexTag(*this);
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  // The index finds the object through its current tag_, so the old entry must go before tag_
  // changes.
  scene_.unindexTag(*this);
  tag_ = std::move(tag);
  scene_.indexTag(*this);
}

GameObject::~GameObject() {
  // Components first (they may look at the object while going), then unlink.
  components_.clear();
  scene_.unindexTag(*this);
  if (transform_.parent_) {
    auto& sib = transform_.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &transform_), sib.end());
  }
  // Children are not owned here: they outlive this object as roots, and must not keep a pointer to
  // a dead transform.
  for (Transform* child : transform_.children_) child->parent_ = nullptr;
}

GameObject* GameObject::parent() const {
  return transform_.parent_ ? &transform_.parent_->gameObject() : nullptr;
}

Engine& GameObject::engine() const { return scene_.engine(); }

void GameObject::attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  Component& c = *component;
  components_.push_back(std::move(component));
  scene_.registerComponent(c);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActiveInHierarchy();
}

void GameObject::onParentChanged() { refreshActiveInHierarchy(); }

void GameObject::refreshActiveInHierarchy() {
  const GameObject* p = parent();
  const bool now = activeSelf_ && (!p || p->activeInHierarchy_);
  // An unchanged result ends the walk, since descendants depend only on this flag and their own.
  // Example: setActive(true) under an inactive parent gives now = false, so no hook runs.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loop: a hook may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyPending_) continue;
    // While the scene is being built, awake is left to flushPending, so the builder can finish
    // setting fields.
    if (now && !Dispatch::awoken(c) && !scene_.building()) Dispatch::awake(c);
    if (Dispatch::awoken(c)) Dispatch::syncEnabled(c);
    if (!now) scene_.stopRoutines(c, nullptr);
  }
  for (std::size_t i = 0; i < transform_.children_.size(); ++i)
    transform_.children_[i]->gameObject().refreshActiveInHierarchy();
}

}  // namespace engine
