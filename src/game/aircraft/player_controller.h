// The keyboard-and-mouse pilot of a kit-driven aircraft. PlayerController
// reads the player each frame while Active: it locks the cursor, steers roll
// and pitch with the mouse ("Mouse X", "Mouse Y"), yaws with A and D (both
// held cancel out), speeds up with W, fires the selected weapon while "Fire1"
// is held and switches weapons when R goes down. With Active false it reads
// nothing and leaves the cursor alone (the overlay frees it on pause and game
// over). PlayerManager hands the aircraft's cockpit camera to the scene's
// ViewCameras.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kit {
class FlightPhysics;
class TargetMarkers;
}  // namespace kit

namespace game {

class PlayerController : public engine::Component {
 public:
  engine::Ref<kit::FlightPhysics> flight;  // found on the same object at start-up
  bool Active = true;

 protected:
  void start() override;
  void update() override;
};

class PlayerManager : public engine::Component {
 public:
  engine::Ref<PlayerController> PlayerControl;
  engine::Ref<kit::TargetMarkers> Indicate;

 protected:
  void awake() override;
  void start() override;
};

}  // namespace game
