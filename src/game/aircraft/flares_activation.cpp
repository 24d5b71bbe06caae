/*
 * Reacts to missiles near the aircraft, one at a time. Each update rebuilds the list of tagged
 * missiles, leaving out the aircraft's own, and the first within range starts a reaction: perhaps
 * flares, then a delayed change of the missile's tag. The emit flag blocks further reactions until
 * stopFlares clears it.
 */
#include "game/aircraft/flares_activation.h"

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "kit/projectile.h"

namespace game {
namespace {

// Fired by this aircraft: its shooter is the aircraft, above it or below it.
bool firedBy(const engine::GameObject& missile, const engine::GameObject& aircraft) {
  const auto* projectile = missile.getComponent<kit::Projectile>();
  const engine::GameObject* shooter = projectile ? projectile->shooter.get() : nullptr;
  if (!shooter) return false;
  // The shooter may be a part of the aircraft or a parent of it, so both directions are tested.
  return aircraft.transform().isChildOf(shooter->transform()) || shooter->transform().isChildOf(aircraft.transform());
}

}  // namespace

void FlaresActivation::findMissiles() {
  missiles.clear();
  for (engine::GameObject* m : scene().findAllWithTag("missile"))
    if (!firedBy(*m, gameObject())) missiles.emplace_back(m);
}

void FlaresActivation::start() { findMissiles(); }

void FlaresActivation::update() {
  findMissiles();
  const glm::vec3 here = transform().position();
  for (const auto& ref : missiles) {
    engine::GameObject* missile = ref.get();
    if (!missile || emit) continue;
    if (glm::distance(missile->transform().position(), here) > kReactionRange) continue;
    // The draw decides only whether flares play; the tag change below follows either way.
    if (engine().random().range(0, 2) == 0) {
      // Both sides' emitters: the second one runs until the reaction ends.
      if (Flares) Flares->play();
      if (Flares2) Flares2->play();
    }
    startRoutine("Change", Change(ref));
    emit = true;
    // Longer than the 2 seconds Change waits, so this missile has lost its tag before a new
    // reaction can start.
    schedule("stopFlares", 3.0f, [this] { stopFlares(); });
  }
}

// Takes the reference by value, because the routine outlives the list entry, which the next update
// clears.
engine::Routine FlaresActivation::Change(engine::Ref<engine::GameObject> a) {
  co_await engine::seconds(2.0f);
  // Once retagged, the missile is no longer found by findMissiles; one destroyed during the wait
  // is skipped.
  if (engine::GameObject* missile = a.get()) missile->setTag("Bullet");
}

void FlaresActivation::stopFlares() {
  if (Flares2) Flares2->pause();
  emit = false;
}

}  // namespace game
