// The free-flight model of the player's jet: reads tilt, joystick, keyboard
// axes and the throttle, turns them into an airspeed and a target attitude,
// moves the aircraft along its nose and animates its control surfaces,
// exhaust (with the throttle, and past full power with the boost's
// afterburner) and engine sound. Also the swipe rolls, the gear toggle and brake.
// The input, surfaces and roll parameters are JetControls', shared with the
// framed flight of JetController1.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/aircraft/jet_controls.h"

namespace engine {
class AudioSource;
class Image;
class ParticleSystem;
class Slider;
}  // namespace engine

namespace game {

class JetController : public JetControls {
 public:
  // The player's jet is on the ground; shared by the whole process.
  static inline bool Landed = false;

  float UpperY = 1000.0f;
  float speedmax = 1000.0f;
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
  engine::Ref<engine::GameObject> FireButton;
  engine::Ref<engine::GameObject> Boost;  // optional
  bool LandngGearup = false;

  void calliberate();
  void StartBrake() { Brake = true; }
  void StopBrake() { Brake = false; }
  void LandingMechanism();
  void disableTyres();

  // A swipe of more than 90 pixels above height 40 with "Fire1" held rolls to its side.
  void Moved2(int fingerId, glm::vec2 pos) override;

 protected:
  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  float throttle() const;  // normalised 0..1; 0 without a slider
  float height() const;
  void playWheel(const engine::Ref<engine::GameObject>& wheel, const char* clip, bool extend);
  void playWheels(bool extend);
  void setGearActive(bool on);  // the gear and the three wheels

  glm::vec4 thrustColors_[2]{glm::vec4(1.0f), glm::vec4(1.0f)};  // the exhausts' own, as set up
};

}  // namespace game
