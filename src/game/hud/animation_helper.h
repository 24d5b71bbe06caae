// Flips the fill origin of its object's UI image (0 and 1 trade places) each
// time the object is shown, so a gauge that wiped in from one side wipes out
// toward the other.
#pragma once
#include "engine/core/component.h"

namespace game {

class animationHelper : public engine::Component {
 protected:
  void onEnable() override;
};

}  // namespace game
