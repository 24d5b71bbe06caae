/*
 * Creates UI elements as children of a given parent and returns a reference to the new part, so a
 * caller can go on setting fields such as raycastTarget. The sliced and filled variants start from
 * addImage and then switch the image type; text goes through addStretchedElement. The scene
 * creates the objects, and nothing here keeps state between calls.
 */
#include "content/hud/hud_builders.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/rect_transform.h"

namespace content {

engine::GameObject& addUiElement(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                                 const UiPlacement& placement) {
  engine::GameObject& o = scene.createObject(name, &parent);
  auto& rt = o.addComponent<engine::RectTransform>();
  // Both anchors sit on one point, so the size is the element's own: a {52, 52} button stays 52
  // canvas pixels whatever its parent measures.
  rt.anchorMin = rt.anchorMax = placement.anchor;
  rt.pivot = placement.pivot;
  rt.sizeDelta = placement.size;
  rt.setAnchoredPosition(placement.offset);
  return o;
}

engine::GameObject& addStretchedElement(engine::Scene& scene, const std::string& name, engine::GameObject& parent) {
  engine::GameObject& o = scene.createObject(name, &parent);
  o.addComponent<engine::RectTransform>().stretchToParent();
  return o;
}

engine::Image& addImage(engine::GameObject& object, const glm::vec4& colour, engine::TexturePtr sprite) {
  auto& image = object.addComponent<engine::Image>();
  image.color = colour;
  image.sprite = std::move(sprite);
  return image;
}

engine::Image& addSlicedImage(engine::GameObject& object, const glm::vec4& colour, engine::TexturePtr sprite,
                              float border, float texturePixelsPerUnit) {
  engine::Image& image = addImage(object, colour, std::move(sprite));
  image.type = engine::ImageType::Sliced;
  // One width serves all four sides, so a sprite's corners must fit inside border by border
  // texture pixels.
  image.sliceBorder = glm::vec4(border);
  image.slicePixelsPerUnit = texturePixelsPerUnit;
  return image;
}

engine::Image& addFilledImage(engine::GameObject& object, const glm::vec4& colour, engine::FillMethod method,
                              int origin, engine::TexturePtr sprite) {
  engine::Image& image = addImage(object, colour, std::move(sprite));
  image.type = engine::ImageType::Filled;
  image.fillMethod = method;
  image.fillOrigin = origin;
  return image;
}

engine::Text& addStretchedText(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                               const std::string& text, const TextLook& look) {
  auto& t = addStretchedElement(scene, name, parent).addComponent<engine::Text>();
  t.text = text;
  t.fontSize = look.size;
  t.alignment = look.align;
  t.color = look.colour;
  t.bold = look.bold;
  return t;
}

// Both callbacks must hold a function, because calling an empty std::function throws when the
// pointer event arrives. They are moved into the trigger, so what they capture must outlive the
// control or be checked inside them.
void bindHold(engine::GameObject& control, std::function<void()> press, std::function<void()> release) {
  auto& trigger = control.addComponent<engine::EventTrigger>();
  trigger.onDown = [press = std::move(press)](const engine::PointerEvent&) { press(); };
  trigger.onUp = [release = std::move(release)](const engine::PointerEvent&) { release(); };
}

}  // namespace content
