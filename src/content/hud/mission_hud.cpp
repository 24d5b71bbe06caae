/*
 * Assembles the mission screen in two stages: buildMissionHud creates the objects and collects
 * handles to them in a MissionHud, and bindMissionHud later hands those to the controllers and
 * hooks up the buttons. The build starts from one campaign's own HUD, moves its controls into a
 * single group that can be hidden at once, adds that campaign's extras, then puts panels on a
 * canvas above and enemy indicators on another. Order matters: the campaign HUD must exist before
 * its controls are gathered, and the countdown before the indicators, which keep a handle to it.
 * Binding expects the controller components to be on the controller object already.
 */
#include "content/hud/mission_hud.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "content/hud/hud_builders.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "kit/projectile_launcher.h"  // before the controllers, whose handles need it whole
#include "game/aircraft/booster.h"
#include "game/aircraft/fire_controls.h"
#include "game/hud/animation_helper.h"
#include "game/hud/camera_switch.h"
#include "game/hud/hud_control_names.h"
#include "game/hud/pointers.h"
#include "game/hud/radial_slider.h"
#include "game/hud/radar_disable.h"
#include "game/hud/top_bar_companions.h"
#include "game/missions/command_sounds.h"
#include "game/missions/mission_controller.h"
#include "game/missions/mission_pay.h"
#include "game/missions/timer.h"

