// Markers over the targets an aircraft hunts: a ring over each object of the
// target tags that stands in front of the view and within range, with its
// distance under it (targets crowding one spot share one marker), and a gun
// sight where the aircraft's nose points, sightDistance ahead; drawn by the
// immediate-mode GUI, none while the clock stands still. The view is the ViewCameras' camera on, else the main one.
// `cockpitCamera` is the aircraft's own cockpit view, for whoever sets up the
// aircraft's cameras.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace kit {

class TargetMarkers : public engine::Component {
 public:
  std::vector<std::string> targetTags{"EnemyJet", "EnemyBase", "Enemy"};
  engine::Ref<engine::GameObject> cockpitCamera;
  float range = 6000.0f;
  float markerSize = 30.0f;  // pixels of a 1280x720 screen, grown with the screen (guiScale)
  float sightDistance = 600.0f;  // 0: no sight
  float sightSize = 28.0f;
  glm::vec4 color{1.0f, 0.55f, 0.2f, 0.85f};

  // The camera the markers are placed for (null when the scene has none on).
  engine::Camera* view() const;

 protected:
  void onGUI() override;
};

}  // namespace kit
