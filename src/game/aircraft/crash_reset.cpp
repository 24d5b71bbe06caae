/*
 * Watches the jet's height over tagged ground and puts it back at its start state on contact.
 * start records position, rotation and speed, so it must run while the jet still stands at its
 * starting point; lateUpdate probes each frame and calls restart on a touch.
 */
#include "game/aircraft/crash_reset.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/slider.h"
#include "game/aircraft/jet_controller.h"

namespace game {
namespace {

constexpr float kProbeHeight = 5000.0f;  // above any ground the range has

}  // namespace

void CrashReset::start() {
  startPosition_ = transform().position();
  startEuler_ = transform().eulerAngles();
  if (auto* jet = gameObject().getComponent<JetController>()) startSpeed_ = jet->sp;
  if (message) message->setActive(false);
}

void CrashReset::lateUpdate() {
  if (touchesGround()) restart();
}

bool CrashReset::touchesGround() const {
  auto* physics = engine().subsystem<engine::Physics>();
  if (!physics) return false;
  const glm::vec3 p = transform().position();
  // Every hit, not the nearest: a jet that dived through the runway slab
  // still finds the ground under it.
  for (const auto& hit :
       physics->raycastAll(p + glm::vec3(0, kProbeHeight, 0), {0, -1, 0}, kProbeHeight * 2.0f, &gameObject())) {
    if (!hit.collider) continue;
    const std::string& tag = hit.collider->gameObject().tag();
    if (std::find(groundTags.begin(), groundTags.end(), tag) == groundTags.end()) continue;
    // With the jet at height 100 and a clearance of 1, ground at 99.5 counts and ground at 98 does
    // not. Ground above the jet counts too.
    if (hit.point.y > p.y - clearance) return true;
  }
  return false;
}

void CrashReset::restart() {
  // Read before the move, so the log names the crash site.
  const glm::vec3 at = transform().position();
  engine::log::info("Crashed into the ground at (", static_cast<int>(at.x), ", ", static_cast<int>(at.y), ", ",
                    static_cast<int>(at.z), "): back at the start");
  transform().setPosition(startPosition_);
  transform().setEulerAngles(startEuler_);
  if (auto* body = gameObject().getComponent<engine::Rigidbody>()) {
    body->setVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
  }
  if (auto* jet = gameObject().getComponent<JetController>()) {
    // Taken from the transform after its reset; the controller's own copy would otherwise still
    // hold the crash attitude.
    jet->rot = transform().localEulerAngles();
    jet->sp = startSpeed_;
    jet->StopBrake();
    if (jet->Throtle) jet->Throtle->setValue(jet->Throtle->minValue);
    if (jet->LandngGearup) {
      // Lower the gear again, even while it is still folding away.
      jet->cancelScheduled("disableTyres");
      // Run at once in place of the cancelled call, which could otherwise fire after the gear is
      // lowered.
      jet->disableTyres();
      jet->LandingMechanism();
    }
    JetController::Landed = true;
  }
  if (message) {
    message->setActive(true);
    schedule("hideMessage", messageSeconds, [this] {
      if (message) message->setActive(false);
    });
  }
}

}  // namespace game
