/*
 * Paints the panel textures in code and builds the skin from them. chamferedDistance gives the
 * panel's shape, glassPanel turns that distance into colour and alpha, and build() assigns the
 * results to the states of the controls it restyles. Order matters there: ShortLabel and
 * ShortButton start as copies of the label and button styles, so those must be finished first.
 * gameSkin() runs build() once and hands out the same skin from then on.
 */
#include "game/common/game_skin.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace game {
namespace {

using engine::GuiStyle;
using engine::GuiStyleState;
using engine::RectOffset;
using engine::TexturePtr;
using engine::TextAlign;

constexpr int kTile = 32;      // panel textures are nine-sliced from 32 x 32
constexpr float kChamfer = 7;  // the cut corners
// The slice must stay larger than the chamfer: with 10 against 7 the cut corners lie wholly in the
// corner pieces, which nine-slicing does not stretch.
const RectOffset kSlice{10, 10, 10, 10};

const glm::vec4 kCyan(0.45f, 0.95f, 1.0f, 1.0f);
const glm::vec4 kText(0.86f, 0.98f, 1.0f, 1.0f);
const glm::vec4 kDimText(0.55f, 0.80f, 0.88f, 1.0f);

// Signed distance to a rectangle with its corners cut at 45 degrees (pixels, negative inside).
float chamferedDistance(glm::vec2 p, glm::vec2 half, float chamfer) {
  // Taking the absolute value folds the four corners into one, so a single cut serves them all; q
  // is negative inside and 0 on an edge.
  const glm::vec2 q = glm::abs(p) - half;
  const float box = std::max(q.x, q.y);
  // The factor is 1 / sqrt(2), which turns the sum into a true distance from the diagonal. At the
  // uncut corner q is (0, 0), so with a chamfer of 7 the cut is 4.95 and the point lies outside.
  const float cut = (q.x + q.y + chamfer) * 0.70710678f;
  return std::max(box, cut);
}

// A glass panel: `fill` inside, an `edge` line one and a half pixels wide and a
// soft glow of the edge colour fading inwards. Colours are baked in, so the
// styles leave their background colour zero (untinted).
TexturePtr glassPanel(const glm::vec4& fill, const glm::vec4& edge, float glow, const char* name) {
  auto t = std::make_shared<engine::Texture>(kTile, kTile, name);
  const glm::vec2 half(kTile * 0.5f);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      // Measured from the pixel's centre, so p runs from -15.5 to 15.5 and the panel is
      // symmetrical.
      const glm::vec2 p = glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f - half;
      const float d = chamferedDistance(p, half - 0.5f, kChamfer);
      glm::vec4 c(0.0f);
      if (d <= 0.5f) {
        // Smooths the outline: a pixel centred on the edge (d = 0) gets half its alpha, one at d =
        // -0.5 or deeper gets all of it.
        const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        // The line is at full strength from d = -1 outwards and gone at d = -2. The halo falls off
        // more slowly: with glow 0.35 it is still about 0.13 at 3 pixels deep.
        const float line = std::clamp(2.0f + d, 0.0f, 1.0f);           // the last 1.5 px
        const float halo = glow * std::exp(std::min(0.0f, d) / 3.0f);  // inner glow
        const float edgeMix = std::clamp(line + halo, 0.0f, 1.0f);
        c = glm::mix(fill, edge, edgeMix);
        c.a *= coverage;
      }
      t->setPixel(x, y, c);
    }
  return t;
}

// A thin horizontal rule, bright in the middle and fading to both ends.
TexturePtr dividerLine() {
  constexpr int w = 64, h = 4;
  auto t = std::make_shared<engine::Texture>(w, h, "skinDivider");
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / w;
      // Squared below, the sine is close to 0 at both ends, 0.5 at a quarter of the width and
      // close to 1 in the middle.
      const float along = std::sin(u * 3.14159265f);
      // The two middle rows carry the line; the outer two are dimmed to 0.3 as its glow.
      const float across = (y == 1 || y == 2) ? 1.0f : 0.3f;
      t->setPixel(x, y, glm::vec4(glm::vec3(kCyan), along * along * across));
    }
  return t;
}

GuiStyleState state(const TexturePtr& bg, const glm::vec4& text) { return {bg, glm::vec4(0.0f), text}; }

