#include "game/hangar/heliselector.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "game/shell/pref_keys.h"

namespace game {

void heliselector::awake() {
  const auto* prefs = engine().subsystem<engine::PrefsStore>();
  i = prefs ? prefs->getInt(keys::kChosenAircraft, 0) : 0;
  // The hangar only stores 0..10, but a damaged or edited save may hold
  // anything: fly the first aircraft rather than none.
  const int count = static_cast<int>(helis.size());
  if (i < 0 || i >= count || !helis[static_cast<std::size_t>(i)]) {
    engine::log::warn("Stored \"helinum\" ", i, " names no aircraft of this mission (", count,
                      "); flying catalogue entry 0");
    i = 0;
  }
  if (engine::GameObject* chosen = helis.empty() ? nullptr : helis[static_cast<std::size_t>(i)].get())
    chosen->setActive(true);
}

}  // namespace game
