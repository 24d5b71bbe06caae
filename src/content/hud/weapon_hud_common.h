// What both campaigns' weapon HUDs share: the crosshair overlay with its hit /
// miss marker, the marker's two looks, and the wiring of the pieces every fire
// controller drives (counters, missile icons, out-of-missiles panel, marker).
#pragma once
#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/render/texture.h"

namespace engine {
class Image;
class Scene;
class Text;
}  // namespace engine

namespace game {
class FireControls;
}

namespace content {

struct CrosshairOverlay {
  engine::Ref<engine::GameObject> camera;     // "Crosshair camera", a canvas under the HUD's controls
  engine::Ref<engine::GameObject> crosshair;  // tagged "Crosshair", `lift` above the screen's centre
  engine::Ref<engine::Image> hitMarker;       // tagged "HitTex"; its image starts disabled
};

struct CrosshairLook {
  float size = 72.0f;
  glm::vec4 colour{1.0f};
  float markerSize = 44.0f;
  float lift = 40.0f;
};

CrosshairOverlay buildCrosshairOverlay(engine::Scene& scene, const CrosshairLook& look);

// The marker's two looks: a red hit cross and a grey miss ring.
engine::TexturePtr hitMarkerSprite();
engine::TexturePtr missMarkerSprite();

// The HUD's pieces a fire controller drives whichever campaign it serves.
struct FireHudParts {
  engine::Ref<engine::Text> gunCounter;
  engine::Ref<engine::Text> missileCounter;
  engine::Ref<engine::GameObject> leftMissile;
  engine::Ref<engine::GameObject> rightMissile;
  engine::Ref<engine::GameObject> topBar;
  engine::Ref<engine::GameObject> missileBundle;
  engine::Ref<engine::GameObject> missileBundleClose;
  engine::Ref<engine::GameObject> hitMarker;
};

// Hands the parts to the controller, binds the panel's close button to it and
// makes the hit marker fade.
void wireFireHudParts(game::FireControls& fire, const FireHudParts& parts);

}  // namespace content
