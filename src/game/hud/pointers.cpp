/*
 * Turns world positions into screen points and places pointer graphics from them, in three
 * independent components. The pooled one works in late update: it rewinds its cursors, hands out
 * one image per enemy while the HUD may show, then destroys the images left over. The two others
 * draw through the immediate GUI, whose y runs down from the top, so they flip the camera's upward
 * y. Both compute from the camera and the target; one keeps its rectangle between update and
 * drawing, the other works everything out while drawing.
 */
#include "game/hud/pointers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/gui/gui_calls.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/missions/gui.h"

namespace game {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

glm::vec2 screenSize(engine::Engine& engine) {
  const engine::Platform& platform = engine.platform();
  return {static_cast<float>(platform.screenWidth()), static_cast<float>(platform.screenHeight())};
}

}  // namespace

bool onScreen(const glm::vec3& p, float width, float height) {
  return p.z > 0.0f && p.x > 0.0f && p.x < width && p.y > 0.0f && p.y < height;
}

// Here a is the direction from the centre less a quarter turn, so c is the sine of the direction
// and m its slope dy/dx. The top or bottom edge is tried first, and if x falls outside the band
// the side edge is used with y = x * m. On 1000 x 800 the point (1500, 500) gives m = 0.1 and a
// first x of 3400, which is cut to 425 with y = 42.5, turned about 95.7 degrees.
EdgeArrow edgeArrow(glm::vec3 p, float width, float height) {
  // A point behind the camera is mirrored through the screen origin.
  if (p.z < 0.0f) {
    p.x = -p.x;
    p.y = -p.y;
  }
  const float dx = p.x - width * 0.5f;
  const float dy = p.y - height * 0.5f;
  const float a = std::atan2(dy, dx) - 1.5707964f;
  const float c = std::cos(a);
  const float m = c / -std::sin(a);
  const float bx = width * 0.5f * 0.85f;
  const float by = height * 0.5f * 0.85f;
  float y = c > 0.0f ? by : -by;
  float x = y / m;
  if (x > bx) {
    x = bx;
    y = bx * m;
  } else if (x < -bx) {
    x = -bx;
    y = -bx * m;
  }
  return {{x, y}, a * kDegreesPerRadian + 180.0f};
}

// --- pointer ---------------------------------------------------------------

bool pointer::hidden() const { return gui::p || gui::MComp || gui::MFail || time().timeScale == 0.0f; }

// With both tags set to the same string every object found is dropped again, so nothing is pointed
// at.
std::vector<engine::GameObject*> pointer::enemies() const {
  std::vector<engine::GameObject*> found = scene().findAllWithTag(EnemyTag);
  std::erase_if(found, [this](const engine::GameObject* o) { return o->compareTag(PlayerTag); });
  return found;
}

// Trimming relies on the cursors that painting leaves behind, so it has to come second.
void pointer::lateUpdate() {
  paint();
  cleanPool();
}

// The cursors are rewound before the camera check, so a frame without a camera, or a hidden one,
// hands out nothing and the following trim empties both pools.
void pointer::paint() {
  resetPool();
  const engine::Camera* cam = engine::Camera::onTop(scene());
  if (!cam) return;
  const glm::vec2 screen = screenSize(engine());
  const bool hide = hidden();
  for (engine::GameObject* enemy : enemies()) {
    const glm::vec3 p = cam->worldToScreenPoint(enemy->transform().position());
    if (onScreen(p, screen.x, screen.y)) {
      // Recorded even while the graphics are hidden; with several enemies on screen the last one
      // in the list wins.
      indicatrPos = p;
      if (!hide) placeMarker(p, screen);
    } else if (!hide) {
      placeArrow(p, screen);
    }
  }
}

void pointer::placeArrow(const glm::vec3& p, glm::vec2 screen) {
  EdgeArrow placed = edgeArrow(p, screen.x, screen.y);
  engine::Image* arrow = getArrow();
  if (!arrow) return;
  arrow->color = {1.0f, 0.0f, 0.0f, 1.0f};
  // Needs the image in hand, because the room to leave depends on the arrow's own size.
  placed.position = clearOfKeepBelow(placed.position, *arrow, screen);
  arrow->transform().setLocalPosition({placed.position, 0.0f});
  arrow->transform().setLocalEulerAngles({0.0f, 0.0f, placed.degrees});
}

