// Where the enemies are: `pointer` puts a red arrow near the screen edge for
// every enemy off screen or behind the camera and a square marker over every
// enemy on screen, both canvas images, so the HUD's controls drawn on later
// canvases stay on top; `pointer1` draws an arrow at a screen edge for one target;
// `pointer2`, on a target itself, draws an icon for it while it is out of
// sight. They only draw, and `pointer` draws nothing while the mission is
// paused, won or lost, or the clock is stopped.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/prefab.h"
#include "engine/gui/gui_skin.h"
#include "engine/render/texture.h"
#include "engine/ui/rect.h"

namespace engine {
class Camera;
class Image;
class Renderer;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

// The arrow's place and turn for an enemy's screen point, on a screen of
// width x height pixels: on the rectangle of 85 % of the half screen around
// the centre, in pixels from the centre; the turn in degrees about the screen
// normal (an arrow drawn pointing down at 0 then points at the enemy).
struct EdgeArrow {
  glm::vec2 position;
  float degrees;
};
EdgeArrow edgeArrow(glm::vec3 screenPoint, float width, float height);
// In front of the camera and strictly inside the screen.
bool onScreen(const glm::vec3& screenPoint, float width, float height);

// On an object of a screen-space canvas whose local origin is the screen
// centre, in pixels; the arrows and markers become its children.
class pointer : public engine::Component {
 public:
  engine::Prefab indicatorPrefeb;                   // a UI image; the marker, IndicatorTex its sprite
  engine::Prefab arrowPrefeb;                       // a UI image
  std::vector<engine::Ref<engine::Image>> arrowPool;  // arrows handed out, in pool order
  int arrowPoolCursor = 0;                          // arrows handed out this frame
  std::vector<engine::Ref<engine::Image>> markerPool;  // markers, pooled as the arrows are
  int markerPoolCursor = 0;
  std::string PlayerTag = "Player";
  std::string EnemyTag = "EnemyJet";
  glm::vec3 indicatrPos{0.0f};                      // the last on-screen enemy's screen point
  engine::TexturePtr IndicatorTex;
  // The arrows at the top edge stay below this element (the countdown), so
  // they never cover it; unset, they keep to the edge band alone.
  engine::Ref<engine::RectTransform> keepBelow;

  // Places this frame's arrows and markers, handed out afresh from the pools.
  void paint();
  engine::Image* getArrow();
  // Destroys the arrows and markers not handed out this frame.
  void cleanPool();
  // Hands the pools out from their first image again.
  void resetPool() { arrowPoolCursor = markerPoolCursor = 0; }

 protected:
  void lateUpdate() override;

 private:
  struct Pool {
    std::vector<engine::Ref<engine::Image>>& images;
    int& cursor;
    const engine::Prefab& from;
    const char* what;
    bool& warned;
  };
  bool hidden() const;
  std::vector<engine::GameObject*> enemies() const;
  void placeArrow(const glm::vec3& screenPoint, glm::vec2 screen);
  void placeMarker(const glm::vec3& screenPoint, glm::vec2 screen);
  glm::vec2 clearOfKeepBelow(glm::vec2 position, const engine::Image& arrow, glm::vec2 screen) const;
  engine::Image* handOut(const Pool& pool);
  void trim(const Pool& pool);
  Pool arrows() { return {arrowPool, arrowPoolCursor, arrowPrefeb, "arrow", warnedNoArrow_}; }
  Pool markers() { return {markerPool, markerPoolCursor, indicatorPrefeb, "marker", warnedNoMarker_}; }

  bool warnedNoArrow_ = false;
  bool warnedNoMarker_ = false;
};

class pointer1 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> enemyTarget;  // the target (its transform is what counts)
  engine::Rect rect;
  engine::TexturePtr targetArrow;

 protected:
  void update() override;
  void onGUI() override;
};

class pointer2 : public engine::Component {
 public:
  engine::TexturePtr icon;
  float iconSize = 50.0f;
  engine::GuiStyle gooey;
  glm::vec2 indRange{0.0f};
  float scaleRes = 0.0f;
  engine::Ref<engine::Camera> cam;
  bool visible = true;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onGUI() override;

 private:
  engine::Ref<engine::Renderer> renderer_;
};

}  // namespace game