std::shared_ptr<engine::GuiSkin> build() {
  auto skin = engine::GuiSkin::makeDefault();  // metrics and any control not restyled below
  skin->fontSize = 15;

  const TexturePtr window = glassPanel({0.01f, 0.06f, 0.09f, 0.80f}, kCyan, 0.35f, "skinWindow");
  const TexturePtr box = glassPanel({0.02f, 0.10f, 0.14f, 0.70f}, {0.3f, 0.7f, 0.8f, 1.0f}, 0.15f, "skinBox");
  const TexturePtr button = glassPanel({0.03f, 0.18f, 0.24f, 0.85f}, kCyan, 0.25f, "skinButton");
  const TexturePtr buttonHover = glassPanel({0.06f, 0.30f, 0.38f, 0.92f}, {0.8f, 1.0f, 1.0f, 1.0f}, 0.45f, "skinButtonHover");
  const TexturePtr buttonDown = glassPanel({0.25f, 0.70f, 0.80f, 0.95f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.6f, "skinButtonDown");
  const TexturePtr well = glassPanel({0.0f, 0.03f, 0.05f, 0.85f}, {0.2f, 0.55f, 0.65f, 1.0f}, 0.1f, "skinWell");
  const TexturePtr thumb = glassPanel({0.55f, 0.95f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.5f, "skinThumb");
  const TexturePtr check = glassPanel({0.0f, 0.04f, 0.06f, 0.9f}, kCyan, 0.2f, "skinCheck");
  const TexturePtr checkOn = glassPanel({0.35f, 0.90f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.5f, "skinCheckOn");

  skin->window.normal = state(window, kDimText);
  skin->window.onNormal = state(window, kText);
  skin->window.border = kSlice;

  skin->box.normal = state(box, kText);
  skin->box.border = kSlice;
  skin->box.padding = {10, 10, 8, 8};

  skin->label.normal = state(nullptr, kText);

  GuiStyle& b = skin->button;
  b.normal = state(button, kText);
  b.hover = state(buttonHover, {1, 1, 1, 1});
  b.active = state(buttonDown, {0.0f, 0.1f, 0.15f, 1.0f});
  // These copy the active state as it stands, so it must be set above; a button that is on looks
  // pressed, hovered or not.
  b.onNormal = b.active;
  b.onHover = b.active;
  b.onActive = b.active;
  b.border = kSlice;
  b.bold = true;

  GuiStyle& toggle = skin->toggle;
  toggle.normal = state(check, kDimText);
  toggle.hover = state(buttonHover, kText);
  toggle.active = state(buttonDown, kText);
  toggle.onNormal = state(checkOn, kText);
  // Keeps the ticked texture under the pointer and brightens only the text, so hovering doesn't
  // hide that the toggle is on.
  toggle.onHover = state(checkOn, {1, 1, 1, 1});
  toggle.onActive = state(buttonDown, kText);
  toggle.border = kSlice;

  skin->textField.normal = state(well, kText);
  skin->textField.hover = state(well, {1, 1, 1, 1});
  skin->textField.onNormal = state(well, {1, 1, 1, 1});
  skin->textField.border = kSlice;

  for (GuiStyle* track : {&skin->horizontalSlider, &skin->verticalSlider}) {
    track->normal = state(well, kText);
    track->border = kSlice;
  }
  for (GuiStyle* knob : {&skin->horizontalSliderThumb, &skin->verticalSliderThumb}) {
    knob->normal = state(thumb, kText);
    knob->hover = state(buttonDown, kText);
    knob->active = state(buttonDown, kText);
    knob->border = kSlice;
  }
  // The thumb's size is fixed only along the direction it slides: width for the horizontal slider,
  // height for the vertical.
  skin->horizontalSliderThumb.fixedWidth = 18.0f;
  skin->verticalSliderThumb.fixedHeight = 18.0f;

  // A copy by value: it takes over the label's settings so far, and later changes to either style
  // don't reach the other.
  GuiStyle shortLabel = skin->label;
  shortLabel.name = "ShortLabel";
  shortLabel.normal = state(nullptr, kCyan);
  shortLabel.fontSize = 22;
  shortLabel.bold = true;
  shortLabel.alignment = TextAlign::MiddleCenter;
  shortLabel.wordWrap = false;
  shortLabel.stretchWidth = false;
  skin->addStyle(shortLabel);

  GuiStyle shortButton = skin->button;
  shortButton.name = "ShortButton";
  shortButton.stretchWidth = false;
  shortButton.fixedWidth = 140.0f;
  shortButton.fixedHeight = 34.0f;
  skin->addStyle(shortButton);

  GuiStyle divider;
  divider.name = "Divider";
  divider.normal = state(dividerLine(), kText);
  divider.margin = {6, 6, 7, 7};
  divider.fixedHeight = 3.0f;
  divider.stretchWidth = true;
  skin->addStyle(divider);
  return skin;
}

}  // namespace

const std::shared_ptr<engine::GuiSkin>& gameSkin() {
  // A function-local static is built once even if threads race to the first call. The skin itself
  // is not const, so a change made through the pointer shows for all its users.
  static const std::shared_ptr<engine::GuiSkin> skin = build();
  return skin;
}

}  // namespace game
