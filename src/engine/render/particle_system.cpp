#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/render_queue.h"

namespace engine {
namespace {

template <class T>
T ramp(const std::vector<T>& keys, float t, const T& one) {
  if (keys.empty()) return one;
  if (keys.size() == 1) return keys[0];
  const float x = clamp01(t) * static_cast<float>(keys.size() - 1);
  const auto i = std::min(static_cast<std::size_t>(x), keys.size() - 2);
  const float f = x - static_cast<float>(i);
  return keys[i] + (keys[i + 1] - keys[i]) * f;
}

// Scene values that are not numbers count as nothing, so an emitter never
// fills up with particles that cannot die.
float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

std::uint32_t nextSeed() {
  static std::uint32_t counter = 0x9E3779B9u;
  counter = counter * 1664525u + 1013904223u;
  return counter | 1u;
}

// Particles at least this many pixels across their radius are drawn as
// octagons; smaller ones save too few pixels to pay for the extra triangles.
constexpr float kOctagonFromPixels = 12.0f;

// The octagon round the unit circle (its corners at 1 / cos 22.5 degrees),
// in the quad's coordinates (-1..1 along the view's right and up), in order round it.
constexpr float kOctagonSide = 0.41421356f;  // tan 22.5 degrees
constexpr glm::vec2 kOctagon[8] = {{1, kOctagonSide},  {kOctagonSide, 1},  {-kOctagonSide, 1},  {-1, kOctagonSide},
                                   {-1, -kOctagonSide}, {-kOctagonSide, -1}, {kOctagonSide, -1}, {1, -kOctagonSide}};

// Points along a flame's length where its width, colour and glow are set:
// the root, then six evenly from a spot's width past it to the tail.
constexpr int kFlameStations = 7;

// A ribbon seen closer to end-on than this (the sine of its angle to the
// line of sight) is no denser: its smoke has piled up to nearly opaque.
constexpr float kThinnestRibbonSine = 0.05f;
// A ribbon stops this many of its spots' radii in front of the camera and
// fades in over so many more.
constexpr float kRibbonFadeFrom = 1.0f;
constexpr float kRibbonFadeWidths = 2.0f;

// The octagon round a unit half disc, from one side (1, 0) round to the other (-1, 0).
constexpr glm::vec2 kHalfOctagon[6] = {{1, 0}, {1, kOctagonSide}, {kOctagonSide, 1}, {-kOctagonSide, 1}, {-1, kOctagonSide}, {-1, 0}};

// The round end of a strip facing the camera: half an octagon beyond `centre`
// in the strip's plane (`side` across it, `half` its half width), on the side
// `onward` points to. The soft spot's profile runs round it as across the strip.
void roundEnd(RenderQueue& queue, const ViewInfo& view, const glm::vec3& centre, const glm::vec3& side, float half,
              const glm::vec4& color, const glm::vec3& onward) {
  const glm::vec3 ahead = glm::cross(view.position - centre, side);
  if (!(glm::length(ahead) > 1e-5f) || !(half > 0.0f)) return;
  const glm::vec3 out = glm::normalize(ahead) * (glm::dot(ahead, onward) < 0.0f ? -1.0f : 1.0f);
  const glm::vec3 n = -view.forward;
  Vertex end[6];
  for (int k = 0; k < 6; ++k) {
    const glm::vec2 d = kHalfOctagon[k];
    end[k] = {centre + (side * d.x + out * d.y) * half, n, color, d * 0.5f + 0.5f};
  }
  queue.polygon({end[0], end[1], end[2], end[3], end[4], end[5]});
}

}  // namespace

float rampAt(const std::vector<float>& keys, float t) { return ramp(keys, t, 1.0f); }
glm::vec4 rampAt(const std::vector<glm::vec4>& keys, float t) { return ramp(keys, t, glm::vec4(1.0f)); }

ParticleSystem::ParticleSystem() : rng_(nextSeed()) {
  material.shading = Shading::Additive;
  material.vertexColors = true;
  material.doubleSided = true;
  material.softDisc = true;
}

void ParticleSystem::awake() {
  if (playOnAwake) play();
}

void ParticleSystem::onEnable() { hasLastOrigin_ = false; }

void ParticleSystem::play() {
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.0f;
  emitDebt_ = 0.0f;
  distanceDebt_ = 0.0f;
  hasLastOrigin_ = false;
  for (const ParticleBurst& b : bursts)
    if (b.time <= 0.0f) emit(b.count);
}

void ParticleSystem::pause() {
  if (playing_) paused_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  paused_ = false;
  emitting_ = false;
  if (clearParticles) clear();
}

void ParticleSystem::clear() { particles_.clear(); }

float ParticleSystem::random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

glm::mat4 ParticleSystem::toWorld() const {
  return simulationSpace == Space::World ? glm::mat4(1.0f) : transform().localToWorld();
}

void ParticleSystem::emit(int count) { emitAlong(count, glm::vec3(0.0f)); }

void ParticleSystem::emitAlong(int count, const glm::vec3& back) {
  const int room = std::max(0, maxParticles) - static_cast<int>(particles_.size());
  count = std::min(count, room);
  if (count <= 0) return;
  const Transform& t = transform();
  for (int i = 0; i < count; ++i) {
    // A point on the disc; the further out, the more the direction leans outwards.
    const float r = std::sqrt(random01());
    const float phi = random01() * 6.2831853f;
    const float lean = r * clamp(coneAngle, 0.0f, 90.0f) * kDeg2Rad;
    const glm::vec3 radial(std::cos(phi), std::sin(phi), 0.0f);
    glm::vec3 pos = radial * (r * std::max(coneRadius, 0.0f));
    glm::vec3 dir = radial * std::sin(lean) + glm::vec3(0, 0, std::cos(lean));
    if (simulationSpace == Space::World) {
      pos = t.transformPoint(pos);
      dir = t.rotation() * dir;
    }
    Particle p;
    p.position = pos + back * (static_cast<float>(count - 1 - i) / static_cast<float>(count));
    p.velocity = dir * startSpeed;
    p.size = startSize;
    p.color = startColor;
    p.lifetime = p.remaining = std::max(finiteOrZero(startLifetime), 1e-3f);
    particles_.push_back(p);
  }
}

void ParticleSystem::advance(float dt) {
  if (paused_ || !(dt > 0.0f)) return;
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [dt](Particle& p) {
                                    p.remaining -= dt;
                                    return p.remaining <= 0.0f;
                                  }),
                   particles_.end());
  for (Particle& p : particles_) {
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  if (playing_ && emitting_) {
    const float cycle = std::max(duration, 1e-2f);
    const float before = cycleTime_;
    cycleTime_ += dt;
    for (const ParticleBurst& b : bursts)
      if (b.time > before && b.time <= cycleTime_ && b.time < cycle) emit(b.count);
    emitDebt_ += std::max(finiteOrZero(emissionRate), 0.0f) * dt;
    const float whole = std::floor(emitDebt_);
    emitDebt_ -= whole;
    emit(static_cast<int>(std::min(whole, 1e6f)));
    emitOverDistance();
    if (cycleTime_ >= cycle) {
      if (loop) {
        cycleTime_ = std::fmod(cycleTime_, cycle);
        for (const ParticleBurst& b : bursts)
          if (b.time <= cycleTime_) emit(b.count);
      } else {
        emitting_ = false;
        cycleTime_ = cycle;
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
  if (shape == ParticleShape::Flame) {
    const float f = clamp01(finiteOrZero(flicker));
    flameReach_ = 1.0f + f * (random01() * 2.0f - 1.0f);
    flameGlow_ = 1.0f + f * (random01() * 2.0f - 1.0f);
  }
}

void ParticleSystem::emitOverDistance() {
  // Farther than this in one frame is a jump, not flight.
  constexpr float kLongestStride = 400.0f;
  const float perUnit = finiteOrZero(emissionPerUnit);
  if (!(perUnit > 0.0f) || simulationSpace != Space::World) return;
  const glm::vec3 here = transform().position();
  if (hasLastOrigin_) {
    const glm::vec3 back = lastOrigin_ - here;
    const float moved = glm::length(back);
    if (moved <= kLongestStride) {
      distanceDebt_ += moved * perUnit;
      const float whole = std::floor(distanceDebt_);
      distanceDebt_ -= whole;
      emitAlong(static_cast<int>(std::min(whole, 1e6f)), back);
    }
  }
  lastOrigin_ = here;
  hasLastOrigin_ = true;
}

Bounds ParticleSystem::bounds() const {
  Bounds b;
  if (particles_.empty()) {
    b.encapsulate(transform().position());  // an idle emitter is a point
    return b;
  }
  float biggest = 0.0f;
  for (const Particle& p : particles_) {
    b.encapsulate(p.position);
    biggest = std::max(biggest, std::fabs(p.size));
  }
  const float maxRamp = sizeOverLifetime.empty() ? 1.0f : *std::max_element(sizeOverLifetime.begin(), sizeOverLifetime.end());
  b.expand(biggest * std::max(maxRamp, 0.0f) * 0.5f);
  return simulationSpace == Space::World ? b : b.transformed(transform().localToWorld());
}

void ParticleSystem::collect(RenderQueue& queue, const ViewInfo& view, const Bounds& box) const {
  if (particles_.empty()) return;
  if (shape == ParticleShape::Flame) {
    collectFlame(queue, view, box);
    return;
  }
  if (shape == ParticleShape::Ribbon) {
    collectRibbons(queue, view, box);
    return;
  }
  const glm::mat4 m = toWorld();
  const bool local = simulationSpace != Space::World;
  const std::uint32_t first = queue.indexCount();
  // Pixels on screen per world unit at one unit in front of the camera.
  const float pixelsPerUnitAtOne = view.projection[1][1] * static_cast<float>(view.height) * 0.5f;
  for (const Particle& p : particles_) {
    const float t = p.age01();
    const float half = p.size * rampAt(sizeOverLifetime, t) * 0.5f;
    if (!(half > 0.0f)) continue;
    const glm::vec4 c = p.color * rampAt(colorOverLifetime, t);
    const glm::vec3 centre = local ? glm::vec3(m * glm::vec4(p.position, 1.0f)) : p.position;
    const glm::vec3 r = view.right * half, u = view.up * half;
    const glm::vec3 n = -view.forward;
    const float depth = glm::dot(centre - view.position, view.forward);
    if (material.softDisc && depth > 0.0f && half * pixelsPerUnitAtOne / depth > kOctagonFromPixels) {
      // A large spot as the octagon round its disc: the quad's corners, a
      // fifth of its pixels, draw nothing but cost as much as the rest.
      Vertex corners[8];
      for (int k = 0; k < 8; ++k) {
        const glm::vec2 d = kOctagon[k];
        corners[k] = {centre + r * d.x + u * d.y, n, c, d * 0.5f + 0.5f};
      }
      queue.polygon({corners[0], corners[1], corners[2], corners[3], corners[4], corners[5], corners[6], corners[7]});
    } else {
      queue.quad({centre - r - u, n, c, {0, 0}}, {centre + r - u, n, c, {1, 0}}, {centre + r + u, n, c, {1, 1}},
                 {centre - r + u, n, c, {0, 1}});
    }
  }
  queue.addGeometry(material, first, glm::length(box.center() - view.position));
}

void ParticleSystem::collectFlame(RenderQueue& queue, const ViewInfo& view, const Bounds& box) const {
  const glm::mat4 m = toWorld();
  const glm::vec3 origin = transform().position();
  const auto world = [&m](const Particle& p) { return glm::vec3(m * glm::vec4(p.position, 1.0f)); };
  const float count = static_cast<float>(particles_.size());
  // Width and colour along the flame are a spot's of the newest particle's
  // start size and colour, grown as old as the spots there.
  const Particle& newest = particles_.back();
  const float rootSpot = std::fabs(newest.size * rampAt(sizeOverLifetime, 0.0f)) * 0.5f;
  // The stream's way: from the emitter toward the middle of its particles.
  // One that has gone no farther than its spots are wide (an engine idling)
  // is a glow round the emitter, facing the camera.
  glm::vec3 middle(0.0f);
  for (const Particle& p : particles_) middle += world(p);
  middle = middle / count - origin;
  const float middleReach = glm::length(middle);
  const bool tongue = middleReach > rootSpot * 0.5f && middleReach > 1e-4f;
  const glm::vec3 toEmitter = origin - view.position;
  glm::vec3 way = -view.forward;
  if (tongue)
    way = middle / middleReach;
  else if (glm::length(toEmitter) > 1e-4f)
    way = -glm::normalize(toEmitter);
  float reach = 0.0f, tailAge = 0.0f;
  for (const Particle& p : particles_) {
    const float along = glm::dot(world(p) - origin, way);
    if (tongue && along > reach) {
      reach = along;
      tailAge = p.age01();
    }
  }
  // How far the particles stray from the axis, in the near and the far half:
  // the flame is that much wider than a spot.
  float stray[2] = {0.0f, 0.0f}, inHalf[2] = {0.0f, 0.0f};
  for (const Particle& p : particles_) {
    const glm::vec3 off = world(p) - origin;
    const float along = glm::dot(off, way);
    const int half = along > reach * 0.5f ? 1 : 0;
    stray[half] += glm::length(off - way * along);
    inHalf[half] += 1.0f;
  }
  for (int h = 0; h < 2; ++h) stray[h] = inHalf[h] > 0.0f ? stray[h] / inHalf[h] : 0.0f;
  if (inHalf[1] == 0.0f) stray[1] = stray[0];
  reach *= flameReach_;

  const glm::vec3 toCamera = view.position - (origin + way * (reach * 0.5f));
  const float toCameraLength = glm::length(toCamera);
  if (!(toCameraLength > 1e-4f)) return;
  // How long the flame looks across the view: end-on the spots pile up.
  const float acrossView = glm::length(glm::cross(way, toCamera / toCameraLength));
  const float seenLength = reach * acrossView;
  const glm::vec3 n = -view.forward;
  struct Station {
    glm::vec3 centre, side;
    float half;
    glm::vec4 core, edge;  // the light along the middle, and toward the sides (redder)
  };
  // The light builds up over a spot's width from the root, where only the
  // spots downstream reach (a sudden start would cut a line across a nozzle).
  const float fadeIn = reach > 0.0f ? std::min((rootSpot + stray[0]) / reach, 0.3f) : 0.0f;
  Station st[kFlameStations];
  for (int k = 0; k < kFlameStations; ++k) {
    const float s = k == 0 ? 0.0f : fadeIn + (1.0f - fadeIn) * static_cast<float>(k - 1) / (kFlameStations - 2);
    const float age = tailAge * s;
    Station& x = st[k];
    x.centre = origin + way * (reach * s);
    const float spot = std::fabs(newest.size * rampAt(sizeOverLifetime, age)) * 0.5f;
    x.half = spot + stray[0] + (stray[1] - stray[0]) * s;
    const glm::vec4 c = newest.color * rampAt(colorOverLifetime, age);
    // As many spots cover a point of the flame as fit along its seen length
    // in a spot's width, each adding 8/15 of its centre's light on average,
    // spread over the flame's width.
    const float overlap = clamp(count * 2.0f * spot / std::max(seenLength, 1e-4f), 1.0f, count) * (8.0f / 15.0f);
    const float glow = std::max(c.a, 0.0f) * overlap * flameGlow_ * (x.half > 0.0f ? spot / x.half : 0.0f);
    x.core = glm::vec4(glm::vec3(c) * (k == 0 ? 0.0f : glow), 1.0f);
    x.edge = glm::vec4(glm::vec3(x.core) * glm::vec3(0.8f, 0.5f, 0.28f), 1.0f);
    const glm::vec3 side = glm::cross(way, view.position - x.centre);
    const float sideLength = glm::length(side);
    x.side = sideLength > 1e-5f ? side / sideLength : view.right;
  }
  const std::uint32_t first = queue.indexCount();
  // The tongue: five lines along it, the soft spot's profile across (uv.x
  // from 0 at one side to 1 at the other).
  constexpr float kAcross[5] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
  const auto across = [&](const Station& x, int i) {
    return Vertex{x.centre + x.side * (x.half * kAcross[i]), n, i == 2 ? x.core : x.edge,
                  {kAcross[i] * 0.5f + 0.5f, 0.5f}};
  };
  for (int k = 0; tongue && k + 1 < kFlameStations; ++k)
    for (int i = 0; i < 4; ++i)
      queue.quad(across(st[k], i), across(st[k], i + 1), across(st[k + 1], i + 1), across(st[k + 1], i));
  // The tail's round end, half an octagon beyond the last station, in the tongue's plane.
  const Station& tail = st[kFlameStations - 1];
  if (tongue) roundEnd(queue, view, tail.centre, tail.side, tail.half, tail.edge, way);
  // The glow across the root, square to the stream (a nozzle's mouth): seen
  // end-on, where the tongue thins to a line, it is the whole pile of spots,
  // as wide as the widest of them, white-hot in the middle and coloured like
  // the flame's sides toward its rim; turned across the view it narrows to
  // the root's width and fades, edge-on from the side. Facing the camera
  // instead, it would cut a hard line through the nozzle.
  const Station& root = st[0];
  float widest = 0.0f;
  glm::vec3 sides(0.0f);
  for (int k = 1; k < kFlameStations; ++k) {
    widest = std::max(widest, st[k].half);
    sides += glm::vec3(st[k].edge) / static_cast<float>(kFlameStations - 1);
  }
  const float endOn = 1.0f - acrossView;
  const float discHalf = root.half + (widest - root.half) * endOn;
  if (discHalf > 0.0f && endOn > 0.02f) {
    const glm::vec3 up = glm::normalize(glm::cross(way, root.side));
    // Past white the middle only pushes the white out over the rim: held to
    // twice white and the rim to white, each in its own hue, it shades to orange.
    const auto atMost = [](const glm::vec3& c, float top) { return c * (top / std::max({c.r, c.g, c.b, top})); };
    const glm::vec4 rim(atMost(sides, 1.0f) * endOn, 1.0f);
    const glm::vec4 middleGlow(atMost(glm::vec3(st[1].core), 2.0f) * endOn, 1.0f);
    Vertex disc[10];  // a fan round the middle, its first corner again last
    disc[0] = {root.centre, n, middleGlow, {0.5f, 0.5f}};
    for (int k = 0; k < 9; ++k) {
      const glm::vec2 d = kOctagon[k % 8];
      disc[k + 1] = {root.centre + (root.side * d.x + up * d.y) * discHalf, n, rim, d * 0.5f + 0.5f};
    }
    queue.polygon({disc[0], disc[1], disc[2], disc[3], disc[4], disc[5], disc[6], disc[7], disc[8], disc[9]});
  }
  queue.addGeometry(material, first, glm::length(box.center() - view.position));
}

void ParticleSystem::collectRibbons(RenderQueue& queue, const ViewInfo& view, const Bounds& box) const {
  const glm::mat4 m = toWorld();
  const bool local = simulationSpace != Space::World;
  // Each trail's particles in the order they were born (the order they lie in).
  std::vector<std::uint32_t> order(particles_.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [this](std::uint32_t a, std::uint32_t b) { return particles_[a].trail < particles_[b].trail; });
  struct Point {
    glm::vec3 centre, side;
    float half;
    glm::vec4 color;
    float ahead = 0.0f;  // how far in front of where it has faded out
  };
  std::vector<Point> points;
  const glm::vec3 n = -view.forward;
  const std::uint32_t first = queue.indexCount();
  for (std::size_t from = 0; from < order.size();) {
    const std::uint32_t trail = particles_[order[from]].trail;
    points.clear();
    std::size_t to = from;
    for (; to < order.size() && particles_[order[to]].trail == trail; ++to) {
      const Particle& p = particles_[order[to]];
      const float t = p.age01();
      const glm::vec3 centre = local ? glm::vec3(m * glm::vec4(p.position, 1.0f)) : p.position;
      const float half = std::fabs(finiteOrZero(p.size * rampAt(sizeOverLifetime, t))) * 0.5f;
      if (!std::isfinite(centre.x + centre.y + centre.z)) continue;
      points.push_back({centre, glm::vec3(0.0f), half, p.color * rampAt(colorOverLifetime, t)});
    }
    from = to;
    if (points.empty()) continue;
    // Across the ribbon: square to the trail and to the line of sight. Where
    // the trail runs straight at the camera that is undefined: the last side
    // holds, and never turns over, which would twist the strip through itself.
    glm::vec3 lastSide = view.right;
    glm::vec3 way(0.0f);
    for (std::size_t i = 0; i < points.size(); ++i) {
      Point& p = points[i];
      const glm::vec3 along = points[std::min(i + 1, points.size() - 1)].centre - points[i > 0 ? i - 1 : 0].centre;
      if (glm::length(along) > 1e-6f) way = glm::normalize(along);
      const glm::vec3 toCamera = view.position - p.centre;
      const glm::vec3 side = glm::cross(way, toCamera);
      const float sideLength = glm::length(side);
      p.side = sideLength > 1e-6f ? side / sideLength : lastSide;
      if (glm::dot(p.side, lastSide) < 0.0f && i > 0) p.side = -p.side;
      lastSide = p.side;
      // A tube of smoke: a line of sight meets 1 / sin(its angle to the
      // trail) times as much of it as one square across, so a trail seen
      // along its length is as dense as its spots piled up there.
      const float distance = glm::length(toCamera);
      const float across = glm::length(way) > 0.0f && distance > 1e-6f ? sideLength / distance : 1.0f;
      const float a = clamp01(p.color.a);
      p.color.a = 1.0f - std::pow(1.0f - a, 1.0f / std::max(across, kThinnestRibbonSine));
      // Close to the camera the strip would sweep across the view, twisting
      // round it and cut off hard by the near plane: it fades out toward
      // the camera and stops short of it.
      p.ahead = glm::dot(p.centre - view.position, view.forward) - kRibbonFadeFrom * p.half;
      p.color.a *= p.half > 0.0f ? clamp01(p.ahead / (kRibbonFadeWidths * p.half)) : (p.ahead > 0.0f ? 1.0f : 0.0f);
    }
    // Soft across: uv.x from one side (0) to the other (1) along the soft spot's middle.
    const auto edge = [&n](const Point& p, float s) {
      return Vertex{p.centre + p.side * (p.half * (s * 2.0f - 1.0f)), n, p.color, {s, 0.5f}};
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      Point a = points[i], b = points[i + 1];
      if (a.ahead < 0.0f && b.ahead < 0.0f) continue;
      if (a.ahead < 0.0f || b.ahead < 0.0f) {
        // Cut where it has faded out, so nothing nearer is drawn.
        Point& near = a.ahead < 0.0f ? a : b;
        const Point& far = a.ahead < 0.0f ? b : a;
        const float t = far.ahead / (far.ahead - near.ahead);
        const glm::vec3 side = far.side + (near.side - far.side) * t;
        near = {far.centre + (near.centre - far.centre) * t, glm::length(side) > 1e-6f ? glm::normalize(side) : far.side,
                far.half + (near.half - far.half) * t, glm::vec4(glm::vec3(far.color), 0.0f), 0.0f};
      }
      queue.quad(edge(a, 0.0f), edge(a, 1.0f), edge(b, 1.0f), edge(b, 0.0f));
    }
    // The ends face on along the trail's last steps (a lone point is a disc).
    const std::size_t last = points.size() - 1;
    const glm::vec3 head = points[last].centre - points[last > 0 ? last - 1 : 0].centre;
    const glm::vec3 tail = points[0].centre - points[std::min<std::size_t>(1, last)].centre;
    for (const auto& [end, onward] : {std::pair{points[last], last > 0 ? head : view.up},
                                      std::pair{points[0], last > 0 ? tail : -view.up}})
      if (end.ahead > 0.0f) roundEnd(queue, view, end.centre, end.side, end.half, end.color, onward);
  }
  queue.addGeometry(material, first, glm::length(box.center() - view.position));
}

}  // namespace engine
