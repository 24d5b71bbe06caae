#include "game/hud/camera_switch.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/missions/gui.h"

namespace game {
namespace {

void enableCamera(const engine::Ref<engine::GameObject>& o, bool on) {
  if (!o) return;
  if (auto* cam = o->getComponent<engine::Camera>()) cam->setEnabled(on);
}

}  // namespace

void CameraSwitch::start() {
  CockPitCam = scene().findWithTag("cockpitcam");
  CrossHair = scene().findWithTag("Crosshair");
  // The flag outlives the scene that set it; the new scene's cockpit camera
  // says which view this one starts in (the chase view in every mission).
  const engine::Camera* cockpit = CockPitCam ? CockPitCam->getComponent<engine::Camera>() : nullptr;
  c = cockpit && cockpit->enabled();
  if (CrossHairCam) {
    // Re-initialised: off and straight back on.
    CrossHairCam->setActive(false);
    CrossHairCam->setActive(true);
  }
}

void CameraSwitch::update() {
  if (engine().input().keyDown(engine::Key::C)) CockPitView();
}

void CameraSwitch::CockPitView() {
  const bool wasCockpit = c;
  c = !c;
  if (wasCockpit) {
    enableCamera(CockPitCam, false);
    if (CrossHair) {
      CrossHair->setActive(true);
      if (CrossHairCam && !gui::MComp) CrossHairCam->setActive(true);
    }
  } else {
    enableCamera(CockPitCam, true);
    if (CrossHair) {
      CrossHair->setActive(false);
      if (CrossHairCam) CrossHairCam->setActive(false);
    }
  }
}

}  // namespace game
