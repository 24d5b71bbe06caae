#include "engine/ui/sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math/mathf.h"

namespace engine::sprites {
namespace {

constexpr int kSamples = 4;  // per axis: 16 coverage samples per pixel

// Paints white with the alpha of the share of a pixel's samples `inside`
// holds (a point in pixel units, y up). `known` may tell a pixel's coverage
// from its centre alone (0 or 16), or -1 to have it sampled. Both are called
// per pixel or sample, so they are template parameters, inlined.
template <typename Inside, typename Known>
TexturePtr paintWith(int w, int h, const char* name, const Inside& inside, const Known& known) {
  w = std::clamp(w, 1, 4096);
  h = std::clamp(h, 1, 4096);
  auto tex = std::make_shared<Texture>(w, h, name);
  tex->blendMipLevels = false;  // painted at the size they are drawn
  auto& px = tex->pixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows are stored top to bottom; shapes are written y up.
      const glm::vec2 corner(static_cast<float>(x), static_cast<float>(h - 1 - y));
      int hits = known(corner + glm::vec2(0.5f));
      if (hits < 0) {
        hits = 0;
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx) {
            const glm::vec2 offset((static_cast<float>(sx) + 0.5f) / kSamples, (static_cast<float>(sy) + 0.5f) / kSamples);
            hits += inside(corner + offset) ? 1 : 0;
          }
      }
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
      px[i] = px[i + 1] = px[i + 2] = 255;
      px[i + 3] = static_cast<std::uint8_t>(hits * 255 / (kSamples * kSamples));
    }
  tex->markDirty();
  return tex;
}

template <typename Inside>
TexturePtr paint(int w, int h, const char* name, const Inside& inside) {
  return paintWith(w, h, name, inside, [](glm::vec2) { return -1; });
}

// For a shape given by its signed distance in pixels (negative inside, exact:
// it changes no faster than the distance itself). A pixel whose centre lies
// further from the edge than its outermost samples (0.53 pixels) is wholly in
// or out and is not sampled: the same picture from a fraction of the work.
template <typename Distance>
TexturePtr paintByDistance(int w, int h, const char* name, const Distance& distance) {
  constexpr float kReach = 0.6f;
  return paintWith(
      w, h, name, [&](glm::vec2 p) { return distance(p) <= 0.0f; },
      [&](glm::vec2 centre) {
        const float d = distance(centre);
        return d > kReach ? 0 : d < -kReach ? kSamples * kSamples : -1;
      });
}

// Signed distance to a rounded box centred at c with half size hs and corner radius r.
float roundedBoxDistance(glm::vec2 p, glm::vec2 c, glm::vec2 hs, float r) {
  const glm::vec2 q = glm::abs(p - c) - hs + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = clamp01(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f));
  return glm::length(p - (a + ab * t));
}

bool inTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 w) { return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x); };
  const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// Icons are authored in a unit square (0..1, y up) and scaled to the texture.
template <typename UnitInside>
TexturePtr icon(int size, const char* name, const UnitInside& unitInside) {
  const float s = static_cast<float>(std::max(size, 1));
  return paint(size, size, name, [&](glm::vec2 p) { return unitInside(p / s); });
}

// A turn by a fixed angle, its sine and cosine worked out once.
struct Turn {
  explicit Turn(float degrees) : c(std::cos(degrees * kDeg2Rad)), s(std::sin(degrees * kDeg2Rad)) {}
  glm::vec2 operator()(glm::vec2 v) const { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
  float c, s;
};

// Sprites are painted once per shape and size and then shared: a HUD full of
// the same circle holds one texture, and its draws batch on the GPU.
std::map<std::string, TexturePtr>& cache() {
  static std::map<std::string, TexturePtr> sprites;
  return sprites;
}

std::set<const Texture*>& painted() {
  static std::set<const Texture*> all;
  return all;
}

TexturePtr shared(const std::string& key, const std::function<TexturePtr()>& make) {
  TexturePtr& t = cache()[key];
  if (!t) {
    t = make();
    painted().insert(t.get());
  }
  return t;
}

std::string key(const char* name, std::initializer_list<float> args) {
  std::string k = name;
  for (float a : args) k += ' ' + std::to_string(a);
  return k;
}

}  // namespace

TexturePtr roundedRect(int width, int height, float radius, float outline) {
  return shared(key("roundedRect", {static_cast<float>(width), static_cast<float>(height), radius, outline}), [=] {
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    const float r = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    return paintByDistance(width, height, "roundedRect", [=](glm::vec2 p) {
      const float d = roundedBoxDistance(p, size * 0.5f, size * 0.5f, r);
      return outline > 0.0f ? std::max(d, -outline - d) : d;
    });
  });
}

