#include "content/holo/holo_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "content/holo/holo_meshes.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace content {
namespace {

using engine::TexturePtr;
constexpr float kPi = 3.14159265f;

// Light from a shape's distance (pixels, negative inside): a crisp core and a halo.
float glowFrom(float d, float halo = 6.0f, float haloStrength = 0.45f) {
  const float core = std::clamp(0.5f - d, 0.0f, 1.0f);
  const float glow = haloStrength * std::exp(-std::max(d, 0.0f) / halo);
  return std::max(core, glow);
}

// Every other pair of rows a little darker: the hologram's scanlines.
float scanline(int y) { return (y / 2) % 2 ? 0.78f : 1.0f; }

TexturePtr paint(int w, int h, const std::string& name, const std::function<float(glm::vec2)>& light) {
  auto t = std::make_shared<engine::Texture>(w, h, name);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float a = std::clamp(light({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}) * scanline(y), 0.0f, 1.0f);
      t->setPixel(x, y, {1.0f, 1.0f, 1.0f, a});
    }
  return t;
}

float boxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float degrees = 0.0f) {
  const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
  glm::vec2 q = p - centre;
  q = glm::vec2(c * q.x + s * q.y, -s * q.x + c * q.y);
  const glm::vec2 d = glm::abs(q) - half;
  return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

// A band of an annulus between two angles (degrees, 0 along +x, counter-clockwise with y up).
float sectorDistance(glm::vec2 p, glm::vec2 centre, float r0, float r1, float from, float to) {
  const glm::vec2 q = p - centre;
  const float r = glm::length(q);
  float angle = glm::degrees(std::atan2(q.y, q.x));
  const float mid = (from + to) * 0.5f, half = (to - from) * 0.5f;
  float off = std::fmod(angle - mid + 540.0f, 360.0f) - 180.0f;
  const float radial = std::max(r - r1, r0 - r);
  const float around = (std::abs(off) - half) * kPi / 180.0f * r;
  return std::max(radial, around);
}

// A gauge: 19 segments on an arc, the lit ones from the bottom up, the rest
// faint, inside a thin outline with ticks. Frame 0 is full, frame 19 empty.
// The arc is worked out once per pixel; each frame only picks which segments glow.
class GaugeArt {
 public:
  static constexpr int kW = 160, kH = 512, kSegments = 19;

  explicit GaugeArt(bool mirrored) : pixels_(static_cast<std::size_t>(kW * kH)) {
    const glm::vec2 centre(560.0f, 256.0f);  // far to the right: the arc bulges left
    const float span = 62.0f, top = 180.0f + span * 0.5f, step = span / kSegments;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(kH - y) - 0.5f);  // y up: segment 0 at the bottom
        if (mirrored) p.x = static_cast<float>(kW) - p.x;
        const glm::vec2 q = p - centre;
        const float angle = glm::degrees(std::atan2(q.y, q.x)) + (q.y < 0.0f ? 360.0f : 0.0f);
        Pixel& px = pixels_[static_cast<std::size_t>(y * kW + x)];
        const int nearest = static_cast<int>(std::floor((top - angle) / step));
        for (int j = 0; j < 3; ++j) {
          const int k = std::clamp(nearest - 1 + j, 0, kSegments - 1);
          const float d = sectorDistance(p, centre, 452.0f, 490.0f, top - (static_cast<float>(k) + 1.0f) * step + 0.6f,
                                         top - static_cast<float>(k) * step - 0.6f);
          px.segment[j] = k;
          px.lit[j] = glowFrom(d, 7.0f, 0.5f);
          px.faint[j] = 0.16f * glowFrom(d, 2.0f, 0.0f);
        }
        const float outline = std::abs(sectorDistance(p, centre, 444.0f, 498.0f, top - span - 1.0f, top + 1.0f));
        px.base = 0.55f * glowFrom(outline - 0.8f, 3.0f, 0.3f);
        for (int k = 0; k <= 4; ++k) {
          const float a = glm::radians(top - span * static_cast<float>(k) / 4.0f);
          const glm::vec2 dir(std::cos(a), std::sin(a));
          px.base = std::max(px.base, 0.7f * glowFrom(segmentDistance(p, centre + dir * 500.0f, centre + dir * 516.0f) - 1.0f, 3.0f, 0.3f));
        }
      }
  }

  TexturePtr frame(int index, const std::string& name) const {
    const int lit = kSegments - index;
    auto t = std::make_shared<engine::Texture>(kW, kH, name);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const Pixel& px = pixels_[static_cast<std::size_t>(y * kW + x)];
        float light = px.base;
        for (int j = 0; j < 3; ++j) light = std::max(light, px.segment[j] < lit ? px.lit[j] : px.faint[j]);
        t->setPixel(x, y, {1.0f, 1.0f, 1.0f, std::clamp(light * scanline(y), 0.0f, 1.0f)});
      }
    return t;
  }

 private:
  struct Pixel {
    std::array<int, 3> segment{};
    std::array<float, 3> lit{}, faint{};
    float base = 0.0f;
  };
  std::vector<Pixel> pixels_;
};

