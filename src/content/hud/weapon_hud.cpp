/*
 * Builds the first campaign's weapon HUD as a tree of UI objects and connects it to a fire
 * controller. Building and wiring are two steps that share a WeaponHud: each build helper stores
 * handles to what it creates there, and the wiring step reads them, so the HUD must be built
 * first. From then on the fire controller works through those handles, while clicks on the weapon
 * switch and the close button come back to it as callbacks. The cockpit button gets a handle but
 * no click handler here, which leaves that to the caller.
 */
#include "content/hud/weapon_hud.h"

#include <memory>
#include <string>

#include "content/hud/hud_builders.h"
#include "content/hud/weapon_hud_common.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "kit/projectile_launcher.h"  // before the fire controller, whose handles need it whole
#include "game/aircraft/fire_controller.h"
#include "game/hud/fire_keys.h"
#include "game/hud/hud_control_names.h"

namespace content {
namespace {

using engine::GameObject;

// Colours are red, green, blue and alpha from 0 to 1. The panel's alpha of 0.6 lets the scene show
// through behind the text.
const glm::vec4 kPanel{0.04f, 0.06f, 0.08f, 0.6f};
const glm::vec4 kInk{0.90f, 0.97f, 0.92f, 0.95f};
const glm::vec4 kAmber{1.0f, 0.78f, 0.30f, 0.95f};
const glm::vec4 kFireRed{0.78f, 0.14f, 0.10f, 0.85f};

// The text fills its parent, so the parent's size and placement decide where the words sit. It
// starts out bold, and the returned reference lets a caller change that or the wrapping
// afterwards.
engine::Text& caption(engine::Scene& s, GameObject& parent, const std::string& text, int size,
                      engine::TextAlign align = engine::TextAlign::MiddleCenter, const glm::vec4& colour = kInk) {
  return addStretchedText(s, parent.name() + " text", parent, text,
                          {.size = size, .align = align, .colour = colour, .bold = true});
}

GameObject& icon(engine::Scene& s, const std::string& name, GameObject& parent, const UiPlacement& at,
                 engine::TexturePtr sprite, const glm::vec4& colour = kInk) {
  GameObject& o = addUiElement(s, name, parent, at);
  // An icon often lies on top of a button, so it must not take the touch meant for the button
  // beneath it.
  addImage(o, colour, std::move(sprite)).raycastTarget = false;
  return o;
}

// The lamps flash on and off while "blink" holds: full size, then gone, four times a second.
engine::AnimatorControllerPtr blinkController() {
  // Built on the first call and then shared by the lamps, so a change to this controller or its
  // clip reaches both of them.
  static const engine::AnimatorControllerPtr shared = [] {
    auto clip = std::make_shared<engine::AnimationClip>("Blink", 0.5f, true);
    using engine::Interpolation;
    // Step keys hold their value until the next key instead of easing towards it. The lamp is at
    // full scale from 0 to 0.25 s and at zero from 0.25 to 0.5 s, then the clip loops, which gives
    // four changes a second.
    clip->localScale("", {{0.0f, glm::vec3(1.0f), Interpolation::Step},
                          {0.25f, glm::vec3(0.0f), Interpolation::Step},
                          {0.5f, glm::vec3(1.0f), Interpolation::Step}});
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->addBool("blink");
    const int steady = ctl->addState("Steady", nullptr);
    const int blinking = ctl->addState("Blinking", clip);
    ctl->addTransition(steady, blinking).when("blink", engine::ConditionMode::True);
    ctl->addTransition(blinking, steady).when("blink", engine::ConditionMode::False);
    return ctl;
  }();
  return shared;
}

// The anchor is the parent's bottom right corner, so a negative x offset moves the button left and
// a positive y moves it up. Sizes follow the diameter: at 170 the icon is 85 across and the
// caption is offset 34 from the bottom edge.
GameObject& roundButton(engine::Scene& s, const std::string& name, GameObject& parent, glm::vec2 offset, float diameter,
                        const glm::vec4& colour, engine::TexturePtr sprite, const std::string& text) {
  GameObject& b = addUiElement(s, name, parent, {.anchor = {1, 0}, .offset = offset, .size = {diameter, diameter}});
  addImage(b, colour, engine::sprites::circle(128));
  b.addComponent<engine::Button>();
  // With a caption the icon moves up by 10 to make room for it; without one it stays in the
  // middle.
  icon(s, name + " icon", b, {.offset = {0, text.empty() ? 0.0f : 10.0f}, .size = glm::vec2(diameter * 0.5f)},
       std::move(sprite));
  if (!text.empty()) {
    GameObject& c = addUiElement(s, name + " caption", b,
                                 {.anchor = {0.5f, 0.0f}, .offset = {0, diameter * 0.2f}, .size = {diameter, 22}});
    caption(s, c, text, 17);
  }
  return b;
}

void buildTopBar(engine::Scene& s, GameObject& canvas, WeaponHud& hud) {
  // Across the whole top edge, however wide the screen.
  GameObject& bar = addStretchedElement(s, "Top bar", canvas);
  auto& strip = *bar.getComponent<engine::RectTransform>();
  // Raising the lower anchor to the top edge ends the vertical stretch, so the 64 in sizeDelta
  // becomes the strip's height. The horizontal anchors stay apart, where a sizeDelta of 0 means
  // exactly the parent's width.
  strip.anchorMin = {0, 1};
  strip.pivot = {0.5f, 1};
  strip.sizeDelta = {0, 64};
  addImage(bar, kPanel).raycastTarget = false;
  GameObject& title = addUiElement(s, "Range name", bar,
                                   {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .offset = {24, 0}, .size = {420, 40}});
  caption(s, title, "COMBAT RANGE", 24, engine::TextAlign::MiddleLeft, kAmber);
  GameObject& view = addUiElement(s, "Cockpit button", bar,
                                  {.anchor = {1, 0.5f}, .pivot = {1, 0.5f}, .offset = {-24, 0}, .size = {52, 52}});
  addImage(view, {0.12f, 0.16f, 0.18f, 0.9f}, engine::sprites::circle(128));
  view.addComponent<engine::Button>();
  icon(s, "Cockpit button icon", view, {.size = {32, 32}}, engine::sprites::cameraIcon(96));
  hud.topBar = bar;
  hud.cockpitButton = view;
}

void buildWeaponPanel(engine::Scene& s, GameObject& canvas, WeaponHud& hud) {
  // The offset of 84 down from the top edge clears the 64 high top bar and leaves a gap of 20.
  // Change it together with the bar's height.
  GameObject& panel = addUiElement(s, "Weapon panel", canvas,
                                   {.anchor = {1, 1}, .pivot = {1, 1}, .offset = {-24, -84}, .size = {250, 176}});
  addSlicedImage(panel, kPanel, engine::sprites::roundedRect(64, 64, 16), 16).raycastTarget = false;
  // Adds one icon and its counter at the same height, and writes both handles straight into the
  // HUD through the reference parameters. The counter starts at 84 and is 156 wide, so it ends at
  // 240 inside the 250 wide panel.
  auto row = [&](const std::string& name, float y, engine::TexturePtr sprite, engine::Ref<GameObject>& iconOut,
                 engine::Ref<engine::Text>& counterOut) {
    iconOut =
        icon(s, name + " icon", panel, {.anchor = {0, 1}, .offset = {44, y}, .size = {52, 52}}, std::move(sprite));
    GameObject& count = addUiElement(s, name + " counter", panel,
                                     {.anchor = {0, 1}, .pivot = {0, 0.5f}, .offset = {84, y}, .size = {156, 40}});
    // Wide enough for the longest reading, seven digits ("97.39999%").
    engine::Text& percent = caption(s, count, "100%", 24, engine::TextAlign::MiddleLeft);
    percent.wrap = false;  // a longer one still runs on to the right rather than onto a second line
    counterOut = percent;
  };
  row("Gun", -36, engine::sprites::bulletIcon(96), hud.gunIcon, hud.gunCounter);
  row("Missile", -94, engine::sprites::missileIcon(96), hud.missileIcon, hud.missileCounter);
  auto lamp = [&](const std::string& name, float x) -> GameObject& {
    // The x offset is measured from the panel's middle. At -34 and 34 the lamps are 68 apart and
    // 40 wide, which leaves 28 between them.
    GameObject& l = icon(s, name, panel, {.anchor = {0.5f, 0}, .offset = {x, 26}, .size = {40, 40}},
                         engine::sprites::missileIcon(64));
    l.addComponent<engine::Animator>().setController(blinkController());
    return l;
  };
  hud.leftMissile = lamp("Left missile", -34);
  hud.rightMissile = lamp("Right missile", 34);
}

void buildTrigger(engine::Scene& s, GameObject& canvas, WeaponHud& hud) {
  // Both buttons take their object names from the shared constants in game::hudcontrols, so a
  // rename belongs there and not here.
  hud.fireButton = roundButton(s, game::hudcontrols::kFireButton, canvas, {-150, 150}, 170, kFireRed,
                               engine::sprites::crosshair(128), "FIRE");
  hud.weaponSwitch =
      roundButton(s, game::hudcontrols::kWeaponSwitch, canvas, {-320, 110}, 96, {0.16f, 0.30f, 0.34f, 0.85f},
                  engine::sprites::arrow(96, engine::sprites::Direction::Up), "SWITCH");
}

void buildMissileBundle(engine::Scene& s, GameObject& canvas, WeaponHud& hud) {
  GameObject& panel =
      addUiElement(s, "Missile bundle", canvas, {.anchor = {0.5f, 0.5f}, .offset = {0, 30}, .size = {480, 220}});
  addSlicedImage(panel, {0.05f, 0.07f, 0.09f, 0.9f}, engine::sprites::roundedRect(64, 64, 18), 18);
  GameObject& title =
      addUiElement(s, "Missile bundle title", panel, {.anchor = {0.5f, 1}, .offset = {0, -42}, .size = {460, 44}});
  caption(s, title, "OUT OF MISSILES", 32, engine::TextAlign::MiddleCenter, kAmber);
  GameObject& note =
      addUiElement(s, "Missile bundle note", panel, {.anchor = {0.5f, 0.5f}, .offset = {0, 6}, .size = {440, 28}});
  // Captions start out bold, so the smaller note turns that off to stand back from the title.
  caption(s, note, "Switch to the gun and keep fighting", 19).bold = false;
  GameObject& close = addUiElement(s, game::hudcontrols::kMissileBundleClose, panel,
                                   {.anchor = {0.5f, 0}, .offset = {0, 46}, .size = {170, 54}});
  addSlicedImage(close, {0.18f, 0.40f, 0.30f, 0.95f}, engine::sprites::roundedRect(64, 54, 16), 16);
  close.addComponent<engine::Button>();
  caption(s, close, "CLOSE", 22);
  // Hidden once its children are in place. The handles stored below still refer to the inactive
  // panel, so it can be wired now and shown later.
  panel.setActive(false);
  hud.missileBundle = panel;
  hud.missileBundleClose = close;
}

// Takes no parent canvas because the overlay creates its own, sorted at -1 to draw beneath these
// controls. The overlay hands back the marker's image, but the HUD keeps the object that owns it,
// since wiring adds a component to that object.
void buildCrosshair(engine::Scene& s, WeaponHud& hud) {
  const CrosshairOverlay overlay =
      buildCrosshairOverlay(s, {.size = 76, .colour = {0.55f, 1.0f, 0.65f, 0.9f}, .markerSize = 64});
  hud.crosshairCamera = overlay.camera;
  hud.crosshair = overlay.crosshair;
  hud.hitMarker = overlay.hitMarker->gameObject();
}

}  // namespace

WeaponHud buildWeaponHud(engine::Scene& scene) {
  WeaponHud hud;
  GameObject& canvas = scene.createObject("Weapon HUD");
  canvas.addComponent<engine::Canvas>();
  buildTopBar(scene, canvas, hud);
  buildWeaponPanel(scene, canvas, hud);
  buildTrigger(scene, canvas, hud);
  buildMissileBundle(scene, canvas, hud);
  buildCrosshair(scene, hud);
  return hud;
}

// Expects a HUD filled by buildWeaponHud, because the weapon switch, the close button and the hit
// marker are dereferenced without a check. Call it once per controller object: each call adds
// another fire controller and another FireKeys, and points the buttons at the newest one.
game::FireController& wireWeaponHud(GameObject& controller, const WeaponHud& hud) {
  auto& fire = controller.addComponent<game::FireController>();
  fire.Bullet = hud.gunIcon;
  fire.Missile = hud.missileIcon;
  fire.fire = hud.fireButton;
  // These parts go through the FireControls base type. The call also binds the close button to
  // closeMissileBundle and adds the HitTexof component to the marker.
  wireFireHudParts(fire, {.gunCounter = hud.gunCounter,
                          .missileCounter = hud.missileCounter,
                          .leftMissile = hud.leftMissile,
                          .rightMissile = hud.rightMissile,
                          .topBar = hud.topBar,
                          .missileBundle = hud.missileBundle,
                          .missileBundleClose = hud.missileBundleClose,
                          .hitMarker = hud.hitMarker});
  // A finger on the fire button holds "Fire1", like Ctrl or the mouse's button.
  controller.addComponent<game::FireKeys>().controller = fire;
  // The click handler keeps a handle by value, as the button can outlive this function and the
  // controller too. Once the controller is gone the test fails and a click does nothing.
  const engine::Ref<game::FireController> f(fire);
  hud.weaponSwitch->getComponent<engine::Button>()->onClick = [f] {
    if (f) f->change();
  };
  return fire;
}

}  // namespace content
