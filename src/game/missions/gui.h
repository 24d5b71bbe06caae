// The mission controllers' process-wide flags. They outlive scene loads; each
// controller resets its own three when its campaign's mission starts. Every
// other system reads the flags of `gui`, in both campaigns.
#pragma once
#include "engine/core/component.h"

namespace game {

// First-campaign mission controller.
class gui : public engine::Component {
 public:
  static inline bool p = false;      // the pause menu is open
  static inline bool MFail = false;  // the mission has been lost
  static inline bool MComp = false;  // the mission has been won
};

// Second-campaign mission controller.
class gui1 : public engine::Component {
 public:
  static inline bool p = false;
  static inline bool MFail = false;
  static inline bool MComp = false;
};

}  // namespace game
