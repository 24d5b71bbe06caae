#include "game/hangar/heliselector.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "game/shell/pref_keys.h"

namespace game {

int heliselector::chosen(const engine::PrefsStore* prefs, int count) {
  const int stored = prefs ? prefs->getInt(keys::kChosenAircraft, 0) : 0;
  return stored >= 0 && stored < count ? stored : 0;
}

void heliselector::awake() {
  const auto* prefs = engine().subsystem<engine::PrefsStore>();
  const int stored = prefs ? prefs->getInt(keys::kChosenAircraft, 0) : 0;
  const int count = static_cast<int>(helis.size());
  i = chosen(prefs, count);
  // The hangar only stores 0..10, but a damaged or edited save may hold
  // anything: fly the first aircraft rather than none.
  if (i != stored || i >= count || !helis[static_cast<std::size_t>(i)]) {
    engine::log::warn("Stored \"helinum\" ", stored, " names no aircraft of this mission (", count,
                      "); flying catalogue entry 0");
    i = 0;
  }
  if (engine::GameObject* jet = helis.empty() ? nullptr : helis[static_cast<std::size_t>(i)].get())
    jet->setActive(true);
}

}  // namespace game
