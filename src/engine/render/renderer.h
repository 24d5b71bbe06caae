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

class Renderer : public Component {
 public:
  bool isVisible() const { return visible_; }
  // World-space box around what is drawn (empty when nothing is).
  virtual Bounds bounds() const = 0;
  // Adds what this renderer draws as seen from the view.
  virtual void collect(RenderQueue& queue, const ViewInfo& view) const = 0;

 protected:
  // Once per frame before anything is drawn, on game time (particles simulate here).
  virtual void advance(float /*dt*/) {}

 private:
  friend class RenderSystem;
  bool visible_ = false;
};

}  // namespace engine
