// The free-flight model of the player's jet: reads tilt, joystick, keyboard
// axes and the throttle, turns them into an airspeed and a target attitude,
// moves the aircraft along its nose and animates its control surfaces,
// exhaust and engine sound. Also the swipe rolls, the gear toggle and brake.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/common/touch_registrations.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
class ParticleSystem;
class Slider;
}  // namespace engine

namespace game {

class JetController : public engine::Component {
 public:
  // The player's jet is on the ground; shared by the whole process.
  static inline bool Landed = false;

  glm::vec3 rot{0.0f};    // own local Euler angles: x pitch, y heading, z bank
  glm::vec3 srot{0.0f};   // stabilisers' local Euler angles (x driven)
  glm::vec3 input{0.0f};  // this frame's pilot input: x lateral, y longitudinal
  float UpperY = 1000.0f;
  float speedmax = 1000.0f;
  engine::Ref<engine::GameObject> stablizers;
  engine::Ref<engine::GameObject> stablizers1;  // optional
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
  float sp = 0.0f;                           // airspeed; the jet advances 0.2 * sp units per second
  bool Brake = false;
  engine::Ref<engine::GameObject> Brks;
  engine::Ref<engine::ParticleSystem> EngineThrust;
  engine::Ref<engine::ParticleSystem> EngineThrust2;  // optional
  engine::Ref<engine::GameObject> Ftire;
  engine::Ref<engine::GameObject> Rtire;
  engine::Ref<engine::GameObject> Ltire;
  engine::Ref<engine::GameObject> LandGear;  // active: the gear is down
  engine::Ref<engine::GameObject> LandGearButton;
  engine::Ref<engine::Image> LGtext;  // optional
  engine::Ref<engine::AudioSource> LandingGearSound;
  bool AirStart = false;
  engine::Ref<engine::Slider> Throtle;
  glm::vec2 Mag{0.0f};
  glm::vec2 Previous{0.0f};
  glm::vec2 Current{0.0f};
  engine::Ref<engine::GameObject> FireButton;
  engine::Ref<engine::GameObject> Boost;  // optional
  bool LandngGearup = false;

  void calliberate();
  void StartBrake() { Brake = true; }
  void StopBrake() { Brake = false; }
  void LandingMechanism();
  void disableTyres();

  // Touch rolls: handlers get the finger id and the position in pixels from the top left.
  void Begin2(int fingerId, glm::vec2 pos);
  void Moved2(int fingerId, glm::vec2 pos);
  void Ended2(int fingerId, glm::vec2 pos);
  void Cancelled2(int fingerId, glm::vec2 pos);
  void Stationary2(int fingerId, glm::vec2 pos);
  void ResetAnimator();

 protected:
  void start() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  float throttle() const;  // normalised 0..1; 0 without a slider
  float height() const;
  void scheduleReset();
  void setRoll(bool right, bool left);
  void playWheel(const engine::Ref<engine::GameObject>& wheel, const char* clip, bool extend);
  void playWheels(bool extend);
  void setGearActive(bool on);  // the gear and the three wheels

  void warnMissingParts() const;

  TouchRegistrations touches_;
};

}  // namespace game
