// What a contact hit, by tag. Physics fills both tags; a projectile's own sweep
// may name only the object it struck, so each falls back to what is known.
#pragma once
#include <string>

#include "engine/core/collision.h"
#include "engine/core/game_object.h"

namespace game {

// The tag of the object that owns the body that was touched.
inline const std::string& otherObjectTag(const engine::Collision& c) {
  if (c.otherTag.empty())
    if (engine::GameObject* other = c.other.get()) return other->tag();
  return c.otherTag;
}

// The tag of the collider touched at the first contact point (a collider may
// carry its own tag); the object's when the contact names none.
inline const std::string& otherColliderTag(const engine::Collision& c) {
  if (!c.contacts.empty() && !c.contacts.front().otherTag.empty()) return c.contacts.front().otherTag;
  return otherObjectTag(c);
}

}  // namespace game
