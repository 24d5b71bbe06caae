// The player's money and stocks in the PrefsStore. Kills, hits and finished
// missions pay into the money; the hangar spends it and fills the stocks.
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

// A stored stock (boosts, missiles, guided missiles), default 0; a damaged
// negative value counts as none, with a log line.
int storedStock(const engine::Engine& engine, const char* key);

}  // namespace game
