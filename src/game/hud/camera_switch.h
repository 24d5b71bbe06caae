// The view switch: chase view (main camera, crosshair shown) or cockpit view
// (the "cockpitcam" camera drawn over the chase view, crosshair hidden).
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class CameraSwitch : public engine::Component {
 public:
  // The cockpit view is on; shared by the whole process, and set again from
  // the cockpit camera when a scene starts.
  static inline bool c = false;

  engine::Ref<engine::GameObject> CockPitCam;    // found by the tag "cockpitcam"
  engine::Ref<engine::GameObject> CrossHair;     // found by the tag "Crosshair"
  engine::Ref<engine::GameObject> CrossHairCam;  // scene-set: what draws the crosshair

  // Toggles between chase and cockpit view (key "C" or an on-screen button).
  void CockPitView();

 protected:
  void start() override;
  void update() override;
};

}  // namespace game
