// A small round radar in a corner of the HUD: the objects of the tracked tags
// around the aircraft it sits on, turned with the aircraft's heading so that
// straight ahead is up. Disabling the component hides it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace kit {

class RadarDisplay : public engine::Component {
 public:
  struct Track {
    std::string tag;
    glm::vec4 colour{1.0f, 0.25f, 0.2f, 1.0f};
  };
  std::vector<Track> tracks;  // what shows, drawn in this order
  float range = 2500.0f;      // world units from the aircraft to the rim
  // Placement on screen: the centre as fractions of the screen from the top
  // left, the radius as a fraction of the screen height.
  glm::vec2 centre{0.09f, 0.8f};
  float radius = 0.12f;
  glm::vec4 faceColour{0.02f, 0.12f, 0.06f, 0.55f};
  glm::vec4 rimColour{0.45f, 1.0f, 0.55f, 0.85f};

  // Where a world point shows: pixels from the radar's centre (GUI axes, y
  // down) on a radar radiusPixels wide, or nothing when it is out of range.
  std::optional<glm::vec2> blipOffset(const glm::vec3& world, float radiusPixels) const;

 protected:
  void awake() override;
  void onGUI() override;

 private:
  engine::TexturePtr disc_, ring_;
};

}  // namespace kit