// One heartbeat across [0, 1): P wave, QRS spike, T wave (up is positive).
float heartbeat(float u) {
  const auto bump = [](float x, float at, float width) { return std::exp(-(x - at) * (x - at) / (width * width)); };
  return 0.12f * bump(u, 0.16f, 0.035f) - 0.14f * bump(u, 0.285f, 0.012f) + 1.0f * bump(u, 0.31f, 0.012f) -
         0.3f * bump(u, 0.335f, 0.012f) + 0.25f * bump(u, 0.55f, 0.06f);
}

// The pulse curve with its write head at frame / frames of the width: bright
// at the head, fading behind it, a short dark gap ahead of it.
TexturePtr pulseFrame(int frame, const std::string& name) {
  constexpr int w = 256, h = 96;
  std::array<glm::vec2, w + 1> curve{};
  for (int x = 0; x <= w; ++x) {
    const float u = static_cast<float>(x) / w;
    curve[static_cast<std::size_t>(x)] = {static_cast<float>(x), h * 0.62f - heartbeat(std::fmod(u * 2.0f, 1.0f)) * h * 0.5f};
  }
  const float head = static_cast<float>(frame) / kHoloPulseFrames;
  return paint(w, h, name, [=](glm::vec2 p) {
    const float u = p.x / w;
    const float age = std::fmod(head - u + 1.0f, 1.0f);
    if (age > 0.9f) return 0.0f;
    float d = 1e9f;
    const int x0 = std::clamp(static_cast<int>(p.x) - 4, 0, w - 1), x1 = std::clamp(static_cast<int>(p.x) + 4, 0, w - 1);
    for (int x = x0; x <= x1; ++x)
      d = std::min(d, segmentDistance(p, curve[static_cast<std::size_t>(x)], curve[static_cast<std::size_t>(x + 1)]));
    const float fade = std::exp(-age * 1.0f);
    const float base = 0.12f * glowFrom(std::abs(p.y - h * 0.62f) - 0.3f, 1.0f, 0.0f);  // the faint zero line
    return std::max(base, fade * glowFrom(d - 2.4f, 7.0f, 0.9f));
  });
}

struct GunPart {
  glm::vec2 centre, half;
  float degrees = 0.0f;
};

// The weapon pictures: each a side view made of a few boxes, in a 256 x 128 texture.
TexturePtr gunPicture(int weapon, const std::string& name) {
  std::vector<GunPart> parts;
  switch (weapon) {
    case 1:  // the cannon: a short, thick gun with a drum
      parts = {{{130, 58}, {62, 11}}, {{200, 58}, {14, 16}}, {{92, 78}, {20, 20}}, {{60, 86}, {9, 24}, -14}};
      break;
    case 2:  // the machine gun: a long barrel, a stock and a magazine
      parts = {{{140, 56}, {96, 6}}, {{110, 60}, {44, 12}}, {{50, 66}, {28, 9}, 8}, {{118, 84}, {9, 20}, 10},
               {{150, 78}, {6, 12}, -12}};
      break;
    case 3:  // the rockets: a pod of three tubes
      parts = {{{126, 44}, {88, 9}}, {{126, 64}, {88, 9}}, {{126, 84}, {88, 9}}, {{226, 64}, {10, 30}}, {{30, 64}, {6, 30}}};
      break;
    default:  // the missile: a long body with fins
      parts = {{{128, 64}, {94, 8}}, {{228, 64}, {8, 5}}, {{44, 50}, {16, 4}, -30}, {{44, 78}, {16, 4}, 30},
               {{150, 56}, {10, 3}, -20}, {{150, 72}, {10, 3}, 20}};
      break;
  }
  return paint(256, 128, name, [parts](glm::vec2 p) {
    float d = 1e9f;
    for (const GunPart& g : parts) d = std::min(d, boxDistance(p, g.centre, g.half, g.degrees));
    const float edge = glowFrom(std::abs(d) - 1.0f, 5.0f, 0.5f);
    return std::max(edge, d < 0.0f ? 0.28f : 0.0f);  // a lit outline over a faint fill
  });
}

