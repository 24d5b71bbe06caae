#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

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

void ParticleSystem::collect(RenderQueue& queue, const ViewInfo& view) const {
  if (particles_.empty()) return;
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
  queue.addGeometry(material, first, glm::length(bounds().center() - view.position));
}

}  // namespace engine
