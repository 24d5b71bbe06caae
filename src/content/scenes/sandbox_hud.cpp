#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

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

const glm::vec4 kPanel{0.04f, 0.07f, 0.11f, 0.62f};
const glm::vec4 kTrack{0.02f, 0.04f, 0.06f, 0.55f};
const glm::vec4 kHudGreen{0.45f, 1.0f, 0.55f, 0.95f};
const glm::vec4 kAmber{1.0f, 0.72f, 0.2f, 1.0f};
const glm::vec4 kCyan{0.3f, 0.85f, 1.0f, 1.0f};

// A UI element anchored at a point of its parent (0..1 each way), placed by its pivot.
GameObject& element(Scene& s, const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 pivot,
                    glm::vec2 position, glm::vec2 size) {
  GameObject& o = s.createObject(name, &parent);
  auto& rt = o.addComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = pivot;
  rt.sizeDelta = size;
  rt.setAnchoredPosition(position);
  return o;
}

Image& image(GameObject& o, const glm::vec4& color, TexturePtr sprite = nullptr) {
  auto& img = o.addComponent<Image>();
  img.color = color;
  img.sprite = std::move(sprite);
  return img;
}

// A rounded, nine-sliced panel.
Image& panel(GameObject& o, const glm::vec4& color) {
  static const TexturePtr rounded = sprites::roundedRect(48, 48, 14.0f);
  Image& img = image(o, color, rounded);
  img.type = ImageType::Sliced;
  img.sliceBorder = glm::vec4(16.0f);
  img.slicePixelsPerUnit = 1.6f;
  return img;
}

Text& text(Scene& s, const std::string& name, GameObject& parent, const std::string& content, int size, TextAlign align,
           const glm::vec4& color = glm::vec4(1.0f), bool bold = false) {
  GameObject& o = s.createObject(name, &parent);
  o.addComponent<RectTransform>().stretchToParent();
  auto& t = o.addComponent<Text>();
  t.text = content;
  t.fontSize = size;
  t.alignment = align;
  t.color = color;
  t.bold = bold;
  return t;
}

Image& fill(GameObject& o, const glm::vec4& color, FillMethod method, int origin, TexturePtr sprite = nullptr) {
  Image& img = image(o, color, std::move(sprite));
  img.type = ImageType::Filled;
  img.fillMethod = method;
  img.fillOrigin = origin;
  img.raycastTarget = false;
  return img;
}

// A bar gauge at the bottom left: a plain track, a fill inset in it and a
// caption above. Horizontal bars fill from the left, vertical ones from the bottom.
Image& barGauge(Scene& s, const std::string& name, GameObject& parent, glm::vec2 position, glm::vec2 size,
                const glm::vec4& color, FillMethod method) {
  GameObject& gauge = element(s, name + " Gauge", parent, {0, 0}, {0, 0}, position, size);
  image(gauge, kTrack).raycastTarget = false;
  GameObject& bar = element(s, name + " Fill", gauge, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size - 8.0f);
  Image& filled = fill(bar, color, method, method == FillMethod::Horizontal ? fill_origin::Left : fill_origin::Bottom);
  GameObject& caption = element(s, name + " Caption", gauge, {0, 1}, {0, 0}, {0, 4}, {200, 22});
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  text(s, name + " Label", caption, upper, 18, TextAlign::LowerLeft, color, true);
  return filled;
}

}  // namespace

