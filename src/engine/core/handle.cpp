/*
 * Maps slot numbers to live objects so that a handle can be checked before use. A Trackable takes
 * a slot when constructed and returns it when destroyed. Reuse raises the slot's generation, so
 * handles to the earlier occupant stop matching.
 */
#include "engine/core/handle.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
  Trackable* target = nullptr;
  std::uint32_t generation = 0;
};

struct Registry {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
};

Registry& registry() {
  // Built on first use, so even a Trackable constructed during static initialisation finds it
  // ready.
  static Registry r;
  return r;
}
}  // namespace

Trackable::Trackable() {
  Registry& r = registry();
  if (r.freeSlots.empty()) {
    slot_ = static_cast<std::uint32_t>(r.slots.size());
    r.slots.push_back({});
  } else {
    slot_ = r.freeSlots.back();
    r.freeSlots.pop_back();
  }
  Slot& s = r.slots[slot_];
  // Generation 0 means "empty handle", so it is never handed out.
  if (++s.generation == 0) s.generation = 1;
  s.target = this;
  generation_ = s.generation;
}

Trackable::~Trackable() {
  Registry& r = registry();
  // The generation stays as it is: until the slot is reused, old handles still match but find
  // null.
  r.slots[slot_].target = nullptr;
  r.freeSlots.push_back(slot_);
}

namespace handles {
Trackable* lookup(std::uint32_t slot, std::uint32_t generation) {
  const Registry& r = registry();
  if (slot >= r.slots.size()) return nullptr;
  const Slot& s = r.slots[slot];
  return s.generation == generation ? s.target : nullptr;
}
}  // namespace handles

}  // namespace engine
