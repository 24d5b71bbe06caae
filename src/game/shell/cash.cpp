#include "game/shell/cash.h"

#include <cstdint>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "game/shell/pref_keys.h"

namespace game {

void addCash(engine::Engine& engine, int amount) { addStoredInt(engine, keys::kCash, amount); }

void addStoredInt(engine::Engine& engine, const char* key, int amount) {
  auto* prefs = engine.subsystem<engine::PrefsStore>();
  if (!prefs) {
    engine::log::warn("No prefs store: ", amount, " ", key, " not kept");
    return;
  }
  const std::int64_t sum = std::int64_t{prefs->getInt(key, 0)} + amount;
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  prefs->setInt(key, static_cast<int>(sum < lo ? lo : sum > hi ? hi : sum));
}

}  // namespace game