void buildHud(Scene& s) {
  GameObject& root = s.createObject("HUD");
  auto& canvas = root.addComponent<Canvas>();
  canvas.referenceResolution = {1280, 720};
  auto& readouts = root.addComponent<HudReadouts>();

  // Title card, top left.
  GameObject& title = element(s, "Title Panel", root, {0, 1}, {0, 1}, {20, -20}, {340, 74});
  panel(title, kPanel).raycastTarget = false;
  GameObject& titleText = element(s, "Title", title, {0, 1}, {0, 1}, {16, -10}, {320, 30});
  text(s, "Title Label", titleText, "SKYSTRIKE SANDBOX", 26, TextAlign::UpperLeft, glm::vec4(1), true);
  GameObject& subtitle = element(s, "Subtitle", title, {0, 1}, {0, 1}, {16, -44}, {320, 22});
  text(s, "Subtitle Label", subtitle, "Terrain, jets, particles, UI and GUI", 16, TextAlign::UpperLeft,
       {0.75f, 0.85f, 0.95f, 1});

  // Gun sight in the middle: a tinted sprite.
  image(element(s, "Crosshair", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84}), kHudGreen,
        sprites::crosshair(128))
      .raycastTarget = false;

  // Weapons row under the title: tinted icons on a plain colour strip.
  GameObject& weapons = element(s, "Weapons", root, {0, 1}, {0, 1}, {20, -104}, {180, 44});
  image(weapons, kTrack).raycastTarget = false;
  image(element(s, "Missile Icon", weapons, {0, 0.5f}, {0, 0.5f}, {8, 0}, {36, 36}), kAmber, sprites::missileIcon(64));
  image(element(s, "Bullet Icon", weapons, {0, 0.5f}, {0, 0.5f}, {52, 0}, {36, 36}), kHudGreen, sprites::bulletIcon(64));
  GameObject& ammo = element(s, "Ammo", weapons, {0, 0.5f}, {0, 0.5f}, {96, 0}, {80, 36});
  text(s, "Ammo Label", ammo, "4 | 480", 20, TextAlign::MiddleLeft, glm::vec4(1), true);

  // Fuel along the bottom left, thrust up the left edge.
  readouts.horizontalFill = barGauge(s, "Fuel", root, {64, 40}, {280, 22}, kAmber, FillMethod::Horizontal);
  readouts.verticalFill = barGauge(s, "Thrust", root, {20, 40}, {24, 220}, kHudGreen, FillMethod::Vertical);

  // Boost, bottom right: a radial fill around a flame icon.
  GameObject& boost = element(s, "Boost Gauge", root, {1, 0}, {1, 0}, {-30, 30}, {130, 130});
  image(boost, kTrack, sprites::circle(128)).raycastTarget = false;
  GameObject& boostRing = element(s, "Boost Ring", boost, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {122, 122});
  readouts.radialFill = fill(boostRing, kCyan, FillMethod::Radial360, fill_origin::RadialTop, sprites::ring(128, 14));
  image(element(s, "Boost Icon", boost, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 12}, {44, 44}), {1, 0.55f, 0.2f, 1},
        sprites::boostFlameIcon(64))
      .raycastTarget = false;
  GameObject& boostValue = element(s, "Boost Value", boost, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -26}, {100, 26});
  readouts.radialValue = text(s, "Boost Label", boostValue, "", 20, TextAlign::MiddleCenter, kCyan, true);

  // Slider, bottom centre: sets how full the three gauges are.
  GameObject& sliderObj = element(s, "Gauge Slider", root, {0.5f, 0}, {0.5f, 0}, {0, 96}, {320, 14});
  panel(sliderObj, kTrack);
  auto& slider = sliderObj.addComponent<Slider>();
  GameObject& fillArea = s.createObject("Fill Area", &sliderObj);
  fillArea.addComponent<RectTransform>().stretchToParent();
  GameObject& sliderFill = s.createObject("Fill", &fillArea);
  auto& fillRt = sliderFill.addComponent<RectTransform>();
  fillRt.sizeDelta = {0, 0};
  panel(sliderFill, kCyan).raycastTarget = false;
  GameObject& handleArea = s.createObject("Handle Slide Area", &sliderObj);
  handleArea.addComponent<RectTransform>().stretchToParent();
  GameObject& handle = s.createObject("Handle", &handleArea);
  auto& handleRt = handle.addComponent<RectTransform>();
  handleRt.sizeDelta = {30, 16};
  image(handle, glm::vec4(1), sprites::circle(64));
  slider.fillRect = fillRt;
  slider.handleRect = handleRt;
  slider.value = 0.65f;
  readouts.slider = slider;
  GameObject& sliderCaption = element(s, "Slider Caption", sliderObj, {0.5f, 1}, {0.5f, 0}, {0, 8}, {320, 24});
  readouts.sliderValue = text(s, "Slider Label", sliderCaption, "", 18, TextAlign::LowerCenter, glm::vec4(1), true);

  // Button, under the slider: turns the wing-tip smoke on and off.
  GameObject& buttonObj = element(s, "Smoke Button", root, {0.5f, 0}, {0.5f, 0}, {0, 26}, {200, 44});
  panel(buttonObj, {0.85f, 0.3f, 0.22f, 0.9f});
  Text& buttonLabel = text(s, "Smoke Button Label", buttonObj, "SMOKE: ON", 20, TextAlign::MiddleCenter, glm::vec4(1), true);
  auto& button = buttonObj.addComponent<Button>();
  const Ref<Text> labelRef = buttonLabel;
  Scene* scene = &s;
  button.onClick = [scene, labelRef]() {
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
  const float level = slider ? slider->normalizedValue() : 1.0f;
  if (horizontalFill) horizontalFill->fillAmount = level;
  if (verticalFill) verticalFill->fillAmount = level;
  // The boost ring breathes around the slider's level.
  const float boost = std::clamp(level + 0.08f * std::sin(static_cast<float>(time().time) * 2.0f), 0.0f, 1.0f);
  if (radialFill) radialFill->fillAmount = boost;
  char buffer[32];
  if (radialValue) {
    std::snprintf(buffer, sizeof buffer, "%d%%", static_cast<int>(std::lround(boost * 100.0f)));
    radialValue->text = buffer;
  }
  if (sliderValue) {
    std::snprintf(buffer, sizeof buffer, "GAUGES %d%%", static_cast<int>(std::lround(level * 100.0f)));
    sliderValue->text = buffer;
  }
}

}  // namespace content::sandbox
