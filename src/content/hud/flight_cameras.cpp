/*
 * Creates the chase and cockpit cameras as descendants of the jet, so they follow it through the
 * object hierarchy with no code here to move them. Chase placement goes through two steps, a
 * tilted mount and then an offset inside it. The scene owns the cameras, and the returned struct
 * only points at them.
 */
#include "content/hud/flight_cameras.h"

#include "content/hud/cockpit.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/hud/cam_controller.h"
#include "game/hud/show_with_camera.h"

namespace content {

engine::Camera& buildCockpitCamera(engine::Scene& scene, engine::GameObject& jet, const AircraftParts& parts) {
  engine::GameObject* eye = parts.cockpitCameraMount ? parts.cockpitCameraMount : &jet;
  engine::GameObject& pit = scene.createObject("Cockpit camera", eye);
  pit.setTag("cockpitcam");
  auto& camera = pit.addComponent<engine::Camera>();
  camera.fieldOfView = 72;
  // The interior comes very close to the eye: the tops of the windscreen posts lie only 0.12
  // ahead. The chase camera's 0.5 would cut them away.
  camera.nearClip = 0.1f;
  camera.farClip = 20000;
  camera.depth = 1;
  camera.setEnabled(false);
  // The eye sits ahead of the canopy's frame hoop, looking over the panel.
  pit.transform().setLocalPosition({0, 0.02f, 0.75f});
  auto& interior = pit.addComponent<game::ShowWithCamera>();
  interior.camera = camera;
  interior.target = buildCockpit(scene, pit);
  return camera;
}

FlightCameras buildFlightCameras(engine::Scene& scene, engine::GameObject& jet, const AircraftParts& parts,
                                 const ChaseView& view) {
  FlightCameras cams;
  engine::GameObject& mount = scene.createObject("Chase mount", &jet);
  mount.transform().setLocalEulerAngles({view.mountPitch, 0, 0});
  engine::GameObject& chase = scene.createObject("Main Camera", &mount);
  chase.setTag("MainCamera");
  // The offset is measured in the mount's tilted axes, so changing the pitch also moves the
  // camera. With the default 12 degrees, 1.5 up and 17.5 back become about 5.1 above and 16.8
  // behind in the jet's axes.
  chase.transform().setLocalPosition(view.offset);
  cams.chase = &chase.addComponent<engine::Camera>();
  cams.chase->fieldOfView = view.fieldOfView;
  cams.chase->nearClip = 0.5f;
  cams.chase->farClip = 20000;
  chase.addComponent<engine::AudioListener>();
  chase.addComponent<game::CamController>();

  cams.cockpit = &buildCockpitCamera(scene, jet, parts);
  return cams;
}

}  // namespace content