// A square of a tenth of the screen's height centred on the enemy.
void pointer::placeMarker(const glm::vec3& p, glm::vec2 screen) {
  // Checked before an image is taken, so without a texture the marker cursor stays at 0 and the
  // pool is trimmed away.
  if (!IndicatorTex) return;
  engine::Image* marker = handOut(markers());
  if (!marker) return;
  marker->sprite = IndicatorTex;
  if (auto* shape = marker->gameObject().getComponent<engine::RectTransform>())
    shape->sizeDelta = glm::vec2(0.1f * screen.y);
  // Screen points count from a corner, local positions from the centre, hence the half screen
  // taken off.
  marker->transform().setLocalPosition({glm::vec2(p) - screen * 0.5f, 0.0f});
}

// An arrow that would reach into what it must stay below is drawn in along
// its line from the centre, so it still points the same way.
glm::vec2 pointer::clearOfKeepBelow(glm::vec2 position, const engine::Image& arrow, glm::vec2 screen) const {
  const engine::RectTransform* below = keepBelow.get();
  if (!below || position.y <= 0.0f) return position;
  const auto* shape = arrow.gameObject().getComponent<engine::RectTransform>();
  // Half the diagonal: a turned arrow reaches further up than its side.
  const float half = shape ? 0.5f * glm::length(shape->sizeDelta) : 0.0f;
  // The element's edge is converted to pixels from the centre and lowered by the arrow's reach.
  // With a height of 800, an edge at 700 and a 60 x 80 arrow this is 700 - 400 - 50 = 250, and an
  // arrow at (100, 340) is scaled to about (73.5, 250).
  const float highest = below->screenRect().y - screen.y * 0.5f - half;
  // Nothing to be done for an element reaching down past the centre.
  if (highest <= 0.0f || position.y <= highest) return position;
  return position * (highest / position.y);
}

engine::Image* pointer::getArrow() { return handOut(arrows()); }

// Reuses the image at the cursor or makes one for that slot. The pool's members are references, so
// advancing the cursor here moves the component's own field even through a const Pool. On failure
// the cursor stays put and null is returned, so callers must check; the next call tries the
// template again, but the warning is logged once.
engine::Image* pointer::handOut(const Pool& pool) {
  const auto index = static_cast<std::size_t>(pool.cursor);
  if (index < pool.images.size() && pool.images[index]) {
    ++pool.cursor;
    return pool.images[index].get();
  }
  engine::GameObject* made = pool.from.instantiate(scene(), transform().position(), transform().rotation());
  engine::Image* image = made ? made->getComponent<engine::Image>() : nullptr;
  if (!image) {
    // An instance without an image never enters the pool, so trimming could not remove it later.
    if (made) scene().destroy(*made);
    if (!pool.warned)
      engine::log::warn("pointer on \"", gameObject().name(), "\": no ", pool.what, " template making a UI image; no ",
                        pool.what, "s");
    pool.warned = true;
    return nullptr;
  }
  made->transform().setParent(&transform(), false);
  if (index < pool.images.size())
    pool.images[index] = image;  // the pooled image was destroyed from outside
  else
    pool.images.emplace_back(image);
  ++pool.cursor;
  return image;
}

void pointer::cleanPool() {
  trim(arrows());
  trim(markers());
}

// Shrinks the pool from the back until its size equals the cursor: with five images and three
// handed out, the last two go. Entries whose image is already gone are just popped.
void pointer::trim(const Pool& pool) {
  while (pool.images.size() > static_cast<std::size_t>(pool.cursor)) {
    if (engine::Image* image = pool.images.back().get()) scene().destroy(image->gameObject());
    pool.images.pop_back();
  }
}

// --- pointer1 --------------------------------------------------------------

