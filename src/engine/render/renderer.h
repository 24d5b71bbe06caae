// The base of everything drawn. A renderer knows its world bounds and turns
// itself into draw items for one camera; the render system tracks whether
// any enabled camera sees it and tells the components of its object when
// that changes (onBecameVisible / onBecameInvisible).
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/bounds.h"

namespace engine {

class RenderQueue;
struct ViewInfo;

class Renderer;

// A renderer that may be drawn this frame (active, enabled, not being
// destroyed) with its world box, worked out once for every camera.
struct Drawable {
  Renderer* renderer;
  Bounds box;
};

class Renderer : public Component {
 public:
  bool isVisible() const { return visible_; }
  // World-space box around what is drawn (empty when nothing is).
  virtual Bounds bounds() const = 0;
  // Adds what this renderer draws as seen from the view.
  void collect(RenderQueue& queue, const ViewInfo& view) const { collect(queue, view, bounds()); }
  // The same with its world box already known: the render system works each
  // box out once a frame, for every camera's culling and for this.
  virtual void collect(RenderQueue& queue, const ViewInfo& view, const Bounds& box) const = 0;

 protected:
  // Once per frame before anything is drawn, on game time (particles simulate here).
  virtual void advance(float /*dt*/) {}

 private:
  friend class RenderSystem;
  bool visible_ = false;
};

}  // namespace engine
