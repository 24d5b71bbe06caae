/*
 * Searches the scene's objects in order and returns the first one that passes every test for being
 * shown. A candidate that fails is skipped rather than ending the search, so a hidden object does
 * not mask a later one of the same name.
 */
#include "engine/ui/control_point.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

bool showsSomething(const GameObject& o) {
  // PointerHandler is not a Component, so the cast across the object's bases is what finds it.
  for (const auto& c : o.components())
    if (c->isActiveAndEnabled() && (dynamic_cast<Graphic*>(c.get()) || dynamic_cast<PointerHandler*>(c.get())))
      return true;
  return false;
}

}  // namespace

std::optional<glm::vec2> controlPoint(Scene& scene, std::string_view name) {
  for (const auto& object : scene.objects()) {
    GameObject& o = *object;
    if (o.name() != name || !o.activeInHierarchy() || !showsSomething(o)) continue;
    const Canvas* canvas = canvasOf(o);
    const auto* rect = o.getComponent<RectTransform>();
    if (!canvas || !canvas->isActiveAndEnabled() || !rect) continue;
    // This is the bounding box on screen, so a turned element still yields its middle.
    const Rect r = rect->screenRect();
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) continue;
    const glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    Platform& platform = scene.engine().platform();
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > static_cast<float>(platform.screenWidth()) ||
        centre.y > static_cast<float>(platform.screenHeight()))
      continue;
    return centre;
  }
  return std::nullopt;
}

}  // namespace engine
