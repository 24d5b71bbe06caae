/*
 * Builds the title screen and the main menu, which share one dusk sky. The menu lays three
 * full-screen panels on one canvas: the menu itself, the settings and the quit dialog, the last
 * two hidden once built. Its buttons carry no logic; they call methods of a single
 * MainMenuController, which is also given the panels and volume bars it works on. The controller
 * therefore has to exist before the first button is made. The title has no buttons, just a bar
 * handed to the Splash script.
 */
#include "content/shell/main_menu_scene.h"

#include <cmath>

#include "content/aircraft/aircraft_builder.h"
#include "content/shell/menu_ui.h"
#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/ui/image.h"
#include "game/hangar/smooth_follow_menu.h"
#include "game/shell/main_menu.h"
#include "game/shell/scene_flow.h"
#include "game/shell/shell_control_names.h"
#include "kit/path_mover.h"

namespace content {

namespace {

using engine::GameObject;

// The dusk sky of the title and the menu, so one opens into the other.
void duskSky(engine::Scene& s, GameObject& cam) {
  // The camera must already carry its Camera component, as menu::camera leaves it. That function
  // sets a solid background, so the clear mode is switched to Sky afterwards; in the other order
  // the sky would be lost.
  engine::Environment& env = s.createObject("Environment").addComponent<engine::SceneEnvironment>().environment;
  env.skyTop = {0.10f, 0.22f, 0.48f};
  env.skyHorizon = {0.86f, 0.62f, 0.42f};
  env.sunDirection = {-0.6f, 0.25f, 0.5f};
  env.sunColor = {1.0f, 0.82f, 0.62f};
  cam.getComponent<engine::Camera>()->clear = engine::ClearMode::Sky;
}

// A jet circling wide over the clouds, followed by the menu's camera.
void buildBackdrop(engine::Scene& s, GameObject& cam) {
  duskSky(s, cam);
  GameObject& carrier = s.createObject("Backdrop carrier");
  auto& path = carrier.addComponent<kit::PathMover>();
  path.loop = true;
  path.speed = 60.0f;
  // Sixteen points on a circle of radius 600 around the origin, about 234 units apart, with two
  // gentle waves of 8 units in height per lap. k = 0 gives (0, 300, 600), k = 2 is at the crest of
  // 308, k = 4 gives (600, 300, 0). The first point is not repeated at the end, since the path
  // loops.
  for (int k = 0; k < 16; ++k) {
    const float a = static_cast<float>(k) / 16.0f * 6.2831853f;
    path.waypoints.push_back({std::sin(a) * 600.0f, 300.0f + std::sin(a * 2.0f) * 8.0f, std::cos(a) * 600.0f});
  }
  // The carrier starts on the path, and the camera below starts close to it, so the opening frames
  // show no long swoop from the origin.
  carrier.transform().setPosition(path.waypoints.front());
  // The jet hangs under the carrier, which is what moves and what the camera follows; the jet has
  // no motion of its own here.
  GameObject& jet = buildAircraft(s, aircraftSpec(0), &carrier);
  // Cruising, wheels up.
  if (GameObject* gear = aircraftParts(jet).landingGear) gear->setActive(false);
  cam.transform().setPosition(path.waypoints.front() + glm::vec3(0.0f, 5.0f, -10.0f));
  auto& chase = cam.addComponent<game::SmoothFollowMenu>();
  chase.target = carrier;
  // Far behind and aiming above the jet, so it flies low in the frame, below the buttons.
  chase.distance = 20.0f;
  chase.height = 0.5f;
  chase.targetHeightRatio = 18.0f;
}

// One volume row: caption, dark well and coloured fill, with the fill returned so that the caller
// can wire it to the controller. Well and fill share one placement from x = -70 to 150, which
// leaves room for the step buttons the caller puts at -110 and 190 on the same y.
engine::Image& volumeBar(engine::Scene& s, GameObject& panel, const std::string& name, const std::string& caption, float y) {
  GameObject& title = addUiElement(s, name + " caption", panel, {.offset = {-170, y}, .size = {140, 40}});
  menu::label(s, title, caption, 26, menu::kInk, engine::TextAlign::MiddleLeft);
  GameObject& well = addUiElement(s, name + " well", panel, {.offset = {40, y}, .size = {220, 22}});
  addImage(well, {0, 0, 0, 0.5f}).raycastTarget = false;
  GameObject& fill = addUiElement(s, name, panel, {.offset = {40, y}, .size = {220, 22}});
  engine::Image& bar = addFilledImage(fill, menu::kAccent, engine::FillMethod::Horizontal, engine::fill_origin::Left);
  bar.raycastTarget = false;
  return bar;
}

}  // namespace

void buildMainMenu(engine::Scene& s) {
  GameObject& cam = menu::camera(s);
  auto& music = cam.addComponent<engine::AudioSource>();
  music.clip = menuMusic();
  music.loop = true;
  buildBackdrop(s, cam);

  GameObject& canvas = menu::canvas(s, "Main menu");
  GameObject& title = addUiElement(s, "Game title", canvas, {.anchor = {0.5f, 1}, .offset = {0, -90}, .size = {900, 100}});
  menu::label(s, title, "SKYSTRIKE", 84, menu::kInk);

  GameObject& controllerObject = s.createObject("MainMenuController");
  auto& controller = controllerObject.addComponent<game::MainMenuController>();
  controller.click = uiClick();
  engine::Ref<game::MainMenuController> to(controller);
  // Turns a controller method into a click action. The inner lambda copies the Ref and the method
  // pointer, because it outlives both this call and buildMainMenu. If the Ref yields null by then,
  // the click does nothing.
  const auto call = [to](void (game::MainMenuController::*handler)()) {
    return [to, handler] {
      if (game::MainMenuController* c = to.get()) (c->*handler)();
    };
  };

  GameObject& menuPanel = addStretchedElement(s, "Menu", canvas);
  const UiPlacement big{.offset = {0, 90}, .size = {320, 84}};
  menu::button(s, menuPanel, game::shellcontrols::kMenuPlay, "PLAY", big, call(&game::MainMenuController::play));
  menu::button(s, menuPanel, "Arcade", "ARCADE", {.offset = {0, -6}, .size = {320, 72}},
               call(&game::MainMenuController::arcade));
  menu::button(s, menuPanel, "Settings", "SETTINGS", {.offset = {0, -94}, .size = {320, 72}},
               call(&game::MainMenuController::settings));
  menu::button(s, menuPanel, "Quit", "QUIT", {.offset = {0, -182}, .size = {320, 72}}, call(&game::MainMenuController::openQuitDialog));
  menu::button(s, menuPanel, "Holo panel", "HOLO PANEL", {.anchor = {0, 0.5f}, .offset = {130, -180}, .size = {200, 56}},
               call(&game::MainMenuController::holoPanel));
  // The small side buttons as a table, so that name, caption and handler stay together and one
  // loop places them.
  const struct {
    const char* name;
    const char* text;
    void (game::MainMenuController::*handler)();
  } pages[] = {{"More games", "MORE GAMES", &game::MainMenuController::more},
               {"Privacy", "PRIVACY", &game::MainMenuController::share},
               {"Rate", "RATE", &game::MainMenuController::Rate},
               {"Promo A", "SKYSTRIKE", &game::MainMenuController::openPromoPageA},
               {"Promo B", "HARBOUR", &game::MainMenuController::openPromoPageB},
               {"Promo C", "CANYON", &game::MainMenuController::openPromoPageC}};
  // Rows 0 to 2 go down the left edge and 3 to 5 down the right. For k = 4, k % 3 is 1, so y is 80
  // and the button sits at 20, 130 in from the right edge. The 6 must match the table, and a
  // seventh row would land on top of k = 3.
  for (int k = 0; k < 6; ++k) {
    const float y = 150.0f - static_cast<float>(k % 3) * 70.0f;
    const float x = k < 3 ? 130.0f : -130.0f;
    menu::button(s, menuPanel, pages[k].name, pages[k].text,
                 {.anchor = {k < 3 ? 0.0f : 1.0f, 0.5f}, .offset = {x, y - 60}, .size = {200, 56}}, call(pages[k].handler));
  }
  controller.Menu = menuPanel;

  GameObject& settings = addStretchedElement(s, "Setting", canvas);
  GameObject& card = menu::card(s, settings, "Settings card", {.offset = {0, -40}, .size = {620, 360}});
  GameObject& head = addUiElement(s, "Settings title", card, {.anchor = {0.5f, 1}, .offset = {0, -44}, .size = {560, 50}});
  menu::label(s, head, "SETTINGS", 38, menu::kAccent);
  engine::Image& soundBar = volumeBar(s, card, "Sound bar", "SOUND", 50);
  engine::Image& musicBar = volumeBar(s, card, "Music bar", "MUSIC", -30);
  controller.soundBar = soundBar;
  controller.musicBar = musicBar;
  // Like call, for handlers that also take the bar they change. The bar is kept as a Ref made
  // outside the returned lambda, since the reference parameter ends with this call.
  const auto step = [to](void (game::MainMenuController::*handler)(engine::Image*), engine::Image& bar) {
    engine::Ref<engine::Image> target(bar);
    return [to, handler, target] {
      if (game::MainMenuController* c = to.get()) (c->*handler)(target.get());
    };
  };
  // The offsets repeat the y values given to volumeBar, 50 for sound and -30 for music; moving a
  // row means changing both places.
  menu::button(s, card, "Sound down", "-", {.offset = {-110, 50}, .size = {56, 56}}, step(&game::MainMenuController::soundDecrease, soundBar));
  menu::button(s, card, "Sound up", "+", {.offset = {190, 50}, .size = {56, 56}}, step(&game::MainMenuController::soundIncrease, soundBar));
  menu::button(s, card, "Music down", "-", {.offset = {-110, -30}, .size = {56, 56}}, step(&game::MainMenuController::MusicDecrease, musicBar));
  menu::button(s, card, "Music up", "+", {.offset = {190, -30}, .size = {56, 56}}, step(&game::MainMenuController::MusicIncrease, musicBar));
  menu::button(s, card, "Settings back", "BACK", {.anchor = {0.5f, 0}, .offset = {0, 60}, .size = {200, 70}},
               call(&game::MainMenuController::back));
  // Hidden only after its contents are complete. The controller still gets the panel, and needs it
  // to show the settings later.
  settings.setActive(false);
  controller.Setting = settings;

  GameObject& dialog = addStretchedElement(s, "quitdialog", canvas);
  // A black sheet at 55 percent over the whole canvas, which dims the menu behind the question.
  addImage(dialog, {0, 0, 0, 0.55f});
  GameObject& box = menu::card(s, dialog, "Quit card", {.size = {560, 280}});
  GameObject& ask = addUiElement(s, "Quit question", box, {.anchor = {0.5f, 1}, .offset = {0, -70}, .size = {520, 56}});
  menu::label(s, ask, "LEAVE THE GAME?", 38, menu::kAccent);
  menu::button(s, box, "Quit yes", "YES", {.anchor = {0.5f, 0}, .offset = {-110, 70}, .size = {180, 76}},
               call(&game::MainMenuController::QuitApp));
  menu::button(s, box, "Quit no", "NO", {.anchor = {0.5f, 0}, .offset = {110, 70}, .size = {180, 76}},
               call(&game::MainMenuController::Dissmissquit));
  dialog.setActive(false);
  controller.quitdialog = dialog;
}

void buildTitle(engine::Scene& s) {
  // Looking a little up, so the name stands on the blue above the horizon's glow.
  GameObject& cam = menu::camera(s);
  cam.transform().setEulerAngles({-16.0f, 30.0f, 0.0f});
  duskSky(s, cam);
  GameObject& canvas = menu::canvas(s, "Title");
  GameObject& title = addUiElement(s, "Game title", canvas, {.offset = {0, 60}, .size = {900, 120}});
  menu::label(s, title, "SKYSTRIKE", 96, menu::kInk);
  GameObject& track = addUiElement(s, "Progress track", canvas, {.anchor = {0.5f, 0}, .offset = {0, 120}, .size = {600, 18}});
  addImage(track, {0, 0, 0, 0.6f});
  // Pinned at its left edge and half as wide as the track, so scale 0 is empty and scale 2 fills
  // the 600 units. Keep that ratio if either width changes.
  GameObject& bar = addUiElement(s, "Progress bar", track, {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .size = {300, 18}});
  addImage(bar, menu::kAccent);
  bar.transform().setLocalScale({0.0f, 1.0f, 1.0f});
  auto& splash = s.createObject("Splash").addComponent<game::Splash>();
  splash.bar = bar;
}

}  // namespace content
