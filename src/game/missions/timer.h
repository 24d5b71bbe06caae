// The mission's countdown on the mission-controller object: minutes, seconds
// and hundredths on three HUD texts, and the radio's one-minute, thirty-second
// and ten-second warnings. It counts game time, so it stands still while the
// game is paused.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace game {

class Timer : public engine::Component {
 public:
  float elapsed = 0.0f;        // game seconds since the timer started
  float t = 0.0f;              // game time at the start
  float gameTime = 180.0f;     // the mission's allowance, seconds
  float RemainingTime = 0.0f;  // never below 0
  engine::Ref<engine::Text> mins;
  engine::Ref<engine::Text> secs;
  engine::Ref<engine::Text> MilliSecs;

  // An integer as the read-outs show it: at least two digits, zero-padded.
  static std::string twoDigits(int value);

 protected:
  void start() override;
  void update() override;

 private:
  void warn() const;
};

}  // namespace game
