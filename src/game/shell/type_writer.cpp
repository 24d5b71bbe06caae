/*
 * Looks up the stored level's briefing when the component starts, then runs two things side by
 * side: a timer that ends in laodScene, and a routine that types the message into the text.
 * Neither waits for the other, so the load begins on the briefing's own time however far the
 * typing has come. start must pick the message before it launches the routine, which takes its
 * copy then.
 */
#include "game/shell/type_writer.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"
#include "game/shell/loading_screen.h"
#include "game/shell/pref_keys.h"

namespace game {

namespace {

constexpr Briefing kBriefings[] = {
    {"Scene1",
     "Chase and destroy enemy's Fighter Jet heading towards \n the border of his country. He attacked our \n base "
     "camp as a result of which our 17 soldiers \n are dead. Destroy him in 120 seconds before it \n enters into "
     "the premises of his country.",
     24.0f},
    {"Scene2",
     "2 enemy's Fighter Jets are escaping after destroying \n60% of our airbase. Luckily our Air Force Commander is "
     "\nsafe. Destroy them and make sure that their country \nmates will see their jets wreckage in the news.",
     22.0f},
    {"Scene3",
     "Eliminate the wandering jet in our country's perimeter, you\n have only 100 seconds to do that. So be\n quick "
     "before it vanishes.",
     13.0f},
    {"Scene4",
     "We have spotted 2 jets in out north-east area\n, they are going back after doing some flight \nanalysis over "
     "the area. Destroy them before they even\n knew that we have spotted them You have 100 seconds\n to do that.",
     21.0f},
    {"Scene5",
     "Our city population is under terrorists attack, they hijacked one \n of our jet and now they are using it to "
     "kill the\n innocent people by firing missiles over the city.\n Chase and show them that we are the guardians "
     "\nof this country.",
     23.0f},
    {"Scene6", "Our base is under attack \n take off quikly and destroy the intruders", 8.0f},
};

}  // namespace

const Briefing* briefingFor(const std::string& level) {
  for (const Briefing& b : kBriefings)
    if (level == b.level) return &b;
  return nullptr;
}

void TypeWriter::start() {
  const auto* prefs = engine().subsystem<engine::PrefsStore>();
  // With no matching briefing, message keeps the scene's own text and no timer is set here, so
  // that text is typed without laodScene being scheduled.
  if (const Briefing* b = briefingFor(prefs ? prefs->getString(keys::kLevel, "") : "")) {
    schedule("laodScene", b->seconds, [this] { laodScene(); });
    message = b->text;
  }
  // type only appends, so whatever the text held before must go first.
  if (engine::Text* text = textComp.get()) text->text.clear();
  startRoutine("type", type());
}

engine::Routine TypeWriter::type() {
  // A copy, so a change to message while the routine is suspended cannot disturb the loop.
  const std::string letters = message;
  for (const char letter : letters) {
    if (engine::Text* text = textComp.get()) text->text += letter;
    if (auto* audio = engine().subsystem<engine::Audio>(); audio && typeSound1)
      audio->playClipAtPoint(typeSound1, glm::vec3(0.0f), 1.0f);
    // At least one frame passes between letters, even with a letterPause of 0. Line breaks and
    // spaces take their turn and sound like other letters.
    co_await engine::nextFrame();
    co_await engine::seconds(letterPause);
  }
}

void TypeWriter::laodScene() {
  if (auto* screen = gameObject().getComponent<Mission2>()) {
    screen->Load();
    screen->canopyDown();
  }
}

}  // namespace game
