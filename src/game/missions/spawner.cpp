/*
 * Tops up the tagged objects in the scene one at a time. update() counts frames and, when both the
 * count and the period allow, instantiates the template and gives it a random width.
 */
#include "game/missions/spawner.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace game {
namespace {

constexpr float kDropHeight = 20.0f;
constexpr int kMinWidth = 5;   // the spawn's x scale is a whole number in 5..19
constexpr int kMaxWidth = 20;  // (exclusive)

}  // namespace

void Spawner::start() {
  if (auto* marker = gameObject().getComponent<engine::Renderer>()) marker->setEnabled(false);
}

void Spawner::update() {
  timeSpawn += 1.0f;
  const int period = timeSpawnMax > 0 ? timeSpawnMax : kDefaultFrames;
  // The counter keeps rising while enough objects live, so a gap that opens after the period has
  // passed is filled at once.
  if (!(enemyCount > static_cast<float>(scene().findAllWithTag("Enemy").size())) ||
      timeSpawn < static_cast<float>(period))
    return;
  engine::Random& random = engine().random();
  const glm::vec3 at = transform().position() + glm::vec3(static_cast<float>(random.range(-radiun, radiun)), kDropHeight,
                                                          static_cast<float>(random.range(-radiun, radiun)));
  engine::GameObject* spawned = Objectman.instantiate(scene(), at, glm::quat(1, 0, 0, 0));
  if (!spawned) {
    if (!warned_) engine::log::warn("Spawner on '", gameObject().name(), "': no object template, nothing spawns");
    warned_ = true;
    return;
  }
  const float x = spawned->transform().localScale().x;
  // Height and depth both take the template's x scale; only the width is random.
  spawned->transform().setLocalScale({static_cast<float>(random.range(kMinWidth, kMaxWidth)), x, x});
  // Reset only after a successful spawn.
  timeSpawn = 0.0f;
}

}  // namespace game
