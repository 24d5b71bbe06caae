// A scene object: name, tag, activation, a transform and components.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
class Engine;

// Belongs to one scene for its whole life, owns its components and embeds its transform. As a
// Trackable it can be held in a Ref, which reads as empty once the object is gone.
class GameObject : public Trackable {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(const std::string& tag) const { return tag_ == tag; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const;

  // activeSelf is the object's own switch. activeInHierarchy also needs the parent to be active,
  // so it can be false while activeSelf is true.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Scene& scene() const { return scene_; }
  Engine& engine() const;

  // Adds a component. Its awake and onEnable run at the scene's next flush
  // (after the scene builder, or after the current frame phase), so the
  // caller can set its fields first.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move; it stays good afterwards because the component lives on the heap and
    // only its unique_ptr changes hands.
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }

  // Gives the first match in the order of adding, or null. The test is a dynamic_cast, so T may
  // also be a base class.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    // An inactive object closes off its whole subtree, because nothing below it can be active in
    // the hierarchy.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().template getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  // Starts at this object and climbs to the root; inactive objects are searched too.
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // True from Scene::destroy until the scene's processDestroys frees the object; in between,
  // pointers to it still work.
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  friend class Transform;

  // Recursion appends to one shared vector, parent before children, so no lists have to be merged
  // on the way up.
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().template collectInChildren<T>(out, includeInactive);
  }

  void attach(std::unique_ptr<Component> component);
  void onParentChanged();
  void refreshActiveInHierarchy();

  Scene& scene_;
  // Tag lists are sorted by this number, so it must stay fixed while the object is indexed.
  std::uint64_t serial_;  // creation order within the scene
  std::string name_;
  // The constructor indexes this default too, so untagged objects can be found under it.
  std::string tag_ = "Untagged";
  Transform transform_;
  bool activeSelf_ = true;
  // Cached result of activeSelf_ and the parent's own cached value; refreshActiveInHierarchy
  // brings it up to date, parents first.
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
