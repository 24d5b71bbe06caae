/*
 * Adds to and reads integer counters in the PrefsStore. Money is one such counter and takes the
 * general path, so without a store its amount too is dropped with a warning, while a stock then
 * reads as 0.
 */
#include "game/shell/cash.h"

#include <cstdint>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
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
  prefs->setInt(key, engine::saturatingAdd(prefs->getInt(key, 0), amount));
}

int storedStock(const engine::Engine& engine, const char* key) {
  const auto* prefs = engine.subsystem<engine::PrefsStore>();
  const int stored = prefs ? prefs->getInt(key, 0) : 0;
  // The negative value stays in the store, and a later addStoredInt still counts from it: -3 plus
  // 5 stores 2.
  if (stored >= 0) return stored;
  engine::log::warn("Stored \"", key, "\" is ", stored, "; counting it as none");
  return 0;
}

}  // namespace game
