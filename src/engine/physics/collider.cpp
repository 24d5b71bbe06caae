/*
 * Resolves a collider's tag and tells Physics when it is enabled or disabled.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"

namespace engine {

const std::string& Collider::effectiveTag() const { return tag.empty() ? gameObject().tag() : tag; }

void Collider::onEnable() {
  if (Physics* physics = engine().subsystem<Physics>()) physics->track(*this);
}

// Marking dirty is enough: rebuildStructure drops disabled colliders itself.
void Collider::onDisable() {
  if (Physics* physics = engine().subsystem<Physics>()) physics->markDirty();
}

}  // namespace engine
