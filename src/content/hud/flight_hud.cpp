#include "content/hud/flight_hud.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "kit/screen_joystick.h"

namespace content {
namespace {

using engine::GameObject;

const glm::vec4 kPanel{0.05f, 0.08f, 0.10f, 0.55f};
const glm::vec4 kInk{0.85f, 0.97f, 0.90f, 0.95f};
const glm::vec4 kAccent{0.35f, 0.95f, 0.55f, 0.9f};

// A UI element anchored at a point of its parent (fractions), placed at pos from it.
GameObject& element(engine::Scene& s, const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 pos,
                    glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
  GameObject& o = s.createObject(name, &parent);
  auto& rt = o.addComponent<engine::RectTransform>();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = pivot;
  rt.sizeDelta = size;
  rt.setAnchoredPosition(pos);
  return o;
}

engine::Image& image(GameObject& o, engine::TexturePtr sprite, const glm::vec4& colour) {
  auto& img = o.addComponent<engine::Image>();
  img.sprite = std::move(sprite);
  img.color = colour;
  return img;
}

engine::Text& label(engine::Scene& s, GameObject& parent, const std::string& text, int size,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter) {
  GameObject& o = s.createObject(parent.name() + " label", &parent);
  o.addComponent<engine::RectTransform>().stretchToParent();
  auto& t = o.addComponent<engine::Text>();
  t.text = text;
  t.fontSize = size;
  t.bold = true;
  t.alignment = align;
  t.color = kInk;
  return t;
}

// A round button with an icon or a caption.
GameObject& roundButton(engine::Scene& s, const std::string& name, GameObject& parent, glm::vec2 pos, float diameter,
                        const glm::vec4& colour, engine::TexturePtr icon, const std::string& caption) {
  GameObject& b = element(s, name, parent, {1, 0}, pos, {diameter, diameter});
  image(b, engine::sprites::circle(128), colour);
  b.addComponent<engine::Button>();
  if (icon) {
    GameObject& i = element(s, name + " icon", b, {0.5f, 0.5f}, {0, caption.empty() ? 0.0f : 8.0f},
                            {diameter * 0.55f, diameter * 0.55f});
    image(i, std::move(icon), kInk).raycastTarget = false;
  }
  if (!caption.empty()) {
    GameObject& c = element(s, name + " caption", b, {0.5f, 0.0f}, {0, diameter * 0.2f}, {diameter, 24});
    label(s, c, caption, 18);
  }
  return b;
}

// The slider stretches its fill and handle across the cross axis of their
// parents, so each sits in an inset area of the track: the fill a narrow
// channel, the handle a lane shortened by half its height at both ends.
void buildThrottle(engine::Scene& s, GameObject& canvas, FlightHud& hud) {
  GameObject& track = element(s, "Throttle", canvas, {1, 0}, {-44, 40}, {64, 330}, {1, 0});
  image(track, engine::sprites::roundedRect(64, 128, 24), kPanel).sliceBorder = {24, 24, 24, 24};
  auto& slider = track.addComponent<engine::Slider>();
  slider.direction = engine::SliderDirection::BottomToTop;
  slider.minValue = 0.0f;
  slider.maxValue = 1.0f;

  GameObject& channel = element(s, "Throttle channel", track, {0.5f, 0.5f}, {0, 0}, {18, 290});
  image(channel, engine::sprites::roundedRect(18, 64, 8), {0.0f, 0.0f, 0.0f, 0.35f}).raycastTarget = false;
  GameObject& fill = element(s, "Throttle fill", channel, {0, 0}, {0, 0}, {0, 0}, {0.5f, 0.0f});
  image(fill, engine::sprites::roundedRect(18, 64, 8), {1.0f, 0.62f, 0.18f, 0.9f}).raycastTarget = false;
  slider.fillRect = *fill.getComponent<engine::RectTransform>();

  GameObject& lane = element(s, "Throttle lane", track, {0.5f, 0.5f}, {0, 0}, {64, 290});
  GameObject& handle = element(s, "Throttle handle", lane, {0.5f, 0.5f}, {0, 0}, {16, 30});
  image(handle, engine::sprites::roundedRect(80, 30, 10), {0.92f, 0.95f, 0.93f, 0.95f});
  slider.handleRect = *handle.getComponent<engine::RectTransform>();

  GameObject& caption = element(s, "Throttle caption", track, {0.5f, 1.0f}, {0, 24}, {90, 26});
  label(s, caption, "THR", 18);
  hud.throttle = slider;
}

void buildJoystick(engine::Scene& s, GameObject& canvas, FlightHud& hud) {
  GameObject& base = element(s, "Joystick", canvas, {0, 0}, {190, 180}, {230, 230});
  image(base, engine::sprites::ring(256, 10), {0.85f, 0.97f, 0.90f, 0.55f});
  GameObject& pad = element(s, "Joystick pad", base, {0.5f, 0.5f}, {0, 0}, {220, 220});
  image(pad, engine::sprites::circle(256), {0.05f, 0.08f, 0.10f, 0.35f}).raycastTarget = false;
  GameObject& knob = element(s, "Joystick knob", base, {0.5f, 0.5f}, {0, 0}, {96, 96});
  image(knob, engine::sprites::circle(128), {0.85f, 0.97f, 0.90f, 0.85f}).raycastTarget = false;
  auto& stick = base.addComponent<kit::ScreenJoystick>();
  stick.knob = *knob.getComponent<engine::RectTransform>();
  hud.joystick = base;
}

void buildGear(engine::Scene& s, GameObject& canvas, FlightHud& hud) {
  hud.gearButton = roundButton(s, "Gear button", canvas, {-330, 330}, 96, {0.20f, 0.35f, 0.30f, 0.8f},
                               engine::sprites::gearIcon(96), "GEAR");
  // The label slides between y 20 (shown, gear up) and -60 (below the screen
  // edge), under the stick where it hides neither the jet nor a control.
  GameObject& tag = element(s, "Gear label", canvas, {0.0f, 0.0f}, {190, -60}, {190, 36}, {0.5f, 0.0f});
  auto& img = image(tag, engine::sprites::roundedRect(120, 36, 12), kPanel);
  img.sliceBorder = {12, 12, 12, 12};
  img.raycastTarget = false;
  label(s, tag, "GEAR UP", 20).color = kAccent;
  hud.gearLabel = img;
}

void buildBrakes(engine::Scene& s, GameObject& canvas, FlightHud& hud) {
  GameObject& brakes = element(s, "Brakes", canvas, {1, 0}, {-190, 70}, {150, 60});
  image(brakes, engine::sprites::roundedRect(150, 60, 16), {0.55f, 0.12f, 0.10f, 0.8f}).sliceBorder = {16, 16, 16, 16};
  label(s, brakes, "BRAKE", 22);
  hud.brakes = brakes;
}

void buildReadouts(engine::Scene& s, GameObject& canvas, FlightHud& hud) {
  GameObject& panel = element(s, "Flight data", canvas, {0, 1}, {24, -24}, {230, 92}, {0, 1});
  auto& bg = image(panel, engine::sprites::roundedRect(120, 60, 14), kPanel);
  bg.sliceBorder = {14, 14, 14, 14};
  bg.raycastTarget = false;
  GameObject& speed = element(s, "Speed", panel, {0, 1}, {16, -10}, {200, 36}, {0, 1});
  hud.speedText = label(s, speed, "0 KN", 28, engine::TextAlign::MiddleLeft);
  GameObject& height = element(s, "Height", panel, {0, 1}, {16, -50}, {200, 32}, {0, 1});
  auto& h = label(s, height, "ALT 0", 22, engine::TextAlign::MiddleLeft);
  h.color = kAccent;
  hud.heightText = h;

  GameObject& keys = element(s, "Keys", canvas, {0, 1}, {24, -126}, {620, 28}, {0, 1});
  auto& k = label(s, keys, "E/Q throttle   arrows/WASD steer   G roll   C cockpit   B brake   L gear", 15,
                  engine::TextAlign::MiddleLeft);
  k.bold = false;
  k.color = {0.9f, 0.95f, 0.92f, 0.7f};
}

void buildCrashMessage(engine::Scene& s, GameObject& canvas, FlightHud& hud) {
  GameObject& panel = element(s, "Crash message", canvas, {0.5f, 0.5f}, {0, 120}, {520, 96});
  auto& bg = image(panel, engine::sprites::roundedRect(120, 60, 16), {0.35f, 0.06f, 0.05f, 0.75f});
  bg.sliceBorder = {16, 16, 16, 16};
  bg.raycastTarget = false;
  GameObject& title = element(s, "Crash title", panel, {0.5f, 1.0f}, {0, -30}, {500, 40});
  label(s, title, "CRASHED", 34);
  GameObject& note = element(s, "Crash note", panel, {0.5f, 0.0f}, {0, 24}, {500, 28});
  label(s, note, "back on the runway", 20).bold = false;
  panel.setActive(false);
  hud.crashMessage = panel;
}

void buildCrosshair(engine::Scene& s, FlightHud& hud) {
  GameObject& overlay = s.createObject("Crosshair camera");
  overlay.addComponent<engine::Canvas>().sortOrder = -1;  // under the HUD's controls
  GameObject& cross = element(s, "Crosshair", overlay, {0.5f, 0.5f}, {0, 40}, {72, 72});
  cross.setTag("Crosshair");
  image(cross, engine::sprites::crosshair(128), {0.45f, 1.0f, 0.6f, 0.9f}).raycastTarget = false;
  hud.crosshairCamera = overlay;
  hud.crosshair = cross;
}

}  // namespace

FlightHud buildFlightHud(engine::Scene& scene) {
  FlightHud hud;
  GameObject& canvas = scene.createObject("HUD");
  canvas.addComponent<engine::Canvas>();
  hud.canvas = canvas;

  buildJoystick(scene, canvas, hud);
  buildThrottle(scene, canvas, hud);
  hud.fireButton = roundButton(scene, "Fire button", canvas, {-210, 180}, 140, {0.75f, 0.16f, 0.12f, 0.8f},
                               engine::sprites::missileIcon(96), "FIRE");
  hud.boostButton = roundButton(scene, "Boost button", canvas, {-340, 120}, 96, {0.90f, 0.45f, 0.10f, 0.8f},
                                engine::sprites::boostFlameIcon(96), "");
  hud.cockpitButton = roundButton(scene, "Cockpit button", canvas, {-70, 660}, 80, kPanel,
                                  engine::sprites::cameraIcon(96), "");
  buildGear(scene, canvas, hud);
  buildBrakes(scene, canvas, hud);
  buildReadouts(scene, canvas, hud);
  buildCrashMessage(scene, canvas, hud);
  buildCrosshair(scene, hud);
  return hud;
}

}  // namespace content
