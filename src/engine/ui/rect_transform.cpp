/*
 * Places elements by composing frames: each childFrame takes its parent's finished frame and adds
 * its own anchors, offset, turn and scale. uiFrameOf runs that chain from the canvas down to one
 * object, and the rectangle and hit queries all work on the resulting frame. Nothing is cached
 * here, so each query walks the parents again and sees the current transforms.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(transform().localPosition()); }

void RectTransform::setAnchoredPosition(const glm::vec2& p) {
  // Depth is read back first so that moving the element in the plane leaves its z alone.
  const glm::vec3 lp = transform().localPosition();
  transform().setLocalPosition({p.x, p.y, lp.z});
}

void RectTransform::stretchToParent() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  sizeDelta = {0.0f, 0.0f};
  setAnchoredPosition({0.0f, 0.0f});
}

// In a 1280x720 parent, anchors 0..1 with sizeDelta (-20, -20) give a 1260x700 element; with equal
// anchors the span is zero and sizeDelta is the whole size.
UiFrame RectTransform::childFrame(const UiFrame& parent) const {
  const Rect& pr = parent.rect;
  const glm::vec2 amin = pr.min() + pr.size() * anchorMin;
  const glm::vec2 amax = pr.min() + pr.size() * anchorMax;
  const glm::vec2 size = (amax - amin) + sizeDelta;
  const glm::vec2 pivotPos = amin + (amax - amin) * pivot + anchoredPosition();

  // The local rotation's x and y axes seen in the plane give the 2D basis, so
  // z turns the element and a half turn about y mirrors it.
  const glm::quat q = transform().localRotation();
  const glm::vec3 s = transform().localScale();
  const glm::vec3 ax = q * glm::vec3(1, 0, 0);
  const glm::vec3 ay = q * glm::vec3(0, 1, 0);
  const glm::mat3 local(ax.x * s.x, ax.y * s.x, 0, ay.x * s.y, ay.y * s.y, 0, pivotPos.x, pivotPos.y, 1);

  UiFrame f;
  f.toScreen = parent.toScreen * local;
  // The rectangle is laid out around the pivot, so turning and scaling about the local origin
  // leaves the pivot in place.
  f.rect = Rect(-size.x * pivot.x, -size.y * pivot.y, size.x, size.y);
  return f;
}

Canvas* canvasOf(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (Canvas* c = o->getComponent<Canvas>()) return c;
  return nullptr;
}

UiFrame uiFrameOf(const GameObject& object) {
  // Walk up to the canvas, then fold the chain back down.
  std::vector<const GameObject*> chain;
  const Canvas* canvas = nullptr;
  for (const GameObject* o = &object; o; o = o->parent()) {
    // Stopping before the push keeps the canvas object out of the chain, so its own RectTransform
    // is not applied to the root frame.
    if ((canvas = o->getComponent<Canvas>())) break;
    chain.push_back(o);
  }
  Platform& p = object.engine().platform();
  UiFrame f = Canvas::frameFor(canvas, p.screenWidth(), p.screenHeight());
  // The chain was gathered from the object upwards, so it is read in reverse to have each parent's
  // frame ready before its child's. Objects without a RectTransform pass the frame on unchanged.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (const RectTransform* rt = (*it)->getComponent<RectTransform>()) f = rt->childFrame(f);
  return f;
}

UiFrame RectTransform::frame() const { return uiFrameOf(gameObject()); }

Rect frameScreenBounds(const UiFrame& f) {
  const Rect& r = f.rect;
  auto map = [&](float x, float y) { return glm::vec2(f.toScreen * glm::vec3(x, y, 1.0f)); };
  // All four corners are needed because a turn or mirroring can make any of them the extreme; a
  // 100x100 square turned by 45 degrees spans about 141 pixels each way.
  const std::array<glm::vec2, 4> c = {map(r.x, r.y), map(r.x, r.yMax()), map(r.xMax(), r.yMax()), map(r.xMax(), r.y)};
  glm::vec2 lo = c[0], hi = c[0];
  for (const auto& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

bool frameToLocal(const UiFrame& f, const glm::vec2& screenPoint, glm::vec2& local) {
  const float det = glm::determinant(f.toScreen);
  // A collapsed frame has no inverse; local is left untouched when this returns false.
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
  local = glm::vec2(glm::inverse(f.toScreen) * glm::vec3(screenPoint, 1.0f));
  return true;
}

// Testing in local units follows the turned shape itself, not its larger bounding box on screen.
bool frameContains(const UiFrame& f, const glm::vec2& screenPoint) {
  glm::vec2 local;
  if (!frameToLocal(f, screenPoint, local)) return false;
  const Rect& r = f.rect;
  // Inclusive edges, so a pointer on the border still hits.
  return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

Rect RectTransform::screenRect() const { return frameScreenBounds(frame()); }
bool RectTransform::screenPointToLocal(const glm::vec2& sp, glm::vec2& local) const {
  return frameToLocal(frame(), sp, local);
}

}  // namespace engine