namespace content {
namespace {

using engine::GameObject;

// Red, green, blue and alpha, each 0..1. Alpha sets how much of the flight shows through: a
// read-out panel at 0.6 lets the view in, while a dialog card at 0.94 nearly covers it.
const glm::vec4 kPanel{0.04f, 0.06f, 0.08f, 0.6f};
const glm::vec4 kCard{0.05f, 0.07f, 0.09f, 0.94f};
const glm::vec4 kInk{0.90f, 0.97f, 0.92f, 0.95f};
const glm::vec4 kAmber{1.0f, 0.78f, 0.30f, 0.95f};
const glm::vec4 kWin{0.45f, 0.95f, 0.55f, 1.0f};
const glm::vec4 kLoss{1.0f, 0.36f, 0.28f, 1.0f};
const glm::vec4 kGuided{0.20f, 0.34f, 0.62f, 0.88f};
const glm::vec4 kBoost{0.90f, 0.45f, 0.10f, 0.85f};

// The text fills its parent's rectangle and takes its name from it, so callers first make an
// element of the wanted size and then label it. Labels come out bold; a caller that wants plain
// text clears the flag on the returned reference.
engine::Text& label(engine::Scene& s, GameObject& parent, const std::string& text, int size,
                    const glm::vec4& colour = kInk, engine::TextAlign align = engine::TextAlign::MiddleCenter) {
  return addStretchedText(s, parent.name() + " text", parent, text,
                          {.size = size, .align = align, .colour = colour, .bold = true});
}

// The icon is a centred child at 55% of the button, so a 100 pixel button carries a 55 pixel icon.
// It takes no raycasts, which leaves the round image behind it to receive the press.
GameObject& roundButton(engine::Scene& s, const std::string& name, GameObject& parent, const UiPlacement& at,
                        const glm::vec4& colour, engine::TexturePtr sprite) {
  GameObject& b = addUiElement(s, name, parent, at);
  addImage(b, colour, engine::sprites::circle(128));
  b.addComponent<engine::Button>();
  GameObject& icon = addUiElement(s, name + " icon", b, {.size = at.size * 0.55f});
  addImage(icon, kInk, std::move(sprite)).raycastTarget = false;
  return b;
}

// The guided button's refill ring: it shrinks onto the button while "fill" holds.
engine::AnimatorControllerPtr refillController() {
  // Built on the first call and shared afterwards, so a change to this controller reaches every
  // animator that uses it.
  static const engine::AnimatorControllerPtr shared = [] {
    using engine::Interpolation;
    auto idle = std::make_shared<engine::AnimationClip>("Idle", 0.1f, true);
    // Zero scale at both keys keeps the ring invisible while idle, without switching the object
    // off and stopping its animator.
    idle->localScale("", {{0.0f, glm::vec3(0.0f), Interpolation::Step}, {0.1f, glm::vec3(0.0f), Interpolation::Step}});
    auto fill = std::make_shared<engine::AnimationClip>("Fill", 0.4f, true);
    // The scale falls in a straight line from 1.5 to 1 in 0.4 seconds. On the 100 pixel refill
    // ring that is 150 pixels at the start, 125 after 0.2 seconds and 100, the button's own size,
    // at the end.
    fill->localScale("", {{0.0f, glm::vec3(1.5f), Interpolation::Linear}, {0.4f, glm::vec3(1.0f), Interpolation::Linear}});
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->addBool("fill");
    const int still = ctl->addState("Idle", idle);
    const int filling = ctl->addState("Fill", fill);
    // One transition for each value of "fill", so the state follows the flag both ways; without
    // the second the ring would never go back to hidden.
    ctl->addTransition(still, filling).when("fill", engine::ConditionMode::True);
    ctl->addTransition(filling, still).when("fill", engine::ConditionMode::False);
    return ctl;
  }();
  return shared;
}

// A faint light edge round a dark panel or button, so it still reads against a night sky.
const glm::vec4 kEdge{0.85f, 0.92f, 0.95f, 0.45f};

// A stretched child follows the button's size without further sums, and it ignores raycasts so
// that the rim does not take presses meant for the button.
void addRoundEdge(engine::Scene& s, GameObject& round) {
  GameObject& edge = addStretchedElement(s, round.name() + " edge", round);
  addImage(edge, kEdge, engine::sprites::ring(128, 4)).raycastTarget = false;
}

// Pass the radius the panel's own sprite uses, or the edge will not follow its corners. The radius
// is also the slice border, so the rounded corners keep their shape while the straight sides
// stretch.
void addPanelEdge(engine::Scene& s, GameObject& panel, float radius) {
  GameObject& edge = addStretchedElement(s, panel.name() + " edge", panel);
  addSlicedImage(edge, kEdge, engine::sprites::roundedRect(64, 64, radius, 2), radius).raycastTarget = false;
}

// --- the in-flight controls ------------------------------------------------------

// The campaign's controls move into one group, so the controllers hide them all at once.
GameObject& gatherControls(engine::Scene& s, GameObject& canvas, const std::vector<GameObject*>& keepOut) {
  // The group is itself a child of the canvas from here on, which is why the loop below has to
  // skip it: it must not become its own parent.
  GameObject& group = addStretchedElement(s, "In-flight controls", canvas);
  // Children are collected first and moved afterwards, because setParent changes the very list the
  // first loop walks.
  std::vector<engine::Transform*> moving;
  for (engine::Transform* child : canvas.transform().children()) {
    GameObject* o = &child->gameObject();
    if (o == &group || std::find(keepOut.begin(), keepOut.end(), o) != keepOut.end()) continue;
    moving.push_back(child);
  }
  // The group covers the whole canvas, so children that keep their local placement find the same
  // anchors under it and stay where they were on screen.
  for (engine::Transform* child : moving) child->setParent(&group.transform(), false);
  return group;
}

// Gives the box back for hiding and the number through `value` for updating. y counts from the
// middle of the parent's left side: the callers' 60 and -30 put two 74 pixel boxes 90 apart, with
// 16 between them.
GameObject& readout(engine::Scene& s, GameObject& parent, const std::string& name, const std::string& caption,
                    float y, engine::Ref<engine::Text>& value) {
  GameObject& box = addUiElement(s, name, parent, {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .offset = {20, y}, .size = {190, 74}});
  addSlicedImage(box, kPanel, engine::sprites::roundedRect(64, 64, 14), 14).raycastTarget = false;
  addPanelEdge(s, box, 14);
  // The caption takes the top 26 pixels (4 of margin, 22 of height) and the number the bottom 46
  // (6 and 40), 72 of the box's 74. Raising either height makes them overlap.
  GameObject& head = addUiElement(s, name + " caption", box, {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .offset = {0, -4}, .size = {170, 22}});
  label(s, head, caption, 16, kAmber);
  GameObject& number = addUiElement(s, name + " value", box, {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .offset = {0, 6}, .size = {170, 40}});
  value = label(s, number, "0", 30);
  return box;
}

void buildCountdown(engine::Scene& s, GameObject& parent, MissionHud& hud) {
  GameObject& clock = addUiElement(s, "Countdown", parent, {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .offset = {0, -6}, .size = {230, 52}});
  addSlicedImage(clock, {0.0f, 0.0f, 0.0f, 0.45f}, engine::sprites::roundedRect(64, 52, 14), 14).raycastTarget = false;
  // buildIndicators reads this handle later, so both campaigns must come through here before the
  // indicators are built.
  hud.countdown = clock;
  addPanelEdge(s, clock, 14);
  // Fields are 60 wide but only 35 apart, so their rectangles overlap; just the centred text
  // shows. The outer ones at -70 and 70 reach 100 either side of the middle, inside the clock's
  // half width of 115.
  auto field = [&](const std::string& name, float x, const std::string& text) -> engine::Text& {
    GameObject& f = addUiElement(s, name, clock, {.offset = {x, 0}, .size = {60, 48}});
    return label(s, f, text, 34, kInk);
  };
  hud.mins = field("Minutes", -70, "00");
  // The colons do not change, so no handle to them is kept.
  field("Minutes colon", -35, ":");
  hud.secs = field("Seconds", 0, "00");
  field("Seconds colon", 35, ":");
  hud.hundredths = field("Hundredths", 70, "00");
}

// `offset` from the screen's bottom right, clear of the campaign's own buttons.
void buildGuidedButton(engine::Scene& s, GameObject& parent, MissionHud& hud, glm::vec2 offset) {
  // The button is anchored to the bottom right corner but keeps its centred pivot, so `offset`
  // places its middle: {-160, 305} is 160 pixels in from the right and 305 up.
  GameObject& button = roundButton(s, game::hudcontrols::kGuidedMissileButton, parent,
                                   {.anchor = {1, 0}, .offset = offset, .size = {100, 100}}, kGuided,
                                   engine::sprites::missileIcon(96));
  hud.guidedFire = button.getComponent<engine::Button>();
  // The filler ring shows while guided missiles remain, wiping in from the other side each time.
  GameObject& filler = addUiElement(s, "Guided missile filler", button, {.size = {112, 112}});
  // At 112 pixels round a 100 pixel button, the ring stands 6 pixels clear of it on each side.
  addFilledImage(filler, {0.55f, 0.85f, 1.0f, 0.95f}, engine::FillMethod::Radial360, 2, engine::sprites::ring(128, 8))
      .raycastTarget = false;
  // The HUD hands the filler on as a Button handle, so it needs the component although it is no
  // control; interactable is off and its image takes no raycasts, leaving presses to the button
  // beneath.
  filler.addComponent<engine::Button>().interactable = false;
  filler.addComponent<game::animationHelper>();
  hud.guidedFireFiller = filler.getComponent<engine::Button>();
  GameObject& refill = addUiElement(s, "Guided missile refill", button, {.size = {100, 100}});
  addImage(refill, {1.0f, 1.0f, 1.0f, 0.6f}, engine::sprites::ring(128, 5)).raycastTarget = false;
  auto& animator = refill.addComponent<engine::Animator>();
  // The refill ring stays at zero scale in the Idle state and shows only in Fill, so the animator,
  // not the object's active flag, decides whether it is seen.
  animator.setController(refillController());
  hud.filler = animator;
}

// The boost's gauge rings its button and empties as the charge burns.
void addBoostGauge(engine::Scene& s, GameObject& button, MissionHud& hud) {
  // Sized from the button itself, so it fits either campaign's: the 110 pixel one gets a gauge of
  // 129.8, about 10 pixels beyond its rim on each side. The button must already have a
  // RectTransform, which is read without a check.
  GameObject& gauge = addUiElement(s, "Boost gauge", button, {.size = glm::vec2(button.getComponent<engine::RectTransform>()->sizeDelta * 1.18f)});
  hud.boostGauge = addFilledImage(gauge, {1.0f, 0.82f, 0.25f, 0.95f}, engine::FillMethod::Radial360, 2,
                                  engine::sprites::ring(128, 9));
  // The gauge lies over the button as its child, so it has to let the hold through to it.
  hud.boostGauge->raycastTarget = false;
}

// Needs hud.weapons filled in, since it adds to those controls and copies their handles into the
// fields both campaigns share. After that, binding need not know which campaign was built.
void buildFirstCampaignControls(engine::Scene& s, GameObject& group, MissionHud& hud, const std::string& title) {
  const WeaponHud& w = hud.weapons;
  // The title's text object is looked up by name; if it or its Text component is absent, the title
  // is skipped and the rest is still built.
  if (engine::GameObject* name = s.find("Range name text"))
    if (auto* text = name->getComponent<engine::Text>()) text->text = title;
  hud.cockpitButton = w.cockpitButton;
  // The button hangs on the top bar, not straight on the group, so it moves and hides with the
  // bar. Its right edge stands 92 pixels in from the bar's.
  hud.pauseButton = roundButton(s, game::hudcontrols::kPauseButton, *w.topBar,
                                {.anchor = {1, 0.5f}, .pivot = {1, 0.5f}, .offset = {-92, 0}, .size = {52, 52}},
                                {0.12f, 0.16f, 0.18f, 0.9f}, engine::sprites::pauseIcon(96));
  addRoundEdge(s, *hud.pauseButton);
  addRoundEdge(s, *hud.cockpitButton);
  buildGuidedButton(s, group, hud, {-160, 305});
  GameObject& boost = roundButton(s, game::hudcontrols::kBoostButton, group,
                                  {.anchor = {1, 0}, .offset = {-330, 250}, .size = {110, 110}}, kBoost,
                                  engine::sprites::boostFlameIcon(96));
  hud.boostButton = boost;
  addBoostGauge(s, boost, hud);
  hud.speedMeter = readout(s, group, "Speed meter", "SPEED", 60, hud.speedText);
  hud.altitudeMeter = readout(s, group, "Altitude meter", "ALTITUDE", -30, hud.altitudeText);
  // The lamps are handed on as images, not objects, so a controller can change their look while
  // the icons stay in place.
  hud.leftMissileLamp = w.leftMissile->getComponent<engine::Image>();
  hud.rightMissileLamp = w.rightMissile->getComponent<engine::Image>();
  hud.crosshairCamera = w.crosshairCamera;
  hud.missileBundle = w.missileBundle;
  hud.missileBundleClose = w.missileBundleClose;
  buildCountdown(s, *w.topBar, hud);
}

// The dial: a ring filled radially from its left, counter-clockwise through
// down, over a faint track of its whole arc; a needle from the centre and the
// degrees under it. Up by the pause button, clear of the weapons on every
// screen shape.
void buildDial(engine::Scene& s, GameObject& parent, MissionHud& hud) {
  // Face, dial and needle all derive from this size, so the dial scales from one number. Its
  // centre is 85 below the screen's top, which leaves 20 pixels above the 130 pixel face.
  constexpr float kSize = 130;
  const UiPlacement at{.anchor = {0.5f, 1}, .offset = {270, -85}, .size = {kSize, kSize}};
  GameObject& face = addUiElement(s, "Dial face", parent, at);
  addImage(face, kPanel, engine::sprites::circle(128)).raycastTarget = false;
  addRoundEdge(s, face);
  GameObject& track = addUiElement(s, "Dial track", face, {.size = {kSize, kSize}});
  auto& trackFill = addFilledImage(track, {1.0f, 1.0f, 1.0f, 0.18f}, engine::FillMethod::Radial360,
                                   engine::fill_origin::RadialLeft, engine::sprites::ring(128, 22));
  trackFill.fillClockwise = false;
  // Set once and left alone: the track marks the whole arc the amber fill can travel, and both
  // share the same origin and direction so that they line up.
  trackFill.fillAmount = game::RadialSlider::kArc;
  trackFill.raycastTarget = false;

  // Placed over the face as its sibling with the same placement, and created after it, so the fill
  // is drawn above the track.
  GameObject& dial = addUiElement(s, "Dial", parent, at);
  auto& fill = addFilledImage(dial, kAmber, engine::FillMethod::Radial360, engine::fill_origin::RadialLeft,
                              engine::sprites::ring(128, 22));
  fill.fillClockwise = false;
  fill.fillAmount = 0.0f;
  auto& slider = dial.addComponent<game::RadialSlider>();

  // The needle points left at no turn; its mount sets it back so the knob's
  // own turn (-28.75 at the start of the arc) lands it on the fill's edge.
  GameObject& mount = addUiElement(s, "Dial needle mount", dial, {.size = {0, 0}});
  // At the start of the arc the two turns cancel: 28.75 from the mount and -28.75 from the knob
  // give 0, and the needle points left, where the fill begins. The mount has no size and serves
  // only to carry this turn.
  mount.transform().setLocalEulerAngles({0, 0, 28.75f});
  // The pivot at the right end makes the needle turn about the dial's centre, and half the dial's
  // size, 65 pixels, lets its tip reach the outside of the ring.
  GameObject& needle = addUiElement(s, "Dial needle", mount, {.pivot = {1, 0.5f}, .size = {kSize * 0.5f, 8}});
  auto& knob = addImage(needle, kInk, engine::sprites::roundedRect(64, 8, 4));
  knob.raycastTarget = false;
  slider.Knob = knob;
  // Created after the needle, so it covers the needle's inner end.
  GameObject& hub = addUiElement(s, "Dial hub", dial, {.size = {18, 18}});
  addImage(hub, kInk, engine::sprites::circle(32)).raycastTarget = false;

  // The pivot at its top and the anchor at the dial's foot hang the number 4 pixels below the
  // ring, where neither fill nor needle can cross it.
  GameObject& number = addUiElement(s, "Dial value", dial, {.anchor = {0.5f, 0}, .pivot = {0.5f, 1}, .offset = {0, -4}, .size = {64, 30}});
  // On a panel: bare, the pale number vanished over snow and bright haze.
  addImage(number, kPanel, engine::sprites::roundedRect(64, 30, 10)).raycastTarget = false;
  addPanelEdge(s, number, 10);
  label(s, number, "0", 24);
  hud.dial = slider;
}

// The counterpart for hud.flight, which must be filled in first. It sets the same shared handles,
// and adds the engine switch and the dial, which the first campaign leaves unset.
void buildSecondCampaignControls(engine::Scene& s, GameObject& group, MissionHud& hud) {
  const FlightHud& f = hud.flight;
  hud.cockpitButton = f.cockpitButton;
  hud.pauseButton = roundButton(s, game::hudcontrols::kPauseButton, group,
                                {.anchor = {1, 1}, .offset = {-170, -60}, .size = {64, 64}},
                                {0.12f, 0.16f, 0.18f, 0.9f}, engine::sprites::pauseIcon(96));
  addRoundEdge(s, *hud.pauseButton);
  addRoundEdge(s, *hud.cockpitButton);
  addPanelEdge(s, *f.topBar, 14);
  // Between the boost and the gear, with the right thumb's other weapons: further in it sat over the jet's wing.
  buildGuidedButton(s, group, hud, {-335, 226});
  // Over the stick, by the left thumb; the scene puts the EngineController on it.
  GameObject& engineSwitch = addUiElement(s, game::hudcontrols::kEngineSwitch, group,
                                          {.anchor = {0, 0}, .pivot = {0, 0}, .offset = {20, 320}, .size = {96, 56}});
  addImage(engineSwitch, {0.55f, 0.12f, 0.10f, 0.9f}, engine::sprites::roundedRect(96, 56, 14.0f));
  // Only the Button is added here; its click handler is left to whoever uses hud.engineSwitch,
  // since bindMissionHud does not touch it.
  engineSwitch.addComponent<engine::Button>();
  label(s, engineSwitch, "ENGINE", 20);
  hud.engineSwitch = engineSwitch;
  hud.boostButton = f.boostButton;
  addBoostGauge(s, *f.boostButton, hud);
  hud.speedText = f.speedText;
  hud.altitudeText = f.heightText;
  // Both read-outs share one panel, which the cockpit view hides whole rather than leave empty.
  hud.speedMeter = hud.altitudeMeter = f.topBar;
  hud.leftMissileLamp = f.leftMissile->getComponent<engine::Image>();
  hud.rightMissileLamp = f.rightMissile->getComponent<engine::Image>();
  hud.crosshairCamera = f.crosshairCamera;
  hud.missileBundle = f.missileBundle;
  hud.missileBundleClose = f.missileBundleClose;
  buildCountdown(s, group, hud);
  buildDial(s, group, hud);
}

// --- the panels ----------------------------------------------------------------

struct Panel {
  GameObject* root = nullptr;
  GameObject* card = nullptr;
  // Stays null when the panel is made without a note, so only a caller that passed one may
  // dereference it. The three pointers are borrowed from the scene and serve only while the panels
  // are built.
  engine::Text* note = nullptr;
};

// A card over a dimmed screen that takes every touch; it hides the radar while shown.
Panel panel(engine::Scene& s, GameObject& canvas, const std::string& name, const std::string& title,
            const glm::vec4& titleColour, const std::string& note) {
  Panel p;
  p.root = &addStretchedElement(s, name, canvas);
  // This image keeps its raycasts, unlike the decorations, so touches beside the card do not reach
  // the controls underneath.
  addImage(*p.root, {0.0f, 0.0f, 0.0f, 0.5f});
  p.root->addComponent<game::RadarDisable>();
  p.card = &addUiElement(s, name + " card", *p.root, {.size = {680, 380}});
  addSlicedImage(*p.card, kCard, engine::sprites::roundedRect(64, 64, 20), 20);
  GameObject& head = addUiElement(s, name + " title", *p.card, {.anchor = {0.5f, 1}, .offset = {0, -70}, .size = {640, 64}});
  label(s, head, title, 48, titleColour);
  if (!note.empty()) {
    GameObject& line = addUiElement(s, name + " note", *p.card, {.anchor = {0.5f, 0.5f}, .offset = {0, 36}, .size = {620, 34}});
    p.note = &label(s, line, note, 24);
    p.note->bold = false;
  }
  // Every panel starts hidden. Only the root is switched off, which hides the card and the buttons
  // added to it later, and switching it on again shows them all.
  p.root->setActive(false);
  return p;
}

// Buttons in a row along the card's foot, each large enough for a thumb.
std::vector<engine::Ref<GameObject>> buttonRow(engine::Scene& s, const Panel& p,
                                               const std::vector<std::pair<std::string, std::string>>& buttons) {
  constexpr float kWidth = 190, kHeight = 88, kGap = 24;
  // Three buttons span 3 * 190 + 2 * 24 = 618 pixels of the card's 680, and their centres fall at
  // -214, 0 and 214. A fourth would need 832 and run past the card.
  const float span = static_cast<float>(buttons.size()) * kWidth + static_cast<float>(buttons.size() - 1) * kGap;
  std::vector<engine::Ref<GameObject>> made;
  float x = -span * 0.5f + kWidth * 0.5f;
  for (const auto& [name, text] : buttons) {
    // With its centre 78 above the card's foot, an 88 pixel high button leaves 34 pixels below it.
    GameObject& b = addUiElement(s, name, *p.card, {.anchor = {0.5f, 0}, .offset = {x, 78}, .size = {kWidth, kHeight}});
    addSlicedImage(b, {0.18f, 0.40f, 0.30f, 0.95f}, engine::sprites::roundedRect(64, 64, 18), 18);
    b.addComponent<engine::Button>();
    label(s, b, text, 30);
    // Handles come back in the order of the list, and callers pick them by index, so reordering a
    // row means reordering the assignments after it.
    made.emplace_back(b);
    x += kWidth + kGap;
  }
  return made;
}

void buildPanels(engine::Scene& s, GameObject& canvas, MissionHud& hud) {
  const Panel complete = panel(s, canvas, "Mission complete", "MISSION COMPLETE", kWin, "Every target is down");
  auto b = buttonRow(s, complete, {{"Complete replay", "REPLAY"},
                                   {game::hudcontrols::kCompleteMap, "MAP"},
                                   {game::hudcontrols::kCompleteNext, "NEXT"}});
  hud.missionComplete = *complete.root;
  // Fits between the note and the buttons: measured from the card's middle, the note ends at 19,
  // this line runs from 6 down to -34, and the buttons begin at -68.
  GameObject& pay = addUiElement(s, "Mission complete pay", *complete.card,
                                 {.anchor = {0.5f, 0.5f}, .offset = {0, -14}, .size = {620, 40}});
  // The component sits on the canvas, which stays active, and not on the panel, which starts
  // switched off.
  canvas.addComponent<game::MissionPayLabel>().label = label(s, pay, "", 30, kAmber);
  hud.completeReplay = b[0], hud.completeMap = b[1], hud.completeNext = b[2];

  // The controller puts why on the note line.
  const Panel failed = panel(s, canvas, "Mission failed", "MISSION FAILED", kLoss, " ");
  // The note passed above is a space and so not empty, which is what makes panel() create this
  // Text; it gives the controller a line to write on.
  hud.failedNote = *failed.note;
  b = buttonRow(s, failed, {{game::hudcontrols::kFailedReplay, "REPLAY"}, {"Failed map", "MAP"}});
  hud.missionFailed = *failed.root;
  hud.failedReplay = b[0], hud.failedMap = b[1];

  const Panel paused = panel(s, canvas, "Pause menu", "PAUSED", kAmber, "");
  // Of the five panels only the pause menu gets this component.
  paused.root->addComponent<game::DialogSounds>();
  b = buttonRow(s, paused, {{game::hudcontrols::kResumeButton, "RESUME"}, {"Pause replay", "REPLAY"}, {"Pause map", "MAP"}});
  hud.pauseMenu = *paused.root;
  hud.resume = b[0], hud.pauseReplay = b[1], hud.pauseMap = b[2];

  const Panel guided = panel(s, canvas, "Guided missile bundle", "NO GUIDED MISSILES", kAmber, "Buy more in the hangar");
  hud.guidedBundle = *guided.root;
  // Index 0 is the row's single button. The handle is copied out before the temporary vector goes
  // away.
  hud.guidedBundleClose = buttonRow(s, guided, {{game::hudcontrols::kGuidedBundleClose, "CLOSE"}})[0];

  const Panel boosts = panel(s, canvas, "Booster bundle", "OUT OF BOOSTS", kAmber, "Buy more in the hangar");
  hud.boosterBundle = *boosts.root;
  hud.boosterBundleClose = buttonRow(s, boosts, {{game::hudcontrols::kBoosterBundleClose, "CLOSE"}})[0];
}

// The enemy marker: a white frame with a dark rim inside and out, so it reads
// on snow and haze as well as on sky.
engine::TexturePtr rimmedMarker() {
  // Drawn on the first call and shared by all markers after it.
  static const engine::TexturePtr made = [] {
    constexpr int kSize = 64, kRim = 3;
    const engine::TexturePtr rim = engine::sprites::roundedRect(kSize, kSize, 8, 11);
    const engine::TexturePtr line = engine::sprites::roundedRect(kSize - 2 * kRim, kSize - 2 * kRim, 8 - kRim, 5);
    auto marker = std::make_shared<engine::Texture>(kSize, kSize, "enemyMarker");
    auto& px = marker->pixels();
    const auto& outer = rim->pixels();
    const auto& inner = line->pixels();
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * kSize + x) * 4;
        // The inner image is only 58 pixels across, so the outermost 3 pixels have no counterpart
        // in it and must not be looked up.
        const bool inLine = x >= kRim && y >= kRim && x < kSize - kRim && y < kSize - kRim;
        // Takes the line's alpha as whiteness, at coordinates shifted by the rim: marker pixel (3,
        // 10) reads inner pixel (0, 7).
        const float white = inLine ? inner[static_cast<std::size_t>((y - kRim) * line->width() + x - kRim) * 4 + 3] / 255.0f : 0.0f;
        // Whiteness blends from dark grey to white: 0 gives 30, 0.5 gives 142 and 1 gives 255.
        // Soft edges of the line therefore fade into the rim.
        const auto shade = static_cast<std::uint8_t>(30.0f + 225.0f * white);
        px[i] = px[i + 1] = px[i + 2] = shade;
        // The larger alpha wins, so the rim stays solid where the line fades out and the middle of
        // the frame stays clear.
        px[i + 3] = std::max(outer[i + 3], static_cast<std::uint8_t>(white * 255.0f));
      }
    // Has to follow the last pixel written, so that the finished picture is the one taken up.
    marker->markDirty();
    return marker;
  }();
  return made;
}

