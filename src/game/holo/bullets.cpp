/*
 * Makes the whole set of marks once at start, then shows as many as the weapon setting asks for by
 * recolouring, turning and scaling them. Marks are tied to this component by name: createBullets
 * numbers them from bullet0 and drawBullets looks them up among its children. update redraws on a
 * change of opacity or weapon, and a weapon change also reloads the picture.
 */
#include "game/holo/bullets.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/holo/panel_settings.h"

namespace game {
namespace {

constexpr const char* kTemplate = "Holographic/output/main/bullets/bullet_prefab";
constexpr const char* kWeaponPictures = "Holographic/output/main/bg/gun";

engine::Material* markMaterial(engine::GameObject& mark) {
  auto* renderer = mark.getComponent<engine::MeshRenderer>();
  return renderer && renderer->material ? renderer->material.get() : nullptr;
}

void setColor(engine::GameObject& mark, const glm::vec4& color) {
  if (engine::Material* m = markMaterial(mark)) m->color = color;
}

}  // namespace

engine::GameObject* bullets::findNamed(const char* objectName) {
  engine::GameObject* found = scene().find(objectName);
  if (!found) engine::log::warn("Holographic bullets: no object named '", objectName, "' in the scene");
  return found;
}

void bullets::awake() { material_ = holo::ownMaterial(gameObject(), "bullets"); }

void bullets::start() {
  createBullets();
  drawBullets();
  weaponChange();
}

void bullets::createBullets() {
  const glm::quat r = transform().rotation();
  engine::log::debug("(", r.x, ", ", r.y, ", ", r.z, ", ", r.w, ")");
  const engine::Prefab* mark = engine().resources().prefab(kTemplate);
  engine::GameObject* orientation = findNamed("bullets");
  if (!mark) return;
  // Unused marks stay active with an alpha of 0, so showing one later takes only a new colour.
  const glm::vec4 hidden(material_ ? glm::vec3(material_->color) : glm::vec3(1.0f), 0.0f);
  for (int i = 0; static_cast<float>(i) < bullets_max; ++i) {
    engine::GameObject* copy = mark->instantiate(scene(), transform().position(), glm::quat(1, 0, 0, 0));
    if (!copy) return;
    bullet = copy;
    if (orientation) copy->transform().setRotation(orientation->transform().rotation());
    copy->setName("bullet" + std::to_string(i));
    if (auto* renderer = copy->getComponent<engine::MeshRenderer>(); renderer && renderer->material)
      renderer->material = std::make_shared<engine::Material>(*renderer->material);  // each mark tints on its own
    // Comes after the material is copied; tinting earlier would write into the material taken from
    // the template.
    setColor(*copy, hidden);
    copy->transform().setParent(&transform());
  }
}

void bullets::drawBullets() {
  const float n = std::clamp(bullets_n, 0.0f, bullets_max);
  engine::GameObject* orientation = scene().find("bullets");
  for (int i = 0; static_cast<float>(i) < n; ++i) {
    engine::Transform* mark = transform().find("bullet" + std::to_string(i));
    if (!mark) continue;
    // Puts the mark back to the common orientation first, because rotate adds to the present
    // rotation and repeated redraws would otherwise pile up turns.
    if (orientation) mark->setRotation(orientation->transform().rotation());
    const glm::vec3 s = mark->localScale();
    // Width shrinks as the count grows: 24 marks get 0.67 and 48 get 0.33. A count of 0 never
    // enters the loop, so there is no division by zero.
    mark->setLocalScale({16.0f / n, s.y, s.z});
    // With 24 marks the step is -9 x 16 / 24 = -6 degrees and the first mark sits at 1.33 - 39.5 =
    // -38.17. The step times the count is 144 degrees for any count.
    const float turn = (1.0f - 16.0f / n) * 4.0f + (static_cast<float>(i) * -9.0f * 16.0f / n - 39.5f);
    mark->rotate(glm::vec3(0, 1, 0), turn, engine::Space::Self);
    setColor(mark->gameObject(), glm::vec4(1.0f, 1.0f, 1.0f, a * 0.65f));
  }
  const glm::vec4 hidden(material_ ? glm::vec3(material_->color) : glm::vec3(1.0f), 0.0f);
  for (int i = static_cast<int>(n); static_cast<float>(i) < bullets_max; ++i)
    if (engine::Transform* mark = transform().find("bullet" + std::to_string(i))) setColor(mark->gameObject(), hidden);
}

void bullets::weaponChange() {
  // Halfway settings round to the even number, so 2.5 picks gun2 and 3.5 picks gun4.
  name = kWeaponPictures + std::to_string(holo::roundHalfEven(b_slider));
  engine::GameObject* weapon = findNamed("weapon");
  engine::Material* picture = weapon ? markMaterial(*weapon) : nullptr;
  engine::TexturePtr texture = engine().resources().texture(name);
  if (picture) picture->texture = std::move(texture);
}

void bullets::update() {
  // followOpacity has already stored the new opacity in a, which drawBullets uses for the visible
  // marks.
  if (holo::followOpacity(material_, a)) drawBullets();
  b_slider = holo::weaponSetting();
  // The exact comparison works because the same product is stored. The initial 24 matches a
  // setting of 2, so that setting causes no redraw after start.
  if (bullets_n != b_slider * 12.0f) {
    bullets_n = b_slider * 12.0f;
    drawBullets();
    weaponChange();
  }
}

}  // namespace game
