/*
 * Builds the sandbox's HUD once and then drives its gauges from a single slider. buildHud lays out
 * the canvas and stores the moving parts in a HudReadouts component on the root; its update reads
 * the slider each frame and writes the fills and the percentages. The smoke button works apart
 * from this, through a callback that finds the trails by tag. Offsets are measured from an anchor
 * with y pointing up, so elements hung from the top have negative ones.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/hud/hud_builders.h"
#include "content/scenes/sandbox_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"

namespace content::sandbox {

using namespace engine;

namespace {

// Alpha below 1 in the panel and track colours lets the scene show through behind the gauges.
const glm::vec4 kPanel{0.04f, 0.07f, 0.11f, 0.62f};
const glm::vec4 kTrack{0.02f, 0.04f, 0.06f, 0.55f};
const glm::vec4 kHudGreen{0.45f, 1.0f, 0.55f, 0.95f};
const glm::vec4 kAmber{1.0f, 0.72f, 0.2f, 1.0f};
const glm::vec4 kCyan{0.3f, 0.85f, 1.0f, 1.0f};

// A rounded, nine-sliced panel.
Image& panel(GameObject& o, const glm::vec4& color) {
  // Made on the first call and shared by every later panel; nine-slicing stretches the middle and
  // keeps the corners round, so one 48-pixel sprite serves all sizes.
  static const TexturePtr rounded = sprites::roundedRect(48, 48, 14.0f);
  return addSlicedImage(o, color, rounded, 16.0f, 1.6f);
}

// A bar gauge at the bottom left: a plain track, a fill inset in it and a
// caption above. Horizontal bars fill from the left, vertical ones from the bottom.
Image& barGauge(Scene& s, const std::string& name, GameObject& parent, glm::vec2 position, glm::vec2 size,
                const glm::vec4& color, FillMethod method) {
  // Anchor and pivot are both the bottom left corner, so the position is the distance from the
  // parent's corner to the gauge's own.
  GameObject& gauge =
      addUiElement(s, name + " Gauge", parent, {.anchor = {0, 0}, .pivot = {0, 0}, .offset = position, .size = size});
  // Display-only images turn off raycasts so that they do not catch clicks meant for the controls.
  addImage(gauge, kTrack).raycastTarget = false;
  // Taking 8 off both sides of a centred bar leaves a 4-unit rim: a 280 by 22 track holds a 272 by
  // 14 fill.
  GameObject& bar = addUiElement(s, name + " Fill", gauge, {.anchor = {0.5f, 0.5f}, .size = size - 8.0f});
  Image& filled =
      addFilledImage(bar, color, method, method == FillMethod::Horizontal ? fill_origin::Left : fill_origin::Bottom);
  filled.raycastTarget = false;
  GameObject& caption = addUiElement(s, name + " Caption", gauge,
                                     {.anchor = {0, 1}, .pivot = {0, 0}, .offset = {0, 4}, .size = {200, 22}});
  std::string upper = name;
  // toupper is undefined for negative values, which a plain char can hold, so the character goes
  // through unsigned char first.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  addStretchedText(s, name + " Label", caption, upper,
                   {.size = 18, .align = TextAlign::LowerLeft, .colour = color, .bold = true});
  return filled;
}

}  // namespace

void buildHud(Scene& s) {
  GameObject& root = s.createObject("HUD");
  auto& canvas = root.addComponent<Canvas>();
  // The sizes and offsets below are laid out for a 1280 by 720 screen.
  canvas.referenceResolution = {1280, 720};
  // Added before the gauges exist; its members are filled in as each one is built, and update
  // tests each before use.
  auto& readouts = root.addComponent<HudReadouts>();

  // Title card, top left.
  GameObject& title =
      addUiElement(s, "Title Panel", root, {.anchor = {0, 1}, .pivot = {0, 1}, .offset = {20, -20}, .size = {340, 74}});
  panel(title, kPanel).raycastTarget = false;
  GameObject& titleText =
      addUiElement(s, "Title", title, {.anchor = {0, 1}, .pivot = {0, 1}, .offset = {16, -10}, .size = {320, 30}});
  addStretchedText(s, "Title Label", titleText, "SKYSTRIKE SANDBOX",
                   {.size = 26, .align = TextAlign::UpperLeft, .bold = true});
  GameObject& subtitle =
      addUiElement(s, "Subtitle", title, {.anchor = {0, 1}, .pivot = {0, 1}, .offset = {16, -44}, .size = {320, 22}});
  addStretchedText(s, "Subtitle Label", subtitle, "Terrain, jets, particles, UI and GUI",
                   {.size = 16, .align = TextAlign::UpperLeft, .colour = {0.75f, 0.85f, 0.95f, 1}});

  // Gun sight in the middle: a tinted sprite.
  addImage(addUiElement(s, "Crosshair", root, {.anchor = {0.5f, 0.5f}, .size = {84, 84}}), kHudGreen,
           sprites::crosshair(128))
      .raycastTarget = false;

  // Weapons row under the title: tinted icons on a plain colour strip.
  GameObject& weapons =
      addUiElement(s, "Weapons", root, {.anchor = {0, 1}, .pivot = {0, 1}, .offset = {20, -104}, .size = {180, 44}});
  // The strip starts 104 below the top edge, 10 under the title card, which ends at 20 + 74 = 94.
  // Its icons cover 8 to 44 and 52 to 88, and the ammo text starts at 96, so the gaps are 8 each.
  addImage(weapons, kTrack).raycastTarget = false;
  addImage(addUiElement(s, "Missile Icon", weapons,
                        {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .offset = {8, 0}, .size = {36, 36}}),
           kAmber, sprites::missileIcon(64));
  addImage(addUiElement(s, "Bullet Icon", weapons,
                        {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .offset = {52, 0}, .size = {36, 36}}),
           kHudGreen, sprites::bulletIcon(64));
  GameObject& ammo =
      addUiElement(s, "Ammo", weapons, {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .offset = {96, 0}, .size = {80, 36}});
  addStretchedText(s, "Ammo Label", ammo, "4 | 480", {.size = 20, .align = TextAlign::MiddleLeft, .bold = true});

  // Fuel along the bottom left, thrust up the left edge.
  readouts.horizontalFill = barGauge(s, "Fuel", root, {64, 40}, {280, 22}, kAmber, FillMethod::Horizontal);
  // The thrust bar covers x from 20 to 44, which is why the fuel bar starts at 64: the two share
  // the corner without overlapping.
  readouts.verticalFill = barGauge(s, "Thrust", root, {20, 40}, {24, 220}, kHudGreen, FillMethod::Vertical);

  // Boost, bottom right: a radial fill around a flame icon.
  GameObject& boost = addUiElement(s, "Boost Gauge", root,
                                   {.anchor = {1, 0}, .pivot = {1, 0}, .offset = {-30, 30}, .size = {130, 130}});
  addImage(boost, kTrack, sprites::circle(128)).raycastTarget = false;
  GameObject& boostRing = addUiElement(s, "Boost Ring", boost, {.anchor = {0.5f, 0.5f}, .size = {122, 122}});
  // The ring is 122 wide in a 130 disc, leaving a 4-unit rim of track, and it fills round the full
  // circle from the top.
  Image& boostFill =
      addFilledImage(boostRing, kCyan, FillMethod::Radial360, fill_origin::RadialTop, sprites::ring(128, 14));
  boostFill.raycastTarget = false;
  readouts.radialFill = boostFill;
  addImage(addUiElement(s, "Boost Icon", boost, {.anchor = {0.5f, 0.5f}, .offset = {0, 12}, .size = {44, 44}}),
           {1, 0.55f, 0.2f, 1}, sprites::boostFlameIcon(64))
      .raycastTarget = false;
  // The icon sits 12 above the centre and reaches down to -10, while this text box, centred at
  // -26, reaches up to -13, so the two stay clear of each other.
  GameObject& boostValue =
      addUiElement(s, "Boost Value", boost, {.anchor = {0.5f, 0.5f}, .offset = {0, -26}, .size = {100, 26}});
  // The text starts empty because HudReadouts::update writes it every frame.
  readouts.radialValue = addStretchedText(
      s, "Boost Label", boostValue, "", {.size = 20, .align = TextAlign::MiddleCenter, .colour = kCyan, .bold = true});

  // Slider, bottom centre: sets how full the three gauges are.
  GameObject& sliderObj = addUiElement(s, "Gauge Slider", root,
                                       {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .offset = {0, 96}, .size = {320, 14}});
  // Unlike the other tracks this one keeps its raycasts, so the pointer can reach the slider.
  panel(sliderObj, kTrack);
  auto& slider = sliderObj.addComponent<Slider>();
  // The slider lays its fill and handle out across these stretched areas.
  GameObject& fillArea = addStretchedElement(s, "Fill Area", sliderObj);
  // The size is left at zero because the slider stretches the fill to suit its value.
  GameObject& sliderFill = addUiElement(s, "Fill", fillArea, {.size = {0, 0}});
  panel(sliderFill, kCyan).raycastTarget = false;
  GameObject& handleArea = addStretchedElement(s, "Handle Slide Area", sliderObj);
  GameObject& handle = addUiElement(s, "Handle", handleArea, {.size = {30, 16}});
  addImage(handle, glm::vec4(1), sprites::circle(64));
  slider.fillRect = *sliderFill.getComponent<RectTransform>();
  slider.handleRect = *handle.getComponent<RectTransform>();
  // The gauges therefore start 65% full.
  slider.value = 0.65f;
  readouts.slider = slider;
  GameObject& sliderCaption = addUiElement(
      s, "Slider Caption", sliderObj, {.anchor = {0.5f, 1}, .pivot = {0.5f, 0}, .offset = {0, 8}, .size = {320, 24}});
  readouts.sliderValue = addStretchedText(s, "Slider Label", sliderCaption, "",
                                          {.size = 18, .align = TextAlign::LowerCenter, .bold = true});

  // Button, under the slider: turns the wing-tip smoke on and off.
  GameObject& buttonObj = addUiElement(s, "Smoke Button", root,
                                       {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .offset = {0, 26}, .size = {200, 44}});
  panel(buttonObj, {0.85f, 0.3f, 0.22f, 0.9f});
  Text& buttonLabel = addStretchedText(s, "Smoke Button Label", buttonObj, "SMOKE: ON",
                                       {.size = 20, .align = TextAlign::MiddleCenter, .bold = true});
  auto& button = buttonObj.addComponent<Button>();
  // The callback runs long after this function returns, so it captures a Ref to the label and a
  // pointer to the scene by value, never the local references.
  const Ref<Text> labelRef = buttonLabel;
  Scene* scene = &s;
  button.onClick = [scene, labelRef]() {
    // Each trail is flipped from its own state, and the label shows the state of the last one
    // flipped. They all start enabled and are switched here together, so they agree; with no
    // trails the label reads OFF.
    bool on = false;
    for (GameObject* trail : scene->findAllWithTag("Smoke"))
      if (auto* line = trail->getComponent<LineRenderer>()) {
        line->setEnabled(!line->enabled());
        on = line->enabled();
      }
    if (Text* label = labelRef.get()) label->text = on ? "SMOKE: ON" : "SMOKE: OFF";
  };
}

void HudReadouts::update() {
  // Without a slider the gauges show full.
  const float level = slider ? slider->normalizedValue() : 1.0f;
  if (horizontalFill) horizontalFill->fillAmount = level;
  if (verticalFill) verticalFill->fillAmount = level;
  // The boost ring breathes around the slider's level.
  const float boost = std::clamp(level + 0.08f * std::sin(static_cast<float>(time().time) * 2.0f), 0.0f, 1.0f);
  // The wave adds at most 0.08 either way, once about every 3.1 seconds: at a level of 0.65 the
  // ring moves between 0.57 and 0.73. Near the ends the clamp flattens it, so a full slider gives
  // 0.92 to 1.
  if (radialFill) radialFill->fillAmount = boost;
  char buffer[32];
  if (radialValue) {
    // Rounds to the nearest whole percent, where a bare cast would cut 72.9 down to 72. The clamp
    // keeps the number at 100 or less, so it fits the buffer easily.
    std::snprintf(buffer, sizeof buffer, "%d%%", static_cast<int>(std::lround(boost * 100.0f)));
    radialValue->text = buffer;
  }
  if (sliderValue) {
    std::snprintf(buffer, sizeof buffer, "GAUGES %d%%", static_cast<int>(std::lround(level * 100.0f)));
    sliderValue->text = buffer;
  }
}

}  // namespace content::sandbox
