// The retained UI: lays out every canvas each frame, routes the mouse and each
// finger to the topmost raycast-target element under it, and queues the draw
// commands that the GUI subsystem renders (canvases by sortOrder, then
// hierarchy order: children over parents, later siblings over earlier).
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/subsystem.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine {

class GameObject;

class UiSystem : public Subsystem {
 public:
  int renderOrder() const override { return 10; }
  void render(Engine& engine) override;
  void sceneUnloading(Engine& engine, Scene& scene) override;

  // What was queued for drawing this frame, in draw order; built on the first
  // ask after the frame's layout, so a headless frame that draws nothing
  // never builds it.
  const std::vector<UiDrawCommand>& drawList() const;
  // The object of the topmost raycast-target graphic at a screen point, from
  // this frame's layout; null when nothing is hit.
  GameObject* raycast(const glm::vec2& screenPoint) const;
  // Lays the current scene out now (tests and tools; render() does it each frame).
  void layout(Scene& scene);

  // Screen points where something drawn above the UI takes the pointer (GUI windows).
  void setPointerBlocker(std::function<bool(const glm::vec2&)> blocker) { blocker_ = std::move(blocker); }

 private:
  struct Element {
    Ref<Graphic> graphic;
    UiFrame frame;
  };
  struct PointerState {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    bool seen = false;
    std::vector<Ref<GameObject>> hovered;  // hit object first, then its ancestors
    Ref<GameObject> pressTarget;
  };
  struct Sample {
    int id = kMousePointerId;
    glm::vec2 position{0.0f};
    bool pressed = false, released = false, cancelled = false, ends = false, releaseFirst = false;
  };

  void collect(GameObject& object, const UiFrame& parentFrame, bool isRoot);
  void routePointers(Engine& engine);
  void process(const Sample& s);
  void updateHover(PointerState& st, GameObject* hit, const PointerEvent& e);
  void press(PointerState& st, GameObject* hit, const PointerEvent& e);
  void release(PointerState& st, GameObject* hit, const PointerEvent& e, bool cancelled);
  void endPointer(int id);

  std::vector<Element> elements_;
  mutable std::vector<UiDrawCommand> drawList_;
  mutable bool drawListBuilt_ = false;
  std::map<int, PointerState> pointers_;
  std::function<bool(const glm::vec2&)> blocker_;
  bool mouseSuppressed_ = false;  // the mouse is a touch's echo, not a pointer of its own
  glm::vec2 touchMousePosition_{0.0f};
  bool dispatched_ = false;
};

}  // namespace engine
