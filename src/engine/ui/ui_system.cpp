/*
 * Runs the retained UI for a frame: layout() flattens the canvases into elements_ in back-to-front
 * order, routePointers() turns touches and the mouse into samples, and process() hit-tests each
 * sample and calls the handlers. What a pointer hovers and presses is kept between frames as Ref
 * handles, because handlers may change the scene. An event that reaches a handler sets
 * dispatched_, which makes render() lay out again, so drawList() fills its commands from
 * up-to-date frames.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The enabled pointer handlers on an object, as handles (handlers may change the scene).
std::vector<Ref<Component>> handlersOn(const GameObject& o) {
  std::vector<Ref<Component>> out;
  for (const auto& c : o.components())
    if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) out.emplace_back(c.get());
  return out;
}

// Calls fn on the object's handlers and returns whether at least one received it. The handles are
// gathered before the first call, so a handler that adds or removes components does not disturb
// the loop.
template <class Fn>
bool dispatch(GameObject* o, Fn&& fn) {
  if (!o) return false;
  bool any = false;
  for (const Ref<Component>& ref : handlersOn(*o)) {
    Component* c = ref.get();
    // A handler called earlier in this loop may have destroyed or disabled this one.
    if (!c || !c->isActiveAndEnabled()) continue;
    fn(*dynamic_cast<PointerHandler*>(c));
    any = true;
  }
  return any;
}

// The hit object or its nearest ancestor (up to the canvas) with a handler.
GameObject* handlerTarget(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent()) {
    if (!handlersOn(*o).empty()) return o;
    // Checked after the handler test, so a handler on the canvas object itself still counts.
    if (o->getComponent<Canvas>()) break;
  }
  return nullptr;
}

bool contains(const std::vector<Ref<GameObject>>& v, const GameObject* o) {
  return std::any_of(v.begin(), v.end(), [&](const Ref<GameObject>& r) { return r.get() == o; });
}

}  // namespace

// Adds an object's graphics before those of its children, so later entries lie on top. An inactive
// object drops its whole subtree. The root keeps the canvas frame it is given, and an object
// without a RectTransform passes its parent's frame on unchanged.
void UiSystem::collect(GameObject& object, const UiFrame& parentFrame, bool isRoot) {
  if (!object.activeInHierarchy()) return;
  UiFrame f = parentFrame;
  if (!isRoot)
    if (const RectTransform* rt = object.getComponent<RectTransform>()) f = rt->childFrame(parentFrame);
  for (const auto& c : object.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) elements_.push_back({Ref<Graphic>(g), f});
  for (Transform* child : object.transform().children()) collect(child->gameObject(), f, false);
}

void UiSystem::layout(Scene& scene) {
  elements_.clear();
  std::vector<Canvas*> roots;
  // A canvas nested in another is no root: collect() reaches it through the outer one, and listing
  // it here too would add its graphics twice.
  for (Canvas* c : scene.findComponents<Canvas>())
    if (c->isActiveAndEnabled() && !(c->gameObject().parent() && canvasOf(*c->gameObject().parent())))
      roots.push_back(c);
  // Stable, so canvases with equal sortOrder keep the order in which they were found.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* c : roots) collect(c->gameObject(), c->frame(), true);
}

GameObject* UiSystem::raycast(const glm::vec2& p) const {
  // Walks backwards because the last element drawn is the topmost.
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    Graphic* g = it->graphic.get();
    if (g && g->raycastTarget && g->isActiveAndEnabled() && frameContains(it->frame, p)) return &g->gameObject();
  }
  return nullptr;
}

// Compares the old chain of hovered objects with the new one and notifies just the differences,
// exits before enters. Moving from one child of a panel to another therefore sends the panel
// nothing. A null hit gives an empty chain, so everything hovered gets an exit.
void UiSystem::updateHover(PointerState& st, GameObject* hit, const PointerEvent& e) {
  std::vector<Ref<GameObject>> now;
  for (GameObject* o = hit; o; o = o->parent()) {
    now.emplace_back(o);
    if (o->getComponent<Canvas>()) break;
  }
  const std::vector<Ref<GameObject>> before = std::move(st.hovered);
  st.hovered = now;
  for (const Ref<GameObject>& o : before)
    if (o && !contains(now, o.get())) dispatched_ |= dispatch(o.get(), [&](PointerHandler& h) { h.onPointerExit(e); });
  for (const Ref<GameObject>& o : now)
    if (o && !contains(before, o.get())) dispatched_ |= dispatch(o.get(), [&](PointerHandler& h) { h.onPointerEnter(e); });
}

void UiSystem::press(PointerState& st, GameObject* hit, const PointerEvent& e) {
  st.pressPosition = e.position;
  GameObject* target = handlerTarget(hit);
  st.pressTarget = Ref<GameObject>(target);
  // The event was built before pressPosition changed and still holds the previous press, so the
  // down event gets its own copy.
  PointerEvent down = e;
  down.pressPosition = e.position;
  dispatched_ |= dispatch(target, [&](PointerHandler& h) { h.onPointerDown(down); });
}

// Both ends of a click are resolved through handlerTarget(), so pressing a button's label and
// releasing over its icon still clicks the button. A cancelled release sends up without a click.
void UiSystem::release(PointerState& st, GameObject* hit, const PointerEvent& e, bool cancelled) {
  GameObject* target = st.pressTarget.get();
  st.pressTarget.reset();
  if (!target) return;
  dispatched_ |= dispatch(target, [&](PointerHandler& h) { h.onPointerUp(e); });
  // A click needs the release over the element that took the press.
  if (!cancelled && handlerTarget(hit) == target)
    dispatched_ |= dispatch(target, [&](PointerHandler& h) { h.onPointerClick(e); });
}

// Sends up without a click if a press is still held, then exits for whatever is hovered, and
// forgets the pointer. After a normal release pressTarget is already empty, so no second up is
// sent.
void UiSystem::endPointer(int id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  PointerState& st = it->second;
  PointerEvent e{id, st.position, {0.0f, 0.0f}, st.pressPosition};
  if (GameObject* target = st.pressTarget.get()) dispatched_ |= dispatch(target, [&](PointerHandler& h) { h.onPointerUp(e); });
  st.pressTarget.reset();
  updateHover(st, nullptr, e);
  pointers_.erase(id);
}

void UiSystem::process(const Sample& s) {
  PointerState& st = pointers_[s.id];
  // A pointer's first sample has no earlier position, so its delta is zero rather than a jump from
  // the origin.
  const glm::vec2 delta = st.seen ? s.position - st.position : glm::vec2(0.0f);
  const bool wasDown = static_cast<bool>(st.pressTarget);
  st.position = s.position;
  st.seen = true;
  const PointerEvent e{s.id, s.position, delta, st.pressPosition};
  // A blocked point counts as hitting nothing, so hovered objects get their exits, but a drag
  // under way continues because it goes to pressTarget.
  GameObject* hit = blocker_ && blocker_(s.position) ? nullptr : raycast(s.position);

  updateHover(st, hit, e);
  // The old press must end before press() overwrites pressTarget, or its target would never get
  // the up.
  if (s.releaseFirst) release(st, hit, e, s.cancelled);
  if (s.pressed) press(st, hit, e);
  // Drags go to the pressed object even when the pointer has left it, and come before a release in
  // the same sample.
  if (!s.pressed && wasDown && delta != glm::vec2(0.0f))
    if (GameObject* target = st.pressTarget.get())
      dispatched_ |= dispatch(target, [&](PointerHandler& h) { h.onPointerDrag(e); });
  if (s.released && !s.releaseFirst) release(st, hit, e, s.cancelled);
  if (s.ends) endPointer(s.id);
}

void UiSystem::routePointers(Engine& engine) {
  const InputState& in = engine.input();
  std::vector<Sample> samples;
  std::vector<int> live;
  for (const Touch& t : in.touches()) {
    Sample s;
    s.id = t.fingerId;
    s.position = t.position;
    const bool known = pointers_.count(t.fingerId) > 0;
    switch (t.phase) {
      case TouchPhase::Began: s.pressed = true; break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended:
      case TouchPhase::Cancelled:
        // A tap that began and ended within one frame is a press and a release.
        s.pressed = !known;
        s.released = true;
        s.cancelled = t.phase == TouchPhase::Cancelled;
        s.ends = true;
        break;
    }
    samples.push_back(s);
    live.push_back(t.fingerId);
  }

  // While fingers are down the mouse only echoes them; it counts again once it moves or clicks.
  if (in.touchCount() > 0) {
    mouseSuppressed_ = true;
    // After the last finger lifts, the mouse stays suppressed while it rests at this position.
    touchMousePosition_ = in.mousePosition();
  } else if (mouseSuppressed_ && (in.mousePosition() != touchMousePosition_ || in.mouseButtonDown(0))) {
    mouseSuppressed_ = false;
  }
  if (!mouseSuppressed_) {
    Sample s;
    s.id = kMousePointerId;
    s.position = in.mousePosition();
    // Down and up without held is a whole click within one frame, handled as press, then release.
    const bool down = in.mouseButtonDown(0), up = in.mouseButtonUp(0), held = in.mouseButton(0);
    s.pressed = down;
    s.released = up;
    s.releaseFirst = down && up && held;  // released and pressed again within the frame
    samples.push_back(s);
    live.push_back(kMousePointerId);
  }

  // Pointers that vanished (a suppressed mouse, a touch lost with a scene) end quietly.
  std::vector<int> gone;
  // Ids are collected first because endPointer() erases from pointers_, which would invalidate
  // this loop's iterator.
  for (const auto& [id, st] : pointers_)
    if (std::find(live.begin(), live.end(), id) == live.end()) gone.push_back(id);
  for (int id : gone) endPointer(id);
  for (const Sample& s : samples) process(s);
}

void UiSystem::render(Engine& engine) {
  Scene& scene = engine.scene();
  dispatched_ = false;
  layout(scene);
  routePointers(engine);
  if (dispatched_) layout(scene);  // handlers may have moved, shown or hidden things
  drawList_.clear();
  drawListBuilt_ = false;
}

const std::vector<UiDrawCommand>& UiSystem::drawList() const {
  if (drawListBuilt_) return drawList_;
  // A graphic may have been destroyed or disabled since the layout, so its handle is checked
  // again.
  for (const Element& el : elements_)
    if (Graphic* g = el.graphic.get(); g && g->isActiveAndEnabled()) g->populate(el.frame, drawList_);
  drawListBuilt_ = true;
  return drawList_;
}

void UiSystem::sceneUnloading(Engine&, Scene&) {
  // Pointers are dropped without up or exit events. A mouse button still held has no press target
  // in the next scene, so letting it go clicks nothing.
  pointers_.clear();
  elements_.clear();
  drawList_.clear();
  drawListBuilt_ = true;  // nothing to draw until the next frame's layout
}

}  // namespace engine