// Arrows and markers in screen pixels, round the screen's centre, on a canvas
// under the controls'.
void buildIndicators(engine::Scene& s, MissionHud& hud) {
  GameObject& canvas = s.createObject("Indicators canvas");
  auto& c = canvas.addComponent<engine::Canvas>();
  // One canvas unit is one screen pixel here, so positions worked out in screen pixels need no
  // scaling.
  c.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
  c.sortOrder = -2;
  // The default placement is a point of no size at the middle of the canvas, so children placed
  // under it count their offsets from the screen's centre.
  GameObject& centre = addUiElement(s, "Enemy indicators", canvas, {});
  auto& indicators = centre.addComponent<game::pointer>();
  indicators.IndicatorTex = rimmedMarker();
  // The function runs for each marker made, in the scene it is given, and captures nothing, so it
  // stays valid after this build has returned.
  indicators.indicatorPrefeb = engine::Prefab([](engine::Scene& scene) -> GameObject& {
    GameObject& m = scene.createObject("Enemy marker");
    m.addComponent<engine::RectTransform>();
    // Markers begin without a sprite; the picture goes to the component separately, as
    // IndicatorTex. They take no raycasts, so a marker over a control does not block it.
    addImage(m, glm::vec4(1.0f), nullptr).raycastTarget = false;
    return m;
  });
  indicators.keepBelow = hud.countdown->getComponent<engine::RectTransform>();
  // Static, so the function below can use it without a capture, long after this call has ended,
  // and all arrows share one texture.
  static const engine::TexturePtr arrow = engine::sprites::arrow(64, engine::sprites::Direction::Down);
  indicators.arrowPrefeb = engine::Prefab([](engine::Scene& scene) -> GameObject& {
    GameObject& a = scene.createObject("Enemy arrow");
    a.addComponent<engine::RectTransform>().sizeDelta = {44, 44};
    addImage(a, {1.0f, 0.0f, 0.0f, 1.0f}, arrow).raycastTarget = false;
    return a;
  });
  hud.indicators = centre;
}

