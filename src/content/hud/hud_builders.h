// Small builders for retained-UI screens. The HUD scenes and the UI showcase
// build every element with these, so each screen states only where a piece
// sits and how it looks.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// Where an element sits in its parent: its pivot (a point of itself, in
// fractions from its bottom left) is put `offset` pixels from its anchor (a
// point of the parent, likewise in fractions). Offsets and sizes are canvas
// pixels, y up.
struct UiPlacement {
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 offset{0.0f, 0.0f};
  glm::vec2 size{0.0f, 0.0f};
};

engine::GameObject& addUiElement(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                                 const UiPlacement& placement);

// An element that covers its whole parent.
engine::GameObject& addStretchedElement(engine::Scene& scene, const std::string& name, engine::GameObject& parent);

// A sprite tinted by colour; without a sprite, a block of plain colour.
engine::Image& addImage(engine::GameObject& object, const glm::vec4& colour, engine::TexturePtr sprite = nullptr);

// A sprite nine-sliced so that `border` texture pixels on every side keep
// their shape however the element is stretched.
engine::Image& addSlicedImage(engine::GameObject& object, const glm::vec4& colour, engine::TexturePtr sprite,
                              float border, float texturePixelsPerUnit = 1.0f);

// A sprite (or plain colour) shown only up to its fill amount, wiped in from the origin.
engine::Image& addFilledImage(engine::GameObject& object, const glm::vec4& colour, engine::FillMethod method,
                              int origin, engine::TexturePtr sprite = nullptr);

struct TextLook {
  int size = 18;
  engine::TextAlign align = engine::TextAlign::MiddleCenter;
  glm::vec4 colour{1.0f};
  bool bold = false;
};

// A text on a new child that covers the parent, so the parent's rectangle lays it out.
engine::Text& addStretchedText(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                               const std::string& text, const TextLook& look);

// A control held down: `press` when a finger or the mouse goes down on it,
// `release` when it lifts.
void bindHold(engine::GameObject& control, std::function<void()> press, std::function<void()> release);

}  // namespace content
