/*
 * Shows a projectile's hit or miss on a shared marker image and hides it again. HittexOn notes a
 * hit in chk, which its delayed dis() reads to decide on the miss sprite. HitTexof watches only
 * whether the image is enabled, so the two sides are linked by nothing but that image.
 */
#include "game/missions/hit_markers.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/missions/command_sounds.h"
#include "game/missions/contact_tags.h"

namespace game {
namespace {

constexpr float kMissCheckSeconds = 1.5f;
constexpr float kMarkerSeconds = 1.0f;

// The marker's image, when the scene has a marker with one.
engine::Image* markerImage(const engine::Scene& scene) {
  engine::GameObject* marker = scene.findWithTag("HitTex");
  return marker ? marker->getComponent<engine::Image>() : nullptr;
}

void raise(engine::Image& image, const engine::TexturePtr& sprite) {
  image.setEnabled(true);
  image.sprite = sprite;
}

}  // namespace

void HittexOn::start() { schedule("dis", kMissCheckSeconds, [this] { dis(); }); }

void HittexOn::onCollision(const engine::Collision& collision) {
  // Striking anything else leaves chk false, so that shot still counts as a miss.
  if (otherColliderTag(collision) != "EnemyJet") return;
  if (engine::Image* image = markerImage(scene())) raise(*image, hit);
  chk = true;
}

void HittexOn::dis() {
  if (chk) return;
  engine::Image* image = markerImage(scene());
  if (!image) return;
  raise(*image, mis);
  if (engine().random().range(0, 3) == 2)
    if (CommandSounds* radio = CommandSounds::find(scene())) radio->CleaUpMindd();
}

void HitTexof::update() {
  auto* image = gameObject().getComponent<engine::Image>();
  // While chk is set no second hide is scheduled, so a marker raised again after 0.6 s still goes
  // at about 1 s.
  if (!image || !image->enabled() || chk) return;
  chk = true;
  schedule("dis", kMarkerSeconds, [this] { dis(); });
}

void HitTexof::dis() {
  if (auto* image = gameObject().getComponent<engine::Image>()) image->setEnabled(false);
  // Cleared so that the next raise gets its own hide.
  chk = false;
}

}  // namespace game
