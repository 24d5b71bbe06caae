/*
 * Switches between cameras by index and moves a chase camera each frame. Adding, switching and
 * starting all go through show(), which enables the camera at `current` and turns the other live
 * ones off. The chase camera snaps to its place at start and eases after it in lateUpdate; once
 * its target is gone it eases to a fixed watching point.
 */
#include "kit/view_cameras.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"

namespace kit {

void ViewCameras::addCamera(engine::GameObject& object) {
  auto* camera = object.getComponent<engine::Camera>();
  if (!camera) {
    engine::log::warn("ViewCameras: '", object.name(), "' has no camera; it is not added");
    return;
  }
  if (std::any_of(cameras.begin(), cameras.end(), [&](const auto& c) { return c.get() == camera; })) return;
  cameras.emplace_back(camera);
  show();
}

engine::Camera* ViewCameras::currentCamera() const {
  if (current < 0 || current >= static_cast<int>(cameras.size())) return nullptr;
  return cameras[static_cast<std::size_t>(current)].get();
}

void ViewCameras::next() {
  const int count = static_cast<int>(cameras.size());
  for (int step = 1; step <= count; ++step) {
    // The second modulo lifts a negative `current` into range: with 3 cameras, current -5 and step
    // 1, -4 % 3 is -1, and (-1 + 3) % 3 gives 2. The last step comes back to a valid `current`, so
    // a sole camera stays on.
    const int candidate = ((current + step) % count + count) % count;
    if (cameras[static_cast<std::size_t>(candidate)]) {
      current = candidate;
      break;
    }
  }
  show();
}

void ViewCameras::show() {
  for (std::size_t i = 0; i < cameras.size(); ++i)
    if (engine::Camera* c = cameras[i].get()) c->setEnabled(static_cast<int>(i) == current);
}

void ViewCameras::start() {
  if (!currentCamera()) current = 0;
  show();
}

void ViewCameras::update() {
  if (input().keyDown(switchKey) || (!currentCamera() && !cameras.empty())) next();
}

void FollowCamera::start() { follow(0.0f, true); }

void FollowCamera::lateUpdate() { follow(time().deltaTime, false); }

void FollowCamera::follow(float dt, bool snap) {
  engine::Transform& self = transform();
  glm::vec3 up{0, 1, 0};
  if (engine::GameObject* t = target.get()) {
    const engine::Transform& tt = t->transform();
    const glm::vec3 place = tt.transformPoint(offset);
    self.setPosition(snap ? place : glm::mix(self.position(), place, engine::easeStep(stiffness, dt)));
    lookPoint_ = tt.position() + tt.forward() * lookAhead;
    up = tt.up();
    lastSeen_ = tt.position();
    following_ = true;
  } else if (following_) {
    // The target is gone: back off and up, and watch where it was.
    following_ = false;
    glm::vec3 away = self.position() - lastSeen_;
    away.y = 0.0f;
    // Straight above or below the target no level direction is left to normalize, so -Z stands in.
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec3(0, 0, -1);
    watchFrom_ = lastSeen_ + away * watchDistance + glm::vec3(0.0f, watchDistance * 0.5f, 0.0f);
    lookPoint_ = lastSeen_;
  } else if (watchFrom_) {
    self.setPosition(glm::mix(self.position(), *watchFrom_, engine::easeStep(0.8f, dt)));
  }
  if (glm::length(lookPoint_ - self.position()) < 1e-3f) return;
  const glm::quat from = self.rotation();
  // lookAt sets the full turn at once; the slerp then eases from the rotation saved before it.
  self.lookAt(lookPoint_, up);
  if (!snap) self.setRotation(glm::slerp(from, self.rotation(), engine::easeStep(turnStiffness, dt)));
}

}  // namespace kit
