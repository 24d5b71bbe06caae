/*
 * Every update refreshes the written rate, works out a frame delay from the health and starts
 * another PlayLoop with it. The first PlayLoop to finish its wait advances the curve and stops the
 * others, which is how the delay sets the speed.
 */
#include "game/holo/pulse.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/text_mesh.h"
#include "game/holo/gauges.h"
#include "game/holo/panel_settings.h"

namespace game {

void pulse::awake() {
  goMaterial = holo::ownMaterial(gameObject(), "pulse");
  holo::applyTint(goMaterial, a);
}

void pulse::start() { textures = engine().resources().textures("Holographic/output/pulse"); }

void pulse::update() {
  t += 1;
  holo::followOpacity(goMaterial, a);
  // t starts at 85, so the first update draws a rate at once; after that one is drawn every 11
  // updates.
  if (t > 10) {
    t = 0;
    const float r = engine().random().range(-3.0f, 3.0f);
    // Health 60 gives -48 + 165 = 117, give or take 3.
    pulse_ = static_cast<float>(holo::roundHalfEven(r + (health::health_ / -1.25f + 165.0f)));
  }
  if (engine::Transform* label = transform().find("p_text")) {
    if (auto* text = label->gameObject().getComponent<engine::TextMesh>()) text->text = holo::formatSetting(pulse_);
  }
  // Full health waits 0.04 s a frame, none 0.015 s.
  delay = health::health_ / 4000.0f + 0.015f;
  startRoutine("PlayLoop", PlayLoop(delay));
  if (goMaterial && !textures.empty())
    goMaterial->texture = textures[static_cast<std::size_t>(frameCounter) % textures.size()];
}

engine::Routine pulse::PlayLoop(float wait) {
  co_await engine::seconds(wait);
  if (!textures.empty()) frameCounter = (frameCounter + 1) % static_cast<int>(textures.size());
  // Without this, the routines started on the other updates would each advance the curve too.
  stopRoutine("PlayLoop");
}

void pulse_rotation::update() {
  engine::Transform* parent = transform().parent();
  engine::Transform* grandparent = parent ? parent->parent() : nullptr;
  // This is the quaternion's y component, not an angle: a pure yaw of 20 degrees reads about 0.17.
  // The roll below is added anew on each update.
  const float own = transform().rotation().y;
  rot = own - (grandparent ? grandparent->rotation().y : 0.0f);
  engine::log::debug(rot, " ", parent ? parent->rotation().x : 0.0f, " ", transform().rotation().x);
  transform().rotate(glm::vec3(0, 0, 1), rot * 10.0f, engine::Space::Self);
}

}  // namespace game
