#include "content/hud/arcade_overlay.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/glm.hpp>

#include "game/common/game_skin.h"

namespace content {
namespace {

using engine::TexturePtr;

constexpr glm::vec4 kAmber{1.0f, 0.72f, 0.25f, 1.0f};
constexpr glm::vec4 kPale{0.95f, 0.96f, 0.92f, 1.0f};

// A texture painted by a coverage function over pixel centres (x right, y
// down, in pixels), 4 x 4 samples a pixel for smooth edges, in one colour.
TexturePtr paint(int w, int h, const char* name, const glm::vec4& colour,
                 const std::function<bool(float x, float y)>& inside) {
  auto t = std::make_shared<engine::Texture>(w, h, name);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          if (inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f,
                     static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f))
            ++hits;
      t->setPixel(x, y, {colour.r, colour.g, colour.b, colour.a * static_cast<float>(hits) / 16.0f});
    }
  return t;
}

// Inside the triangle a, b, c (either winding).
bool inTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const auto side = [](glm::vec2 p0, glm::vec2 p1, glm::vec2 q) {
    return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
  };
  const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// A round: a body with a pointed nose, upright, its base at `base` (y down).
bool round(float x, float y, float cx, float base, float width, float height) {
  const float half = width * 0.5f, noseStart = base - height * 0.62f;
  if (std::abs(x - cx) > half || y > base || y < base - height) return false;
  if (y >= noseStart) return y < base - 3.0f || y > base - 1.8f;  // a groove near the base
  const float u = (noseStart - y) / (noseStart - (base - height));  // 0 at the nose's start, 1 at its tip
  return std::abs(x - cx) <= half * std::sqrt(std::max(0.0f, 1.0f - u * u));
}

}  // namespace

TexturePtr gunIcon() {
  static const TexturePtr icon = paint(64, 64, "gun icon", kPale, [](float x, float y) {
    return round(x, y, 16, 56, 11, 46) || round(x, y, 32, 56, 11, 46) || round(x, y, 48, 56, 11, 46);
  });
  return icon;
}

TexturePtr missileIcon() {
  // Drawn pointing up in a frame turned 45 degrees, so it flies to the upper right.
  static const TexturePtr icon = paint(64, 64, "missile icon", kPale, [](float x, float y) {
    const float c = 32.0f;
    const float u = ((x - c) + (y - c)) * 0.70710678f;  // across the body
    const float v = ((y - c) - (x - c)) * 0.70710678f;  // along it, negative toward the nose
    const glm::vec2 p{u, v};
    const bool body = std::abs(u) <= 3.6f && v >= -20.0f && v <= 24.0f;
    const bool nose = inTriangle(p, {-3.6f, -20.0f}, {3.6f, -20.0f}, {0.0f, -29.0f});
    const bool fins = inTriangle(p, {-3.6f, 12.0f}, {-11.0f, 25.0f}, {-3.6f, 25.0f}) ||
                      inTriangle(p, {3.6f, 12.0f}, {11.0f, 25.0f}, {3.6f, 25.0f});
    const bool canards = inTriangle(p, {-3.6f, -12.0f}, {-7.5f, -5.0f}, {-3.6f, -5.0f}) ||
                         inTriangle(p, {3.6f, -12.0f}, {7.5f, -5.0f}, {3.6f, -5.0f});
    const bool band = std::abs(v + 15.0f) < 1.0f;
    return (body && !band) || nose || fins || canards;
  });
  return icon;
}

TexturePtr arcadeEmblem() {
  // A delta-winged jet diving out of a ring, with swept wings of light either side.
  static const TexturePtr emblem = paint(300, 120, "arcade emblem", kAmber, [](float x, float y) {
    const glm::vec2 p{x, y}, c{150.0f, 60.0f};
    const float r = glm::length(p - c);
    const bool ring = r > 44.0f && r < 52.0f && !(y > 64.0f && y < 74.0f && std::abs(x - c.x) > 30.0f);
    const bool jet = inTriangle(p, {150, 14}, {116, 88}, {184, 88}) && !inTriangle(p, {150, 62}, {136, 90}, {164, 90});
    const bool fin = inTriangle(p, {146, 40}, {154, 40}, {150, 100});
    bool stripes = false;
    for (int k = 0; k < 3; ++k) {
      const float yk = 52.0f + 9.0f * static_cast<float>(k);
      const float reach = 120.0f - 26.0f * static_cast<float>(k);
      const float dx = std::abs(x - c.x);
      stripes = stripes || (dx > 58.0f && dx < 58.0f + reach && std::abs(y - (yk - (dx - 58.0f) * 0.18f)) < 2.6f);
    }
    return ring || (jet && !fin) || stripes;
  });
  return emblem;
}

const std::shared_ptr<engine::GuiSkin>& arcadeSkin() {
  static const std::shared_ptr<engine::GuiSkin> skin = [] {
    // The game's shared look, with the overlay's larger read-outs and its two screens' styles.
    auto s = std::make_shared<engine::GuiSkin>(*game::gameSkin());
    s->fontSize = 20;
    s->label.normal.textColor = kPale;
    s->label.bold = true;

    engine::GuiStyle backdrop = s->box;
    backdrop.name = "Backdrop";
    backdrop.normal = {nullptr, {0.02f, 0.03f, 0.06f, 0.62f}, kPale};
    s->addStyle(backdrop);

    engine::GuiStyle title = s->label;
    title.name = "Title";
    title.fontSize = 34;
    title.alignment = engine::TextAlign::MiddleCenter;
    title.normal.textColor = kAmber;
    s->addStyle(title);
    return s;
  }();
  return skin;
}

}  // namespace content