// Looks up a controller component and logs a warning when there is none. The null it then returns
// makes the caller skip that block alone, so a scene without a timer, say, still gets its other
// controls bound.
template <class T>
T* need(GameObject& controller, const char* what) {
  T* found = controller.getComponent<T>();
  if (!found) engine::log::warn("Mission HUD: \"", controller.name(), "\" has no ", what, "; its controls stay unbound");
  return found;
}

// Replaces any handler the button had. An unset handle or an object without a Button is passed
// over silently, which lets a HUD lack some of the buttons.
void onClick(const engine::Ref<GameObject>& button, std::function<void()> handler) {
  if (GameObject* b = button.get())
    if (auto* click = b->getComponent<engine::Button>()) click->onClick = std::move(handler);
}

}  // namespace

MissionHud buildMissionHud(engine::Scene& scene, const MissionHudOptions& options) {
  MissionHud hud;
  hud.campaign = options.campaign;
  GameObject* campaignCanvas = nullptr;
  std::vector<GameObject*> keepOut;
  if (options.campaign == Campaign::First) {
    hud.weapons = buildWeaponHud(scene);
    // The campaign's canvas is found as the top bar's parent, and this must be read before
    // gatherControls, which puts the group between the two.
    campaignCanvas = &hud.weapons.topBar->transform().parent()->gameObject();
    // These stay outside the group, because hiding the controls would otherwise hide the very
    // panel that is meant to show in their place.
    keepOut = {hud.weapons.missileBundle.get()};
  } else {
    hud.flight = buildFlightHud(scene);
    campaignCanvas = &hud.flight.topBar->transform().parent()->gameObject();
    keepOut = {hud.flight.missileBundle.get(), hud.flight.crashMessage.get()};
  }
  GameObject& group = gatherControls(scene, *campaignCanvas, keepOut);
  // The name means the whole group here, not the campaign's own bar, so hiding hud.topBar hides
  // all the in-flight controls.
  hud.topBar = group;
  if (options.campaign == Campaign::First)
    buildFirstCampaignControls(scene, group, hud, options.title);
  else
    buildSecondCampaignControls(scene, group, hud);
  // Attached to the canvas and not to the group, so that it is not switched off together with the
  // group it refers to.
  auto& companions = campaignCanvas->addComponent<game::TopBarCompanions>();
  companions.TopBar = group;

  GameObject& canvas = scene.createObject("Mission HUD");
  canvas.addComponent<engine::Canvas>().sortOrder = 10;  // the panels cover every other HUD
  buildPanels(scene, canvas, hud);
  buildIndicators(scene, hud);
  GameObject& indicatorsCanvas = hud.indicators->transform().parent()->gameObject();
  // Filled in last, since the indicators' canvas exists only by now. Both overlays lie outside the
  // group, so hiding the group does not reach them by itself.
  companions.overlays = {hud.crosshairCamera, engine::Ref<GameObject>(indicatorsCanvas)};
  return hud;
}

