// The briefing on the loading screen: types the stored mission's briefing
// letter by letter and, after that mission's time, starts its load and closes
// the canopy through the Mission2 on the same object.
#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace game {

struct Briefing {
  const char* level;  // the stored "level" it belongs to
  const char* text;
  float seconds;  // until the canopy closes and the mission loads
};

// The first campaign's briefing for a "level"; null for any other value.
const Briefing* briefingFor(const std::string& level);

class TypeWriter : public engine::Component {
 public:
  float letterPause = 0.2f;
  engine::AudioClipPtr typeSound1;  // may be absent
  std::string message;              // the scene's text for missions without a briefing
  engine::Ref<engine::Text> textComp;

  void laodScene();

 protected:
  void start() override;

 private:
  engine::Routine type();
};

}  // namespace game
