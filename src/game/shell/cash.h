// The player's money in the PrefsStore. Kills, hits and finished missions pay
// into it; the hangar spends it.
#pragma once

namespace engine {
class Engine;
}

namespace game {

// Adds amount (negative spends) to the stored "cash": a read with the default
// 0, then a write. The sum saturates instead of wrapping around.
void addCash(engine::Engine& engine, int amount);

// The same saturating read-add-write for any stored integer counter.
void addStoredInt(engine::Engine& engine, const char* key, int amount);

}  // namespace game
