#include "content/hud/weapon_hud_common.h"

#include <memory>

#include "content/hud/hud_builders.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprites.h"
#include "game/aircraft/fire_controls.h"
#include "game/missions/hit_markers.h"

namespace content {
namespace {

// A white sprite painted in one colour, so the marker's image can stay white
// while its sprite alone tells a hit from a miss.
engine::TexturePtr painted(const engine::TexturePtr& white, const glm::vec4& colour, const char* name) {
  auto t = std::make_shared<engine::Texture>(white->width(), white->height(), name);
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) t->setPixel(x, y, white->pixel(x, y) * colour);
  t->markDirty();
  return t;
}

}  // namespace

CrosshairOverlay buildCrosshairOverlay(engine::Scene& scene, const CrosshairLook& look) {
  engine::GameObject& overlay = scene.createObject("Crosshair camera");
  overlay.addComponent<engine::Canvas>().sortOrder = -1;  // under the HUD's controls
  engine::GameObject& cross =
      addUiElement(scene, "Crosshair", overlay, {.offset = {0, look.lift}, .size = glm::vec2(look.size)});
  cross.setTag("Crosshair");
  addImage(cross, look.colour, engine::sprites::crosshair(128)).raycastTarget = false;

  // The hit / miss marker over the crosshair, raised by the player's shots.
  engine::GameObject& marker = addUiElement(scene, "Hit marker", cross, {.size = glm::vec2(look.markerSize)});
  marker.setTag("HitTex");
  auto& img = addImage(marker, glm::vec4(1.0f), hitMarkerSprite());  // the shots set hit or miss
  img.raycastTarget = false;
  img.setEnabled(false);
  return {overlay, cross, img};
}

engine::TexturePtr hitMarkerSprite() {
  static const engine::TexturePtr sprite =
      painted(engine::sprites::hitMarker(128), {1.0f, 0.22f, 0.15f, 1.0f}, "hit marker red");
  return sprite;
}

engine::TexturePtr missMarkerSprite() {
  static const engine::TexturePtr sprite =
      painted(engine::sprites::ring(128, 7), {0.75f, 0.78f, 0.80f, 0.8f}, "miss marker grey");
  return sprite;
}

void wireFireHudParts(game::FireControls& fire, const FireHudParts& parts) {
  fire.bulletCounter = parts.gunCounter;
  fire.MissileCounter = parts.missileCounter;
  fire.leftmissile = parts.leftMissile;
  fire.Rightmissile = parts.rightMissile;
  fire.topBar = parts.topBar;
  fire.MissileBundle = parts.missileBundle;
  const engine::Ref<game::FireControls> f(fire);
  parts.missileBundleClose->getComponent<engine::Button>()->onClick = [f] {
    if (f) f->closeMissileBundle();
  };
  parts.hitMarker->addComponent<game::HitTexof>();
}

}  // namespace content