TexturePtr lockedPanel(int width, int height, float radius) {
  return shared(key("lockedPanel", {static_cast<float>(width), static_cast<float>(height), radius}), [=] {
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    const float r = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    const glm::vec2 c = size * 0.5f;
    const float u = std::min(size.x, size.y) * 0.5f;  // the padlock's height
    return paint(width, height, "lockedPanel", [=](glm::vec2 p) {
      const glm::vec2 q = (p - c) / u;  // the lock in its own units, centred, y up
      const bool body = roundedBoxDistance(q, {0.0f, -0.16f}, {0.34f, 0.26f}, 0.06f) <= 0.0f;
      const float arc = glm::length(q - glm::vec2(0.0f, 0.1f));
      const bool shackle = q.y >= 0.1f ? arc > 0.17f && arc < 0.27f : std::abs(std::abs(q.x) - 0.22f) < 0.05f && q.y > 0.0f;
      const bool keyhole = glm::length(q - glm::vec2(0.0f, -0.11f)) < 0.07f || (std::abs(q.x) < 0.03f && q.y < -0.11f && q.y > -0.28f);
      const bool lock = (body && !keyhole) || shackle;
      return roundedBoxDistance(p, c, c, r) <= 0.0f && !lock;
    });
  });
}

namespace {
// The rings and circles painted (shared textures live as long as the process), by texture.
std::map<const Texture*, float>& ringInnerRadii() {
  static std::map<const Texture*, float> radii;
  return radii;
}
}  // namespace

TexturePtr circle(int diameter) {
  return shared(key("circle", {static_cast<float>(diameter)}), [=] {
    const float r = static_cast<float>(diameter) * 0.5f;
    TexturePtr t =
        paintByDistance(diameter, diameter, "circle", [=](glm::vec2 p) { return glm::length(p - glm::vec2(r)) - r; });
    ringInnerRadii()[t.get()] = 0.0f;
    return t;
  });
}

TexturePtr ring(int diameter, float thickness) {
  return shared(key("ring", {static_cast<float>(diameter), thickness}), [=] {
    const float r = static_cast<float>(diameter) * 0.5f;
    TexturePtr t = paintByDistance(diameter, diameter, "ring", [=](glm::vec2 p) {
      const float d = glm::length(p - glm::vec2(r));
      return std::max(d - r, r - thickness - d);
    });
    ringInnerRadii()[t.get()] = std::clamp((r - thickness) / std::max(r, 0.5f), 0.0f, 1.0f);
    return t;
  });
}

bool isPainted(const Texture& texture) { return painted().count(&texture) > 0; }

float ringInnerRadius(const Texture& texture) {
  const auto it = ringInnerRadii().find(&texture);
  return it == ringInnerRadii().end() ? -1.0f : it->second;
}

TexturePtr arrow(int size, Direction pointing) {
  return shared(key("arrow", {static_cast<float>(size), static_cast<float>(pointing)}), [=] {
    const float turn = pointing == Direction::Up ? 0.0f : pointing == Direction::Left ? 90.0f
                     : pointing == Direction::Down ? 180.0f : 270.0f;
    const Turn back(-turn);  // into the upward arrow
    return icon(size, "arrow", [=](glm::vec2 u) {
      const glm::vec2 q = back(u - glm::vec2(0.5f)) + glm::vec2(0.5f);
      const bool head = inTriangle(q, {0.12f, 0.48f}, {0.88f, 0.48f}, {0.5f, 0.95f});
      const bool shaft = q.x > 0.36f && q.x < 0.64f && q.y > 0.06f && q.y <= 0.5f;
      return head || shaft;
    });
  });
}

TexturePtr crosshair(int size) {
  return shared(key("crosshair", {static_cast<float>(size)}), [=] {
    return icon(size, "crosshair", [](glm::vec2 u) {
      const glm::vec2 d = glm::abs(u - glm::vec2(0.5f));
      const float r = glm::length(u - glm::vec2(0.5f));
      const bool tick = (d.x < 0.025f && d.y > 0.16f && d.y < 0.46f) || (d.y < 0.025f && d.x > 0.16f && d.x < 0.46f);
      const bool ringPart = r > 0.30f && r < 0.33f;
      return tick || ringPart || r < 0.04f;
    });
  });
}

TexturePtr gearIcon(int size) {
  return shared(key("gearIcon", {static_cast<float>(size)}), [=] {
    std::vector<Turn> teeth;
    for (int i = 0; i < 8; ++i) teeth.emplace_back(-45.0f * static_cast<float>(i));
    return icon(size, "gear", [&teeth](glm::vec2 u) {
      const glm::vec2 c = u - glm::vec2(0.5f);
      const float r = glm::length(c);
      if (r < 0.13f) return false;  // axle hole
      if (r < 0.31f) return true;
      for (const Turn& tooth : teeth) {
        const glm::vec2 q = tooth(c);
        if (q.x > 0.0f && q.x < 0.45f && std::fabs(q.y) < 0.075f) return true;
      }
      return false;
    });
  });
}

