/*
 * Sets panel materials from the interface toggle and the opacity setting; grid adds a turn against
 * the camera before running the roboGui update, while transparency follows the opacity alone.
 */
#include "game/holo/interface_frame.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "game/holo/panel_settings.h"
#include "game/holo/sliders.h"

namespace game {

void roboGui::awake() { material_ = holo::ownMaterial(gameObject(), "interface"); }

void roboGui::update() {
  if (!material_) return;
  glm::vec4& c = material_->color;
  const bool shown = sliders::roboGui;
  // The alpha itself records the state, 0 for hidden and a for shown, so white is written only
  // when the toggle flips.
  if (shown && c.a == 0.0f) c = {1.0f, 1.0f, 1.0f, a};
  if (!shown && c.a == a) c = {1.0f, 1.0f, 1.0f, 0.0f};
  const float opacity = holo::opacitySetting();
  if (shown && a != opacity) {
    a = opacity;
    c.a = a;
  }
}

void grid::start() {
  m_cam = scene().find("Main Camera");
  if (!m_cam) engine::log::warn("Holographic grid: no object named 'Main Camera'; the grid stays as it is");
}

void grid::update() {
  if (m_cam) {
    const glm::quat q = m_cam->transform().rotation();
    // Negating x, y and z inverts a unit quaternion: a camera yaw of 30 degrees turns the grid to
    // -30.
    transform().setRotation(glm::quat(q.w, -q.x, -q.y, -q.z));
  }
  roboGui::update();
}

void transparency::awake() {
  material_ = holo::ownMaterial(gameObject(), "transparency");
  a = holo::opacitySetting();
  holo::applyTint(material_, a);
}

void transparency::update() { holo::followOpacity(material_, a); }

}  // namespace game
