/*
 * Lays out the controls and read-outs of the flight screen and connects the weapon buttons to a
 * fire controller. The builders share one FlightHud, each storing in it the references that code
 * outside will need, while purely decorative parts are left to the scene. Most parts hang under a
 * single canvas, but the crosshair comes from an overlay of its own. The weapons are wired in a
 * separate step, which needs the FlightHud that the build step returns.
 */
#include "content/hud/flight_hud.h"

#include <string>

#include "content/hud/hud_builders.h"
#include "content/hud/weapon_hud_common.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "kit/projectile_launcher.h"  // before the fire controller, whose handles need it whole
#include "game/aircraft/fire_controller1.h"
#include "game/hud/hud_control_names.h"
#include "kit/screen_joystick.h"

namespace content {
namespace {

using engine::GameObject;

const glm::vec4 kPanel{0.05f, 0.08f, 0.10f, 0.55f};
const glm::vec4 kInk{0.85f, 0.97f, 0.90f, 0.95f};
const glm::vec4 kAccent{0.35f, 0.95f, 0.55f, 0.9f};

// The HUD's captions: bold, in the HUD's ink, on a child covering their parent.
engine::Text& label(engine::Scene& s, GameObject& parent, const std::string& text, int size,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter) {
  // The child's name is derived from the parent's, as in "Speed label". The text is returned so a
  // caller can depart from the common look, as the notes do by turning bold off.
  return addStretchedText(s, parent.name() + " label", parent, text,
                          {.size = size, .align = align, .colour = kInk, .bold = true});
}

// A round button placed from a corner of its parent (the bottom right unless
// told otherwise), with an icon, a caption under it, or both.
GameObject& roundButton(engine::Scene& s, const std::string& name, GameObject& parent, glm::vec2 pos, float diameter,
                        const glm::vec4& colour, engine::TexturePtr icon, const std::string& caption,
                        glm::vec2 corner = {1, 0}) {
  // The bare circle is the part that takes the press; the icon and caption are only laid over it.
  GameObject& b = addUiElement(s, name, parent, {.anchor = corner, .offset = pos, .size = {diameter, diameter}});
  addImage(b, colour, engine::sprites::circle(128));
  b.addComponent<engine::Button>();
  if (icon) {
    // With a caption the icon moves up 8 to make room. On the 140 gun button it is 77 square and
    // centred 78 above the bottom edge, so it starts at 39.5, just where the caption ends.
    GameObject& i = addUiElement(s, name + " icon", b,
                                 {.anchor = {0.5f, 0.5f},
                                  .offset = {0, caption.empty() ? 0.0f : 8.0f},
                                  .size = {diameter * 0.55f, diameter * 0.55f}});
    // The icon must not catch touches, or it would cover the middle of the button it decorates.
    addImage(i, kInk, std::move(icon)).raycastTarget = false;
  }
  if (!caption.empty()) {
    // The caption's height follows the diameter: on a 140 button its centre is 28 above the bottom
    // edge, so its 24 units span 16 to 40.
    GameObject& c = addUiElement(s, name + " caption", b,
                                 {.anchor = {0.5f, 0.0f}, .offset = {0, diameter * 0.2f}, .size = {diameter, 24}});
    label(s, c, caption, 18);
  }
  return b;
}

// The slider stretches its fill and handle across the cross axis of their
// parents, so each sits in an inset area of the track: the fill a narrow
// channel, the handle a lane shortened by half its height at both ends.
void buildThrottle(engine::Scene& s, GameObject& canvas, FlightHud& hud) {
  // Anchor and pivot are both the bottom right corner, so the offset is the gap to the screen's
  // edges: 44 from the right and 40 from the bottom.
  GameObject& track =
      addUiElement(s, "Throttle", canvas, {.anchor = {1, 0}, .pivot = {1, 0}, .offset = {-44, 40}, .size = {64, 330}});
  addImage(track, kPanel, engine::sprites::roundedRect(64, 128, 24));
  // The slider sits on the track, whose image is the large touch area. Its 0 to 1 range runs
  // upward, so full throttle is at the top.
  auto& slider = track.addComponent<engine::Slider>();
  slider.direction = engine::SliderDirection::BottomToTop;
  slider.minValue = 0.0f;
  slider.maxValue = 1.0f;

  GameObject& channel = addUiElement(s, "Throttle channel", track, {.anchor = {0.5f, 0.5f}, .size = {18, 290}});
  addImage(channel, {0.0f, 0.0f, 0.0f, 0.35f}, engine::sprites::roundedRect(18, 64, 8)).raycastTarget = false;
  // Anchored and pivoted at the bottom of the channel so that it grows upward from there. Its size
  // starts at zero because the slider sets its extent from the value.
  GameObject& fill =
      addUiElement(s, "Throttle fill", channel, {.anchor = {0, 0}, .pivot = {0.5f, 0.0f}, .size = {0, 0}});
  addImage(fill, {1.0f, 0.62f, 0.18f, 0.9f}, engine::sprites::roundedRect(18, 64, 8)).raycastTarget = false;
  slider.fillRect = *fill.getComponent<engine::RectTransform>();

  // The lane leaves 20 of the track free at each end. A 30-high handle centred on the lane's end
  // reaches 15 past it and so stays 5 inside the track.
  GameObject& lane = addUiElement(s, "Throttle lane", track, {.anchor = {0.5f, 0.5f}, .size = {64, 290}});
  // The 16 is extra width on top of the stretched lane, not the full width: 64 + 16 gives 80, the
  // width its sprite is painted at.
  GameObject& handle = addUiElement(s, "Throttle handle", lane, {.anchor = {0.5f, 0.5f}, .size = {16, 30}});
  addImage(handle, {0.92f, 0.95f, 0.93f, 0.95f}, engine::sprites::roundedRect(80, 30, 10));
  slider.handleRect = *handle.getComponent<engine::RectTransform>();

  GameObject& caption =
      addUiElement(s, "Throttle caption", track, {.anchor = {0.5f, 1.0f}, .offset = {0, 24}, .size = {64, 26}});
  // On a panel: bare, the pale caption vanished over snow.
  addImage(caption, kPanel, engine::sprites::roundedRect(64, 26, 10)).raycastTarget = false;
  label(s, caption, "THR", 18);
  hud.throttle = slider;
}

// The button's caption text (the round buttons put it on a child).
engine::Ref<engine::Text> captionOf(GameObject& button) {
  // The text is not on the button itself but two levels down, on the label under the caption
  // object, hence the search through the children. A button without a caption gives an empty
  // reference, so users of the result must allow for that.
  const auto texts = button.getComponentsInChildren<engine::Text>(true);
  return texts.empty() ? engine::Ref<engine::Text>{} : engine::Ref<engine::Text>(*texts.front());
}

// Gun and missile buttons with their percentages, and the missile icons
// beside the missile button, all in one group the flight model shows only in
// the air.
void buildWeapons(engine::Scene& s, GameObject& canvas, FlightHud& hud) {
  GameObject& group = addStretchedElement(s, "Weapons", canvas);
  // Despite its name, fireButton is the whole group, so hiding it hides both buttons and the
  // missile icons together. The buttons themselves are in gunButton and missileButton.
  hud.fireButton = group;
  GameObject& gun = roundButton(s, game::hudcontrols::kGunButton, group, {-210, 180}, 140,
                                {0.75f, 0.16f, 0.12f, 0.8f}, engine::sprites::bulletIcon(96), "100%");
  GameObject& missile = roundButton(s, game::hudcontrols::kMissileButton, group, {-205, 345}, 110,
                                    {0.70f, 0.30f, 0.10f, 0.8f}, engine::sprites::missileIcon(96), "100%");
  hud.gunButton = gun;
  hud.missileButton = missile;
  hud.gunPercent = captionOf(gun);
  hud.missilePercent = captionOf(missile);
  const auto icon = [&](const char* name, float x) -> GameObject& {
    GameObject& i = addUiElement(s, name, group, {.anchor = {1, 0}, .offset = {x, 420}, .size = {34, 34}});
    addImage(i, kInk, engine::sprites::missileIcon(64)).raycastTarget = false;
    return i;
  };
  // The two icons stand 35 to either side of the missile button's centre at -205. At height 420
  // they begin at 403, just clear of the button's top at 400.
  hud.leftMissile = icon("Left missile", -240);
  hud.rightMissile = icon("Right missile", -170);
}

// The out-of-missiles panel: it pauses the game until closed.
void buildMissileBundle(engine::Scene& s, GameObject& canvas, FlightHud& hud) {
  GameObject& panel =
      addUiElement(s, "Missile bundle", canvas, {.anchor = {0.5f, 0.5f}, .offset = {0, 40}, .size = {460, 200}});
  addImage(panel, {0.05f, 0.08f, 0.10f, 0.85f}, engine::sprites::roundedRect(120, 60, 16));
  GameObject& title =
      addUiElement(s, "Missile bundle title", panel, {.anchor = {0.5f, 1.0f}, .offset = {0, -40}, .size = {440, 40}});
  label(s, title, "OUT OF MISSILES", 30);
  GameObject& note =
      addUiElement(s, "Missile bundle note", panel, {.anchor = {0.5f, 0.5f}, .offset = {0, 4}, .size = {440, 28}});
  label(s, note, "the gun still fires", 20).bold = false;
  GameObject& close = addUiElement(s, game::hudcontrols::kMissileBundleClose, panel,
                                   {.anchor = {0.5f, 0.0f}, .offset = {0, 42}, .size = {160, 52}});
  addImage(close, {0.20f, 0.35f, 0.30f, 0.95f}, engine::sprites::roundedRect(120, 52, 14));
  close.addComponent<engine::Button>();
  label(s, close, "CLOSE", 22);
  // Hidden only after its contents are built. The references kept below let the fire controller,
  // which receives both the panel and its close button, reach it later.
  panel.setActive(false);
  hud.missileBundle = panel;
  hud.missileBundleClose = close;
}

// The ring is the part that takes the touch and carries the joystick component. The pad and knob
// drawn over it ignore touches, so a press in the middle still reaches the base.
void buildJoystick(engine::Scene& s, GameObject& canvas, FlightHud& hud) {
  GameObject& base = addUiElement(s, "Joystick", canvas, {.anchor = {0, 0}, .offset = {190, 180}, .size = {230, 230}});
  addImage(base, {0.85f, 0.97f, 0.90f, 0.55f}, engine::sprites::ring(256, 10));
  GameObject& pad = addUiElement(s, "Joystick pad", base, {.anchor = {0.5f, 0.5f}, .size = {220, 220}});
  addImage(pad, {0.05f, 0.08f, 0.10f, 0.35f}, engine::sprites::circle(256)).raycastTarget = false;
  GameObject& knob = addUiElement(s, "Joystick knob", base, {.anchor = {0.5f, 0.5f}, .size = {96, 96}});
  addImage(knob, {0.85f, 0.97f, 0.90f, 0.85f}, engine::sprites::circle(128)).raycastTarget = false;
  auto& stick = base.addComponent<kit::ScreenJoystick>();
  // The joystick moves the knob through this reference, so the knob must be a child of the base,
  // with its rest position at the base's centre.
  stick.knob = *knob.getComponent<engine::RectTransform>();
  hud.joystick = base;
}

// Builds the landing gear button and its sliding label. The label starts in its hidden place: 36
// high with its pivot at the bottom, it spans -60 to -24 there and 20 to 56 when shown, which
// keeps it under the stick's lower edge at 65.
void buildGear(engine::Scene& s, GameObject& canvas, FlightHud& hud) {
  hud.gearButton = roundButton(s, "Gear button", canvas, {-330, 330}, 96, {0.20f, 0.35f, 0.30f, 0.8f},
                               engine::sprites::gearIcon(96), "GEAR");
  // The label slides between y 20 (shown, gear up) and -60 (below the screen
  // edge), under the stick where it hides neither the jet nor a control.
  GameObject& tag =
      addUiElement(s, "Gear label", canvas,
                   {.anchor = {0.0f, 0.0f}, .pivot = {0.5f, 0.0f}, .offset = {190, -60}, .size = {190, 36}});
  auto& img = addImage(tag, kPanel, engine::sprites::roundedRect(120, 36, 12));
  img.raycastTarget = false;
  label(s, tag, "GEAR UP", 20).color = kAccent;
  // The reference is to the panel's image, not the text; the text is its child and so slides along
  // with it.
  hud.gearLabel = img;
}

// Squeezed between its neighbours: its right edge at -115 is 7 from the throttle, and its top at
// 100 is 10 below the gun button. Unlike the round buttons it gets no Button component, so
// hud.brakes is the handle for binding its press.
void buildBrakes(engine::Scene& s, GameObject& canvas, FlightHud& hud) {
  GameObject& brakes = addUiElement(s, "Brakes", canvas, {.anchor = {1, 0}, .offset = {-190, 70}, .size = {150, 60}});
  addImage(brakes, {0.55f, 0.12f, 0.10f, 0.8f}, engine::sprites::roundedRect(150, 60, 16));
  label(s, brakes, "BRAKE", 22);
  hud.brakes = brakes;
}

// Speed and height are stacked from the panel's top: the first row spans 10 to 46 and the second
// 50 to 82, inside a height of 92. The starting texts are placeholders until the read-outs are
// updated through the stored references.
void buildReadouts(engine::Scene& s, GameObject& canvas, FlightHud& hud) {
  GameObject& panel = addUiElement(s, "Flight data", canvas,
                                   {.anchor = {0, 1}, .pivot = {0, 1}, .offset = {24, -24}, .size = {230, 92}});
  auto& bg = addImage(panel, kPanel, engine::sprites::roundedRect(120, 60, 14));
  bg.raycastTarget = false;
  GameObject& speed =
      addUiElement(s, "Speed", panel, {.anchor = {0, 1}, .pivot = {0, 1}, .offset = {16, -10}, .size = {200, 36}});
  hud.speedText = label(s, speed, "0 KN", 28, engine::TextAlign::MiddleLeft);
  GameObject& height =
      addUiElement(s, "Height", panel, {.anchor = {0, 1}, .pivot = {0, 1}, .offset = {16, -50}, .size = {200, 32}});
  auto& h = label(s, height, "ALT 0", 22, engine::TextAlign::MiddleLeft);
  h.color = kAccent;
  hud.heightText = h;
  // The same panel is also the topBar that the fire controller is given, so whatever it does to
  // that bar affects both read-outs.
  hud.topBar = panel;

  // Along the bottom edge between the stick and the right thumb's buttons: under
  // the read-outs it left no room for the missions' radar on wide phones.
  GameObject& keys = addUiElement(s, "Keys", canvas,
                                  {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .offset = {0, 8}, .size = {480, 28}});
  // On a panel of its own: bare, the small text vanished over snow and haze.
  addSlicedImage(keys, kPanel, engine::sprites::roundedRect(64, 28, 10), 10).raycastTarget = false;
  // The key list is fixed text with no reference kept in the FlightHud, so it must be edited by
  // hand when a key changes.
  auto& k = label(s, keys, "E/Q throttle   arrows/WASD steer   G roll   C cockpit   B brake   L gear", 15);
  k.bold = false;
  k.color = {0.9f, 0.95f, 0.92f, 0.85f};
}

// Built complete but inactive, to be shown through hud.crashMessage. Its background ignores
// touches, so the message does not block controls behind it.
void buildCrashMessage(engine::Scene& s, GameObject& canvas, FlightHud& hud) {
  GameObject& panel =
      addUiElement(s, "Crash message", canvas, {.anchor = {0.5f, 0.5f}, .offset = {0, 120}, .size = {520, 96}});
  auto& bg = addImage(panel, {0.35f, 0.06f, 0.05f, 0.75f}, engine::sprites::roundedRect(120, 60, 16));
  bg.raycastTarget = false;
  GameObject& title =
      addUiElement(s, "Crash title", panel, {.anchor = {0.5f, 1.0f}, .offset = {0, -30}, .size = {500, 40}});
  label(s, title, "CRASHED", 34);
  GameObject& note =
      addUiElement(s, "Crash note", panel, {.anchor = {0.5f, 0.0f}, .offset = {0, 24}, .size = {500, 28}});
  label(s, note, "back on the runway", 20).bold = false;
  panel.setActive(false);
  hud.crashMessage = panel;
}

// Takes no canvas, because the overlay brings its own camera. All three references are copied out,
// since the overlay struct ends with this function.
void buildCrosshair(engine::Scene& s, FlightHud& hud) {
  const CrosshairOverlay overlay = buildCrosshairOverlay(s, {.colour = {0.45f, 1.0f, 0.6f, 0.9f}});
  hud.crosshairCamera = overlay.camera;
  hud.crosshair = overlay.crosshair;
  hud.hitMarker = overlay.hitMarker;
}

}  // namespace

// Call once per scene, since each call creates a new canvas and a full set of controls. The result
// holds references to objects the scene owns, so it can be copied freely but does not keep the HUD
// alive.
FlightHud buildFlightHud(engine::Scene& scene) {
  FlightHud hud;
  GameObject& canvas = scene.createObject("HUD");
  canvas.addComponent<engine::Canvas>();

  buildJoystick(scene, canvas, hud);
  buildThrottle(scene, canvas, hud);
  buildWeapons(scene, canvas, hud);
  // The empty caption leaves out the text object and keeps the icon in the middle of the circle.
  hud.boostButton = roundButton(scene, "Boost button", canvas, {-340, 120}, 96, {0.90f, 0.45f, 0.10f, 0.8f},
                                engine::sprites::boostFlameIcon(96), "");
  // Held to the top right corner: the canvas is shorter than 720 units on wide phones.
  hud.cockpitButton = roundButton(scene, "Cockpit button", canvas, {-70, -60}, 80, kPanel,
                                  engine::sprites::cameraIcon(96), "", {1, 1});
  buildGear(scene, canvas, hud);
  buildBrakes(scene, canvas, hud);
  buildReadouts(scene, canvas, hud);
  buildCrashMessage(scene, canvas, hud);
  buildMissileBundle(scene, canvas, hud);
  buildCrosshair(scene, hud);
  return hud;
}

// Requests the sprites the builders use and drops the results, so the work pays off only where a
// sprite function keeps what it painted. The arguments must match the builders' exactly: {18, 64,
// 8}, for example, serves the throttle's channel and fill. A size changed there has to be changed
// here too.
void paintFlightHud() {
  using namespace engine::sprites;
  for (const int d : {128, 256}) circle(d);
  ring(256, 10);
  for (const glm::ivec3 r : {glm::ivec3(64, 128, 24), {18, 64, 8}, {80, 30, 10}, {64, 26, 10}, {120, 60, 16}, {120, 52, 14},
                             {120, 36, 12}, {150, 60, 16}, {120, 60, 14}, {64, 28, 10}})
    roundedRect(r.x, r.y, static_cast<float>(r.z));
  for (const int size : {64, 96}) missileIcon(size);
  bulletIcon(96);
  gearIcon(96);
  boostFlameIcon(96);
  cameraIcon(96);
  crosshair(128);
  hitMarkerSprite();
}

// Needs a FlightHud filled by buildFlightHud: the gun button, missile button and hit marker are
// dereferenced without a check. The new controller component is returned so the caller can finish
// setting it up.
game::FireController1& wireFlightHudWeapons(GameObject& controller, const FlightHud& hud) {
  auto& fire = controller.addComponent<game::FireController1>();
  wireFireHudParts(fire, {.gunCounter = hud.gunPercent,
                          .missileCounter = hud.missilePercent,
                          .leftMissile = hud.leftMissile,
                          .rightMissile = hud.rightMissile,
                          .topBar = hud.topBar,
                          .missileBundle = hud.missileBundle,
                          .missileBundleClose = hud.missileBundleClose,
                          .hitMarker = hud.hitMarker->gameObject()});
  // The callbacks hold a checked reference instead of the plain one, because the buttons may
  // outlive the controller. Once it is gone, a press does nothing.
  const engine::Ref<game::FireController1> f(fire);
  // The names differ by one letter: fireStartf and fireStopf belong to the gun, fireStart and
  // fireStop to the missiles. Each start needs its matching stop on release.
  bindHold(*hud.gunButton, [f] { if (f) f->fireStartf(); }, [f] { if (f) f->fireStopf(); });
  bindHold(*hud.missileButton, [f] { if (f) f->fireStart(); }, [f] { if (f) f->fireStop(); });
  return fire;
}

}  // namespace content
