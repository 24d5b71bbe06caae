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

}  // namespace game
