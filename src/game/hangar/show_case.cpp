/*
 * One flag, sc, switches between browsing and orbiting, and ShowCase::update applies it to the
 * buttons and the camera's camRot. In camRot, update() turns drags into the angles x (yaw) and y
 * (pitch); lateUpdate() then adds the idle turn and zoom, limits the values and places the camera.
 * start() must come first, as it sets the touch area and the starting angles.
 */
#include "game/hangar/show_case.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

namespace game {

void ShowCase::update() {
  for (const auto& button : {Nextb, Previousb, Play})
    if (engine::GameObject* b = button.get()) b->setActive(!sc);
  if (engine::Camera* cam = engine::Camera::main(scene()))
    if (auto* orbit = cam->gameObject().getComponent<camRot>()) orbit->setEnabled(sc);
}

void camRot::start() {
  const auto w = static_cast<float>(engine().platform().screenWidth());
  const auto h = static_cast<float>(engine().platform().screenHeight());
  // Drags count only from a fifth of the height upwards: on a screen 720 high, y from 144 to 720.
  TouchArea = {0.0f, 0.2f * h, w, 0.8f * h};
  calibrateAccelerometer();
  const glm::vec3 angles = transform().eulerAngles();
  // The names cross over: x holds the turn about the y axis, y the tilt about the x axis.
  x = angles.y;
  y = angles.x;
  distanceCurrent = distanceInitial;
  if (auto* body = gameObject().getComponent<engine::Rigidbody>()) body->freezeRotation = true;
}

void camRot::update() {
  const auto& touches = input().touches();
  if (touches.empty()) return;
  const engine::Touch& t = touches.front();
  const bool inArea = t.position.x >= TouchArea.x && t.position.x <= TouchArea.x + TouchArea.width &&
                      t.position.y >= TouchArea.y && t.position.y <= TouchArea.y + TouchArea.height;
  if (!inArea) return;
  if (t.phase == engine::TouchPhase::Began) {
    startPos = t.position;
  } else if (t.phase == engine::TouchPhase::Moved) {
    // startPos stays where the finger landed, so the offset acts as a speed: held 180 pixels to
    // the right, each Moved frame adds 2 degrees.
    const float dx = t.position.x - startPos.x;
    x += dx / 90.0f;
    right = dx >= 0.0f;
    y -= (t.position.y - startPos.y) / 90.0f;
  }
}

void camRot::lateUpdate() {
  const engine::GameObject* aim = target.get();
  if (!aim) return;
  // Goes on in the direction of the last drag. The step is per frame, so 60 frames a second give
  // 15 degrees a second.
  x += right ? kIdleTurn : -kIdleTurn;
  distanceCurrent -= input().axis("Mouse ScrollWheel") * scrollSpeed;
  const auto& touches = input().touches();
  if (touches.size() >= 2) {
    const engine::Touch& a = touches[0];
    const engine::Touch& b = touches[1];
    const float now = glm::length(a.position - b.position);
    // Subtracting each finger's delta recovers last frame's gap; a spread from 200 to 204 pixels
    // brings the camera 2 units closer.
    const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    distanceCurrent += (now - before) * -0.5f;  // spreading the fingers comes closer
  }
  distanceCurrent = engine::clamp(distanceCurrent, distanceMin, distanceMax);
  // Limited before kTiltOffset is added, so the default limits of -40 and 80 give an applied pitch
  // of about -20.3 to 99.7.
  y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  const glm::quat rotation = engine::quatFromEuler({y + kTiltOffset, x, 0.0f});
  transform().setRotation(rotation);
  transform().setPosition(aim->transform().position() + rotation * glm::vec3(0.0f, 0.0f, -distanceCurrent));
}

float camRot::ClampAngle(float angle, float min, float max) {
  if (angle < -180.0f) angle += 180.0f;
  if (angle > 180.0f) angle -= 180.0f;
  return engine::clamp(angle, min, max);
}

void camRot::calibrateAccelerometer() {
  const glm::vec3 reading = input().acceleration();
  if (glm::length(reading) < 1e-6f || !std::isfinite(glm::length(reading))) {
    calibrationMatrix = glm::mat4(1.0f);  // no reading yet: nothing to correct
    return;
  }
  // `turn` carries +x onto the current reading; its inverse therefore maps that resting direction
  // back to +x.
  const glm::quat turn(glm::vec3(1.0f, 0.0f, 0.0f), glm::normalize(reading));
  calibrationMatrix = glm::inverse(glm::mat4_cast(turn));
}

glm::vec3 camRot::getAccelerometer(const glm::vec3& v) const { return glm::vec3(calibrationMatrix * glm::vec4(v, 0.0f)); }

}  // namespace game
