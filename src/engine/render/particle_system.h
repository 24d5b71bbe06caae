// Camera-facing particles emitted from a cone along the object's +z. They
// simulate on game time once per frame before drawing, with or without GL,
// so game code may read and edit them (e.g. set every live particle's
// velocity) in update or lateUpdate.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace engine {

struct Particle {
  glm::vec3 position{0.0f};  // in the simulation space
  glm::vec3 velocity{0.0f};  // units per second, in the simulation space
  float size = 1.0f;         // at birth; sizeOverLifetime scales it
  glm::vec4 color{1.0f};     // at birth; colorOverLifetime tints it
  float lifetime = 1.0f;     // seconds it lives in all
  float remaining = 1.0f;    // seconds left
  std::uint32_t trail = 0;   // Ribbon: the trail it belongs to (0: the system's own emissions)
  float age01() const { return lifetime > 0.0f ? 1.0f - remaining / lifetime : 1.0f; }
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 10;
};

// How a system's live particles are drawn.
enum class ParticleShape {
  Spots,  // a soft round spot each, facing the camera
  // A straight glowing stream (an exhaust) as one soft tongue of flame: from
  // the emitter to its farthest particle, as wide at each point as the spots
  // there and coloured by the ramps, as bright as the overlapping spots would
  // add up to, with a round glow at the emitter that shows it end-on too. A
  // pixel is blended once or twice instead of under every spot that covers
  // it. Meant for additive systems.
  Flame,
  // Trails (a missile's smoke) as ribbons: each trail's particles, in the
  // order they were born, joined by one camera-facing strip through their
  // positions, as wide at each as its spot and coloured by the ramps, soft
  // toward its sides and round at its ends. A pixel is blended about once
  // instead of under every spot along the trail that covers it, so a trail
  // needs a particle only where it bends, not one every spot's width. Seen
  // along its length it is denser, as a tube of smoke is; close to the
  // camera it fades out, short of it.
  Ribbon,
};

// Multipliers over a particle's life, evenly spaced from birth to death and
// blended between; empty means 1 throughout.
float rampAt(const std::vector<float>& keys, float t);
glm::vec4 rampAt(const std::vector<glm::vec4>& keys, float t);

class ParticleSystem : public Renderer {
 public:
  ParticleSystem();

  float duration = 5.0f;      // one emission cycle, seconds
  bool loop = true;
  bool playOnAwake = true;
  float emissionRate = 10.0f; // particles per second
  // World space only: particles per unit the emitter moves, spread evenly along
  // the way it came each frame, so a fast emitter leaves an unbroken trail
  // instead of one clump a frame. A jump too long for a frame (a respawn)
  // leaves nothing along it.
  float emissionPerUnit = 0.0f;
  std::vector<ParticleBurst> bursts;
  float startSize = 1.0f;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  glm::vec4 startColor{1.0f};
  Space simulationSpace = Space::Self;  // Self: particles move with the object; World: left behind
  int maxParticles = 1000;
  float coneAngle = 25.0f;    // degrees off the axis at the rim
  float coneRadius = 0.5f;    // of the emitting disc
  glm::vec3 gravity{0.0f};    // acceleration, in the simulation space
  std::vector<float> sizeOverLifetime;
  std::vector<glm::vec4> colorOverLifetime;
  Material material;          // additive, soft round sprite, vertex colours
  ParticleShape shape = ParticleShape::Spots;
  float flicker = 0.1f;       // Flame: how far its length and glow waver from frame to frame (0..1)

  void play();   // starts a new cycle, or resumes after pause()
  void pause();  // freezes everything
  void stop(bool clearParticles = false);  // stops emitting; live particles fade out
  void clear();
  void emit(int count);
  // A trail id of this system's own for particles added by hand (Ribbon), never 0.
  std::uint32_t newTrail() { return ++lastTrail_; }
  bool isPlaying() const { return playing_ && !paused_; }
  bool isEmitting() const { return playing_ && emitting_; }
  float time() const { return cycleTime_; }

  std::vector<Particle>& particles() { return particles_; }
  const std::vector<Particle>& particles() const { return particles_; }

  Bounds bounds() const override;
  using Renderer::collect;
  void collect(RenderQueue& queue, const ViewInfo& view, const Bounds& box) const override;

 protected:
  void awake() override;
  void onEnable() override;
  void advance(float dt) override;

 private:
  float random01();
  glm::mat4 toWorld() const;
  // `count` particles, the i-th moved back by (count - 1 - i) / count of `back`.
  void emitAlong(int count, const glm::vec3& back);
  void emitOverDistance();
  void collectFlame(RenderQueue& queue, const ViewInfo& view, const Bounds& box) const;
  void collectRibbons(RenderQueue& queue, const ViewInfo& view, const Bounds& box) const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  float distanceDebt_ = 0.0f;
  glm::vec3 lastOrigin_{0.0f};
  bool hasLastOrigin_ = false;  // lastOrigin_ is where the emitter was last frame
  float flameReach_ = 1.0f;     // this frame's flicker of a flame's length...
  float flameGlow_ = 1.0f;      // ...and of its brightness
  std::uint32_t lastTrail_ = 0;
  std::uint32_t rng_;
};

}  // namespace engine
