// What both flight models of the player's jet share: the pilot's input
// (tilt or the keyboard axes, plus the on-screen stick), the animation of the
// control surfaces, the two roll parameters on the aircraft's animator, and
// the touch handlers that end a roll when a finger lifts or rests, and the
// afterburner the boost lights in the exhaust.
#pragma once
#include <glm/glm.hpp>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/common/touch_registrations.h"

namespace engine {
class Animator;
}

namespace game {

class JetControls : public engine::Component {
 public:
  glm::vec3 rot{0.0f};    // own local Euler angles: x pitch, y heading, z bank
  glm::vec3 srot{0.0f};   // stabilisers' local Euler angles (x driven)
  glm::vec3 input{0.0f};  // this frame's pilot input: x lateral, y longitudinal
  engine::Ref<engine::GameObject> stablizers;
  engine::Ref<engine::GameObject> stablizers1;  // optional
  // Carries the bools "Multiroling" (roll right) and "MultirolingN" (roll left).
  engine::Ref<engine::Animator> F16;
  engine::Ref<engine::GameObject> LeftAlliron;
  engine::Ref<engine::GameObject> RightAlliron;
  glm::vec3 LArot{0.0f};
  glm::vec3 RArot{0.0f};
  engine::Ref<engine::GameObject> Radr;
  engine::Ref<engine::GameObject> Radr2;  // optional
  glm::vec3 RadrRot{0.0f};
  glm::vec3 RadrRot2{0.0f};
  engine::Ref<engine::GameObject> joystick;  // optional, carries a kit::ScreenJoystick
  // Swipe tracking: the drag since the last reset, the last and current move.
  glm::vec2 Mag{0.0f};
  glm::vec2 Previous{0.0f};
  glm::vec2 Current{0.0f};

  // Touch handlers: the finger id and the position in pixels from the top left.
  // A touch's drag is measured from where it begins.
  void Begin2(int fingerId, glm::vec2 pos);
  virtual void Moved2(int fingerId, glm::vec2 pos) = 0;
  // Lifting or resting a finger ends a roll 1.5 s later.
  void Ended2(int fingerId, glm::vec2 pos);
  void Cancelled2(int fingerId, glm::vec2 pos);
  void Stationary2(int fingerId, glm::vec2 pos);
  void ResetAnimator();

  // The boost calls this every frame it surges: the afterburner (0..1)
  // flares up in the exhaust and dies down again once the calls stop.
  void afterburn() { afterburning_ = true; }
  float afterburner() const { return afterburner_; }

 protected:
  void onDestroy() override;

  // The aircraft's and its surfaces' local Euler angles become the working angles.
  void captureAngles();
  // Switches on the mouse's stand-in touches and registers the five handlers.
  void registerTouches();
  // Tilt times tiltFactor on Android, the axes elsewhere, plus the stick's
  // deflection; not yet clamped.
  glm::vec3 readInput(float tiltFactor) const;
  void clampInput();
  // Stabilisers, ailerons and rudders ease toward what the input asks.
  void animateSurfaces(float dt);
  // The parameter switched off goes first, so the two are never both on.
  void setRoll(bool right, bool left);
  // Adds the move since the last accepted one to the drag.
  void accumulateDrag(glm::vec2 pos);
  // This frame's afterburner, eased toward lit or out after the frame's
  // updates (where the boost calls afterburn()); returns it.
  float easeAfterburner(float dt);
  // An exhaust colour brightened by the afterburner, whiter where it is hottest.
  glm::vec4 afterburnerGlow(const glm::vec4& color) const;
  // Logs, once, the required parts that are not set: the animator and the
  // surfaces every jet has, then the model's own (name, set). The optional
  // ones (second stabilisers and rudder, the stick) are never listed.
  void warnMissingParts(const char* model, std::initializer_list<std::pair<const char*, bool>> own,
                        const char* consequence = "") const;

 private:
  void scheduleReset();

  TouchRegistrations touches_;
  bool afterburning_ = false;  // afterburn() was called since the last ease
  float afterburner_ = 0.0f;
};

}  // namespace game
