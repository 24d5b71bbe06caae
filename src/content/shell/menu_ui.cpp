/*
 * Makes the shared building blocks of the menu screens. The functions create their object in the
 * given scene, attach its components and return a reference, so callers can adjust the result, for
 * example by turning off a label's bold type. Buttons get their caption through label, so both
 * keep one look.
 */
#include "content/shell/menu_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprites.h"

namespace content::menu {

engine::GameObject& camera(engine::Scene& scene) {
  engine::GameObject& cam = scene.createObject("Main Camera");
  cam.setTag("MainCamera");
  auto& c = cam.addComponent<engine::Camera>();
  c.clear = engine::ClearMode::SolidColor;
  c.backgroundColor = {0.07f, 0.11f, 0.19f, 1.0f};
  return cam;
}

engine::GameObject& canvas(engine::Scene& scene, const std::string& name, int sortOrder) {
  engine::GameObject& root = scene.createObject(name);
  auto& c = root.addComponent<engine::Canvas>();
  c.match = 1.0f;
  c.sortOrder = sortOrder;
  return root;
}

engine::Text& label(engine::Scene& scene, engine::GameObject& parent, const std::string& text, int size,
                    const glm::vec4& colour, engine::TextAlign align) {
  // The text object is named after its parent, so a parent called "Quit" gets a child "Quit text".
  return addStretchedText(scene, parent.name() + " text", parent, text,
                          {.size = size, .align = align, .colour = colour, .bold = true});
}

engine::GameObject& button(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                           const std::string& text, const UiPlacement& at, std::function<void()> onClick,
                           const glm::vec4& colour) {
  engine::GameObject& b = addUiElement(scene, name, parent, at);
  addSlicedImage(b, colour, engine::sprites::roundedRect(64, 64, 18), 18);
  b.addComponent<engine::Button>().onClick = std::move(onClick);
  // The caption size follows the button's height, cut to a whole number: 84 high gives 33. An
  // empty text creates no label object.
  if (!text.empty()) label(scene, b, text, static_cast<int>(at.size.y * 0.4f));
  return b;
}

engine::GameObject& card(engine::Scene& scene, engine::GameObject& parent, const std::string& name, const UiPlacement& at) {
  engine::GameObject& c = addUiElement(scene, name, parent, at);
  addSlicedImage(c, kCard, engine::sprites::roundedRect(64, 64, 20), 20);
  return c;
}

}  // namespace content::menu