void pointer1::update() {
  const engine::GameObject* target = enemyTarget.get();
  const engine::Camera* cam = engine::Camera::main(scene());
  // Leaves rect as it was, so the drawing keeps the last place while the target lives but there is
  // no main camera.
  if (!target || !cam) return;
  const glm::vec2 screen = screenSize(engine());
  const float w = screen.x, h = screen.y, size = 24.0f;
  const glm::vec3 p = cam->worldToScreenPoint(target->transform().position());
  // Along the chosen edge the arrow sits where the line from the centre
  // through the target crosses it, kept on the screen.
  const glm::vec2 centre{w * 0.5f, h * 0.5f};
  const glm::vec2 toTarget{p.x - centre.x, p.y - centre.y};
  // For 1000 x 800 and a target at (800, 1200) the top edge is crossed at 500 + 300 * 400 / 800 =
  // 650. The upper bound leaves room for the arrow's width, and std::clamp needs it to be no less
  // than 0.
  const auto alongX = [&](float edgeY) {
    const float x = toTarget.y != 0.0f ? centre.x + toTarget.x * (edgeY - centre.y) / toTarget.y : centre.x;
    return std::clamp(x, 0.0f, w - size);
  };
  const auto alongY = [&](float edgeX) {
    const float y = toTarget.x != 0.0f ? centre.y + toTarget.y * (edgeX - centre.x) / toTarget.x : centre.y;
    return std::clamp(y, size, h);
  };
  glm::vec2 at;
  // Height is tested before width, so a target beyond a corner gets the top or bottom edge.
  if (p.y > h)
    at = {alongX(h), h};
  else if (p.y < 0.0f)
    at = {alongX(7.0f), 7.0f};
  else if (p.x > w)
    at = {w - 7.0f, alongY(w - 7.0f)};
  else
    at = {0.0f, p.y};
  rect = {at.x, h - at.y, size, size};
}

void pointer1::onGUI() {
  if (enemyTarget && targetArrow) engine::gui::drawTexture(rect, targetArrow);
}

// --- pointer2 --------------------------------------------------------------

void pointer2::awake() { scaleRes = static_cast<float>(engine().platform().screenWidth() / 500); }

// Without a mesh renderer visible keeps its initial true, and the icon is never drawn. For 1920 x
// 1080 the range comes to 800 x 463 pixels either side of the centre.
void pointer2::start() {
  if (auto* r = gameObject().getComponentInChildren<engine::MeshRenderer>()) {
    renderer_ = r;
    visible = r->isVisible();
  }
  cam = engine::Camera::main(scene());
  const int w = engine().platform().screenWidth();
  const int h = engine().platform().screenHeight();
  indRange = {static_cast<float>(w - w / 6) * 0.5f, static_cast<float>(h - h / 7) * 0.5f};
  gooey.normal.textColor = glm::vec4(0.0f);
}

// The renderer may sit on a child, whose visibility notices go to the child:
// follow the renderer itself.
void pointer2::update() {
  if (const engine::Renderer* r = renderer_.get()) visible = r->isVisible();
}

void pointer2::onGUI() {
  const engine::Camera* camera = cam.get();
  if (visible || !camera) return;
  const int w = engine().platform().screenWidth();
  const int h = engine().platform().screenHeight();
  const glm::vec3 target = transform().position();
  const glm::vec3 toTarget = target - camera->transform().position();
  // Normalizing a zero vector would give no usable direction, so a target at the camera's own
  // position is skipped.
  if (glm::dot(toTarget, toTarget) < 1e-12f) return;
  const glm::vec3 d = glm::normalize(toTarget);
  // The world direction's x and y scale the range: a target straight along +x on 1920 x 1080 lands
  // at (1760, 540).
  const float px = indRange.x * d.x + static_cast<float>(w / 2);
  const float py = static_cast<float>(h / 2) - d.y * indRange.y;
  const glm::vec3 q = camera->screenToWorldPoint({px, py, target.z});
  const glm::vec3 fromQ = target - q;
  const float degrees = glm::dot(fromQ, fromQ) > 1e-12f
                            ? std::atan2(fromQ.x, fromQ.y) * kDegreesPerRadian
                            : 0.0f;
  // The GUI matrix is shared state, so it is saved here and put back after the box; otherwise
  // later GUI drawing would be rotated too.
  const glm::mat3 before = engine::gui::matrix();
  engine::gui::rotateAroundPivot(degrees, {px, py});
  const float side = scaleRes * iconSize;
  engine::gui::box({px, py, side, side}, engine::gui::GuiContent(icon), gooey);
  engine::gui::setMatrix(before);
}

}  // namespace game