TexturePtr pauseIcon(int size) {
  return shared(key("pauseIcon", {static_cast<float>(size)}), [=] {
    return icon(size, "pause", [](glm::vec2 u) {
      return roundedBoxDistance(u, {0.33f, 0.5f}, {0.1f, 0.34f}, 0.04f) <= 0.0f ||
             roundedBoxDistance(u, {0.67f, 0.5f}, {0.1f, 0.34f}, 0.04f) <= 0.0f;
    });
  });
}

TexturePtr missileIcon(int size) {
  return shared(key("missileIcon", {static_cast<float>(size)}), [=] {
    return icon(size, "missile", [](glm::vec2 u) {
      const bool body = u.x > 0.42f && u.x < 0.58f && u.y > 0.14f && u.y < 0.72f;
      const bool nose = inTriangle(u, {0.42f, 0.72f}, {0.58f, 0.72f}, {0.5f, 0.94f});
      const bool fins = inTriangle(u, {0.42f, 0.14f}, {0.42f, 0.36f}, {0.26f, 0.08f}) ||
                        inTriangle(u, {0.58f, 0.14f}, {0.58f, 0.36f}, {0.74f, 0.08f});
      const bool canards = inTriangle(u, {0.42f, 0.56f}, {0.42f, 0.66f}, {0.34f, 0.54f}) ||
                           inTriangle(u, {0.58f, 0.56f}, {0.58f, 0.66f}, {0.66f, 0.54f});
      return body || nose || fins || canards;
    });
  });
}

TexturePtr bulletIcon(int size) {
  return shared(key("bulletIcon", {static_cast<float>(size)}), [=] {
    return icon(size, "bullet", [](glm::vec2 u) {
      const bool casing = u.x > 0.36f && u.x < 0.64f && u.y > 0.08f && u.y < 0.52f && !(u.y > 0.14f && u.y < 0.17f);
      const bool head = u.y >= 0.55f && u.y < 0.92f &&
                        std::fabs(u.x - 0.5f) < 0.14f * std::sqrt(std::max(0.0f, 1.0f - std::pow((u.y - 0.55f) / 0.37f, 2.0f)));
      return casing || head;
    });
  });
}

TexturePtr boostFlameIcon(int size) {
  return shared(key("boostFlameIcon", {static_cast<float>(size)}), [=] {
    return icon(size, "boostFlame", [](glm::vec2 u) {
      auto drop = [&](glm::vec2 c, float r, float tip) {
        return glm::length(u - c) <= r || inTriangle(u, {c.x - r * 0.97f, c.y + r * 0.25f}, {c.x + r * 0.97f, c.y + r * 0.25f}, {c.x, tip});
      };
      const bool outer = drop({0.5f, 0.34f}, 0.26f, 0.95f);
      const bool inner = drop({0.5f, 0.3f}, 0.12f, 0.62f);
      return outer && !inner;
    });
  });
}

TexturePtr cameraIcon(int size) {
  return shared(key("cameraIcon", {static_cast<float>(size)}), [=] {
    return icon(size, "camera", [](glm::vec2 u) {
      const bool body = roundedBoxDistance(u, {0.5f, 0.45f}, {0.4f, 0.26f}, 0.07f) <= 0.0f;
      const bool top = roundedBoxDistance(u, {0.5f, 0.72f}, {0.14f, 0.06f}, 0.03f) <= 0.0f;
      const float r = glm::length(u - glm::vec2(0.5f, 0.45f));
      const bool lensGap = r > 0.13f && r < 0.18f;
      return (body || top) && !lensGap;
    });
  });
}

TexturePtr checkIcon(int size) {
  return shared(key("checkIcon", {static_cast<float>(size)}), [=] {
    return icon(size, "check", [](glm::vec2 u) {
      return segmentDistance(u, {0.18f, 0.52f}, {0.42f, 0.26f}) < 0.08f ||
             segmentDistance(u, {0.42f, 0.26f}, {0.84f, 0.76f}) < 0.08f;
    });
  });
}

TexturePtr hitMarker(int size) {
  return shared(key("hitMarker", {static_cast<float>(size)}), [=] {
    return icon(size, "hit marker", [](glm::vec2 u) {
      const glm::vec2 d = glm::abs(u - glm::vec2(0.5f));
      return segmentDistance(d, {0.14f, 0.14f}, {0.4f, 0.4f}) < 0.055f;
    });
  });
}

int paintedCount() { return static_cast<int>(cache().size()); }

}  // namespace engine::sprites
