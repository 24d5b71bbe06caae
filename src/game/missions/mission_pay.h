// The complete panel's line of what the mission paid: the stored cash now
// less what it was when the mission began, so it counts the kills and, in the
// second campaign, the mission's own reward, paid as the panel comes up.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace game {

class MissionPayLabel : public engine::Component {
 public:
  engine::Ref<engine::Text> label;  // on the panel; written while it is shown

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  long long storedCash() const;

  long long atStart_ = 0;
  long long shown_ = -1;  // the sum last written
};

}  // namespace game