// The ring the ammunition arc runs round: two thin circles and ticks every 10 degrees.
TexturePtr ringPicture() {
  constexpr int n = 512;
  const glm::vec2 c(n * 0.5f);
  return paint(n, n, "holoRing", [c](glm::vec2 p) {
    const float r = glm::length(p - c);
    float light = 0.8f * glowFrom(std::abs(r - 176.0f) - 1.0f, 5.0f, 0.4f);
    light = std::max(light, 0.45f * glowFrom(std::abs(r - 246.0f) - 0.8f, 4.0f, 0.3f));
    light = std::max(light, 0.25f * glowFrom(std::abs(r - 150.0f) - 0.5f, 2.0f, 0.2f));
    const float angle = glm::degrees(std::atan2(p.y - c.y, p.x - c.x)) + 180.0f;
    const float tick = std::abs(std::fmod(angle + 5.0f, 10.0f) - 5.0f) * kPi / 180.0f * r;
    if (r > 232.0f && r < 240.0f) light = std::max(light, 0.6f * glowFrom(tick - 1.0f, 2.0f, 0.2f));
    return light;
  });
}

// The interface frame: corner brackets, a header line with notches and side rails.
TexturePtr framePicture() {
  constexpr int w = 1024, h = 512;
  return paint(w, h, "holoFrame", [](glm::vec2 p) {
    float d = 1e9f;
    const glm::vec2 corners[] = {{24, 24}, {w - 24.0f, 24}, {24, h - 24.0f}, {w - 24.0f, h - 24.0f}};
    for (const glm::vec2 c : corners) {
      const glm::vec2 in(c.x < w / 2 ? 1.0f : -1.0f, c.y < h / 2 ? 1.0f : -1.0f);
      d = std::min(d, segmentDistance(p, c, c + glm::vec2(in.x * 120.0f, 0)));
      d = std::min(d, segmentDistance(p, c, c + glm::vec2(0, in.y * 80.0f)));
      d = std::min(d, segmentDistance(p, c + in * 12.0f, c + in * 12.0f + glm::vec2(in.x * 40.0f, 0)) + 0.8f);
    }
    d = std::min(d, segmentDistance(p, {200, 24}, {w - 200.0f, 24}) + 1.2f);
    d = std::min(d, segmentDistance(p, {w / 2 - 90.0f, 24}, {w / 2 - 70.0f, 44}));
    d = std::min(d, segmentDistance(p, {w / 2 - 70.0f, 44}, {w / 2 + 70.0f, 44}));
    d = std::min(d, segmentDistance(p, {w / 2 + 70.0f, 44}, {w / 2 + 90.0f, 24}));
    d = std::min(d, segmentDistance(p, {200, h - 24.0f}, {w - 200.0f, h - 24.0f}) + 1.2f);
    d = std::min(d, segmentDistance(p, {24, 140}, {24, h - 140.0f}) + 1.5f);
    d = std::min(d, segmentDistance(p, {w - 24.0f, 140}, {w - 24.0f, h - 140.0f}) + 1.5f);
    return glowFrom(d - 1.6f, 7.0f, 0.45f);
  });
}

std::string numbered(const std::string& folder, int k) {
  char buf[12];  // room for any int
  std::snprintf(buf, sizeof buf, "%02d", k);
  return folder + "/frame" + buf;
}

struct HoloArt {
  std::vector<std::pair<std::string, TexturePtr>> textures;
};

HoloArt makeArt() {
  HoloArt art;
  const std::string root = kHoloRoot;
  const GaugeArt health(false), armor(true);
  for (int k = 0; k < 20; ++k) {
    art.textures.emplace_back(numbered(root + "/main/health", k), health.frame(k, "holoHealth"));
    art.textures.emplace_back(numbered(root + "/main/armor", k), armor.frame(k, "holoArmor"));
  }
  for (int k = 0; k < kHoloPulseFrames; ++k) art.textures.emplace_back(numbered(root + "/pulse", k), pulseFrame(k, "holoPulse"));
  for (int w = 1; w <= 4; ++w) art.textures.emplace_back(root + "/main/bg/gun" + std::to_string(w), gunPicture(w, "holoGun"));
  art.textures.emplace_back(root + "/main/bg/ring", ringPicture());
  art.textures.emplace_back(root + "/main/bg/frame", framePicture());
  return art;
}

}  // namespace

void registerHoloArt(engine::Resources& store) {
  static const HoloArt art = makeArt();
  for (const auto& [path, texture] : art.textures) store.add(path, texture);
  // One ammunition mark: a short bar out along its local z at the ring's
  // radius, lying in its xz plane, so turning it about its up axis sweeps it round the ring.
  store.add(std::string(kHoloRoot) + "/main/bullets/bullet_prefab", engine::Prefab([](engine::Scene& s) -> engine::GameObject& {
              engine::GameObject& mark = s.createObject("bullet");
              static const engine::MeshPtr bar = holoQuad({0.2f, 0.42f}, {0.0f, 2.15f}, HoloPlane::XZ);
              auto material = engine::makeMaterial({1, 1, 1, 0}, engine::Shading::Additive);
              material->doubleSided = true;
              material->fog = false;
              mark.addComponent<engine::MeshRenderer>(bar, material);
              return mark;
            }));
}

}  // namespace content
