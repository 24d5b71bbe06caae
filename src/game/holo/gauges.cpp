/*
 * Each update asks the derived gauge for its setting, turns it into a frame number and puts that
 * texture on the material fetched in awake.
 */
#include "game/holo/gauges.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "game/holo/panel_settings.h"

namespace game {

// A value of 100 gives frame 0, 50 gives 9.5003 and so frame 10, and 0 gives frame 19.
int FrameGauge::frameFor(float value) { return holo::roundHalfEven((100.0f - value) / 5.263f); }

void FrameGauge::awake() {
  goMaterial = holo::ownMaterial(gameObject(), element_);
  // Needed at once because followOpacity re-tints only on a change, and a starts at 1, which may
  // already equal the opacity.
  holo::applyTint(goMaterial, a);
}

void FrameGauge::start() {
  textures = engine().resources().textures(folder_);
  if (!textures.empty() && static_cast<int>(textures.size()) < kFrames)
    engine::log::warn("Holographic ", element_, " has ", textures.size(), " frames under '", folder_, "', ", kFrames,
                      " expected; the lower settings show its last frame");
}

void FrameGauge::update() {
  holo::followOpacity(goMaterial, a);
  frameCounter = frameFor(takeSetting());
  if (!textures.empty()) frameCounter = std::min(frameCounter, static_cast<int>(textures.size()) - 1);
  if (goMaterial) goMaterial->texture = textures.empty() ? nullptr : textures[static_cast<std::size_t>(frameCounter)];
}

float health::takeSetting() { return health_ = holo::healthSetting(); }
float armor::takeSetting() { return armor_ = holo::armorSetting(); }

}  // namespace game
