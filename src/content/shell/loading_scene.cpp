/*
 * Builds the loading screen: a canopy with the briefing on its glass, a progress bar and a TAKE
 * OFF button. Nothing moves by itself here; the widgets are made first and then handed to two
 * scripts on the "Loading" object. Mission2 receives the bar and the canopy sound, TypeWriter the
 * text and the message.
 */
#include "content/shell/loading_scene.h"

#include "content/shell/menu_ui.h"
#include "content/sounds.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/sprites.h"
#include "game/shell/loading_screen.h"
#include "game/shell/shell_control_names.h"
#include "game/shell/type_writer.h"

namespace content {

namespace {

using engine::GameObject;

const glm::vec4 kFrame{0.10f, 0.11f, 0.13f, 1.0f};
const glm::vec4 kGlass{0.16f, 0.30f, 0.38f, 0.55f};

}  // namespace

void buildLoadingScreen(engine::Scene& scene) {
  menu::camera(scene);
  GameObject& canvas = menu::canvas(scene, "Loading screen");
  // The canopy: a dark frame round tinted glass.
  GameObject& frame = addStretchedElement(scene, "Canopy frame", canvas);
  addImage(frame, kFrame);
  GameObject& glass = addUiElement(scene, "Canopy glass", canvas, {.offset = {0, 60}, .size = {1100, 480}});
  addSlicedImage(glass, kGlass, engine::sprites::roundedRect(128, 128, 60), 60);
  GameObject& title = addUiElement(scene, "Briefing title", glass, {.anchor = {0.5f, 1}, .offset = {0, -50}, .size = {900, 44}});
  menu::label(scene, title, "MISSION BRIEFING", 32, menu::kAccent);
  GameObject& text = addUiElement(scene, "Briefing", glass, {.offset = {0, -30}, .size = {960, 340}});
  // Starts empty, as the message goes to the TypeWriter instead. Upper left alignment keeps the
  // first line in place while the text grows.
  engine::Text& briefing = menu::label(scene, text, "", 26, menu::kInk, engine::TextAlign::UpperLeft);
  briefing.bold = false;

  // The bar grows from the left to twice its width as the mission loads.
  GameObject& track = addUiElement(scene, "Progress track", canvas, {.anchor = {0.5f, 0}, .offset = {0, 45}, .size = {820, 22}});
  addSlicedImage(track, {0, 0, 0, 0.6f}, engine::sprites::roundedRect(32, 32, 10), 10);
  // Anchor and pivot are both at the left middle, so scaling in x moves only the right edge. The
  // bar is 410 wide in a track of 820: scale 0 shows nothing, scale 2 fills it.
  GameObject& bar = addUiElement(scene, "Progress bar", track, {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .size = {410, 22}});
  addImage(bar, menu::kAccent);
  bar.transform().setLocalScale({0.0f, 1.0f, 1.0f});

  GameObject& screenObject = scene.createObject("Loading");
  auto& screen = screenObject.addComponent<game::Mission2>();
  screen.bar = bar;
  screen.ButtonClick = uiClick();
  screen.CanopyDownSound = canopyClose();
  auto& writer = screenObject.addComponent<game::TypeWriter>();
  writer.textComp = briefing;
  writer.typeSound1 = typingClick();
  writer.message = "Free flight from the runway. Take off, find the enemy and bring the jet home.";
  // The click keeps a Ref and checks it, so a tap does nothing once the Ref yields null.
  engine::Ref<game::Mission2> to(screen);
  menu::button(scene, canvas, game::shellcontrols::kTakeOff, "TAKE OFF", {.anchor = {0.5f, 0}, .offset = {0, 120}, .size = {220, 70}},
               [to] {
                 if (game::Mission2* m = to.get()) m->canopyDown();
               });
}

}  // namespace content
