#include "content/hud/flight_cameras.h"

#include "content/hud/cockpit.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/hud/cam_controller.h"
#include "game/hud/show_with_camera.h"

namespace content {

FlightCameras buildFlightCameras(engine::Scene& scene, engine::GameObject& jet, const AircraftParts& parts,
                                 const ChaseView& view) {
  FlightCameras cams;
  engine::GameObject& mount = scene.createObject("Chase mount", &jet);
  mount.transform().setLocalEulerAngles({view.mountPitch, 0, 0});
  engine::GameObject& chase = scene.createObject("Main Camera", &mount);
  chase.setTag("MainCamera");
  chase.transform().setLocalPosition(view.offset);
  cams.chase = &chase.addComponent<engine::Camera>();
  cams.chase->fieldOfView = view.fieldOfView;
  cams.chase->nearClip = 0.5f;
  cams.chase->farClip = 20000;
  chase.addComponent<engine::AudioListener>();
  chase.addComponent<game::CamController>();

  engine::GameObject* eye = parts.cockpitCameraMount ? parts.cockpitCameraMount : &jet;
  engine::GameObject& pit = scene.createObject("Cockpit camera", eye);
  pit.setTag("cockpitcam");
  cams.cockpit = &pit.addComponent<engine::Camera>();
  cams.cockpit->fieldOfView = 72;
  cams.cockpit->nearClip = 0.1f;
  cams.cockpit->farClip = 20000;
  cams.cockpit->depth = 1;
  cams.cockpit->setEnabled(false);
  // The eye sits ahead of the canopy's frame hoop, looking over the panel.
  pit.transform().setLocalPosition({0, 0.02f, 0.75f});
  auto& interior = pit.addComponent<game::ShowWithCamera>();
  interior.camera = *cams.cockpit;
  interior.target = buildCockpit(scene, pit);
  return cams;
}

}  // namespace content