// Each controller has its own block, and a missing one leaves the others unaffected. The dial, the
// engine switch and the close button of the out-of-missiles panel are not bound here. Call it once
// per HUD, because bindHold adds a new trigger to the boost button each time.
void bindMissionHud(const MissionHud& hud, GameObject& controller) {
  if (auto* mission = need<game::MissionController>(controller, "mission controller")) {
    mission->MC = hud.missionComplete;
    mission->MF = hud.missionFailed;
    mission->failedNote = hud.failedNote;
    mission->speedText = hud.speedText;
    mission->AltitudeText = hud.altitudeText;
    mission->Altmeter = hud.altitudeMeter;
    mission->Speedmeter = hud.speedMeter;
    mission->Lmissile = hud.leftMissileLamp;
    mission->Rmissile = hud.rightMissileLamp;
    mission->PauseMenu = hud.pauseMenu;
    mission->TopBar = hud.topBar;
    mission->GuidedFire = hud.guidedFire;
    mission->GuidedFireFiller = hud.guidedFireFiller;
    mission->GMissileBundle = hud.guidedBundle;
    mission->MissileBundle = hud.missileBundle;
    mission->BoosterBundle = hud.boosterBundle;
    mission->Filler = hud.filler;
    // The handlers capture a handle instead of the pointer and test it first, so a click that
    // comes after the controller has gone does nothing.
    const engine::Ref<game::MissionController> m(*mission);
    onClick(hud.pauseButton, [m] { if (m) m->pause(); });
    onClick(hud.resume, [m] { if (m) m->unpause(); });
    // The same action sits on three panels, so one loop binds the button of each.
    for (const auto& replay : {hud.completeReplay, hud.failedReplay, hud.pauseReplay})
      onClick(replay, [m] { if (m) m->replay(); });
    for (const auto& map : {hud.completeMap, hud.failedMap, hud.pauseMap})
      onClick(map, [m] { if (m) m->Menu(); });
    onClick(hud.completeNext, [m] { if (m) m->next(); });
    // This handle is already a Button, so it is set directly; onClick expects the object that
    // carries one.
    if (engine::Button* guided = hud.guidedFire.get()) guided->onClick = [m] { if (m) m->FireGMissile(); };
    onClick(hud.guidedBundleClose, [m] { if (m) m->closeGMissileBundle(); });
  }
  if (auto* fire = need<game::FireControls>(controller, "fire controller")) fire->topBar = hud.topBar;
  if (auto* boost = need<game::BoosterBase>(controller, "boost")) {
    boost->BoosterImage = hud.boostGauge;
    boost->BoosterBundle = hud.boosterBundle;
    boost->topBar = hud.topBar;
    const engine::Ref<game::BoosterBase> b(*boost);
    // Boost works by holding: pressing starts it and lifting stops it, so it needs bindHold where
    // the other buttons take a click.
    if (GameObject* button = hud.boostButton.get())
      bindHold(*button, [b] { if (b) b->BoostStart(); }, [b] { if (b) b->BoostStop(); });
    onClick(hud.boosterBundleClose, [b] { if (b) b->HideBoosterBundle(); });
  }
  if (auto* clock = need<game::Timer>(controller, "timer")) {
    clock->mins = hud.mins;
    clock->secs = hud.secs;
    // This field receives the two-digit hundredths text, despite its name.
    clock->MilliSecs = hud.hundredths;
  }
  if (auto* view = need<game::CameraSwitch>(controller, "view switch")) {
    view->CrossHairCam = hud.crosshairCamera;
    const engine::Ref<game::CameraSwitch> v(*view);
    // The one cockpit button serves both campaigns, as each build copied its own into
    // hud.cockpitButton.
    onClick(hud.cockpitButton, [v] { if (v) v->CockPitView(); });
  }
}

}  // namespace content
