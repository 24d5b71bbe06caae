// Activates, in a mission, the aircraft the player chose in the hangar: the
// scene holds one inactive aircraft per catalogue entry and this wakes the
// one stored under "helinum", before any component's first frame, so
// everything that looks for the player finds it.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class PrefsStore;
}

namespace game {

class heliselector : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> helis;  // catalogue order, 0..10, all inactive
  int i = 0;                                           // the entry activated

  // The entry a mission of `count` aircraft flies: the stored "helinum" when
  // it names one, else 0 (a damaged or edited save may hold anything).
  static int chosen(const engine::PrefsStore* prefs, int count);

 protected:
  void awake() override;
};

}  // namespace game
