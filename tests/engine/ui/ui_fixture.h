// A headless engine with the UI system, a pixel-unit canvas (origin at the
// screen centre) and scripted pointer input.
#pragma once
#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "support/pointer_input.h"

namespace testing_support {

class UiFixture : public EngineFixture {
 protected:
  UiFixture() : ui(eng().addSubsystem<engine::UiSystem>()), input(eng()) {}

  static engine::Canvas& addCanvas(engine::Scene& s, int sortOrder = 0, const char* name = "Canvas") {
    auto& c = s.createObject(name).addComponent<engine::Canvas>();
    c.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    c.sortOrder = sortOrder;
    return c;
  }
  // An image centred on screen pixel `center` (bottom-left origin) of the given size.
  static engine::GameObject& addImage(engine::Scene& s, const char* name, engine::GameObject& parent,
                                      glm::vec2 center, glm::vec2 size) {
    engine::GameObject& o = s.createObject(name, &parent);
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.sizeDelta = size;
    o.transform().setLocalPosition(glm::vec3(center - screenCenter(parent), 0.0f));
    o.addComponent<engine::Image>();
    return o;
  }
  // Where a parent's pivot sits on screen, for placing children by screen pixels.
  static glm::vec2 screenCenter(const engine::GameObject& parent) {
    return glm::vec2(engine::uiFrameOf(parent).toScreen * glm::vec3(0, 0, 1));
  }

  void click(glm::vec2 p) {
    input.mouseDown(p);
    step();
    input.mouseUp(p);
    step();
  }
  void tap(int finger, glm::vec2 p) {
    input.touchDown(finger, p);
    step();
    input.touchUp(finger, p);
    step();
  }

  engine::UiSystem& ui;
  PointerInput input;
};

}  // namespace testing_support
