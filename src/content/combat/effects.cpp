/*
 * Builds the particle, sound and wreck effects of a fight from one common emitter helper, which
 * turns a ParticleLook into a particle system on a child object. The explosions and wrecks are
 * Prefabs whose lambdas build a new root, hang emitters and a sound on it and schedule its removal
 * at once, so nobody has to clean up after them. Damage smoke, cruise flames and flares are
 * instead built once onto an existing aircraft and stay with it, to be switched on or fired by
 * other components. The fire and smoke ramps are shared by most of the looks.
 */
#include "content/combat/effects.h"

#include <string>

#include "content/aircraft/exhaust_flame.h"
#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/missions/hit_points.h"
#include "kit/sound_volume.h"

namespace content {
namespace {

using engine::GameObject;
using engine::ParticleSystem;

// A burst at the start of a single cycle (a burst at time 0 would wait for
// the next cycle, which a one-shot never reaches).
constexpr float kAtOnce = 1e-4f;

// How one emitter of an effect looks: a one-shot burst of `count` particles
// or a steady stream of `rate` a second, in world space either way, so what
// has left stays behind as its source moves.
struct ParticleLook {
  // A count above zero selects the burst, and rate and perUnit are then ignored.
  int count = 0;      // a burst of this many at once...
  float rate = 0.0f;  // ...or a stream of this many a second
  float perUnit = 0.0f;  // and this many more a unit the source moves, an unbroken trail behind a fast one
  float size = 4.0f;
  float speed = 10.0f;
  float lifetime = 1.0f;
  float coneAngle = 90.0f;
  float coneRadius = 1.0f;
  glm::vec4 colour{1.0f};
  std::vector<float> sizeRamp;
  std::vector<glm::vec4> colourRamp;
  glm::vec3 gravity{0.0f};
  bool smoke = false;  // alpha blended instead of glowing
};

// An emitter on a child of `parent`, placed and turned in its space.
ParticleSystem& emitter(engine::Scene& scene, GameObject& parent, const std::string& name, const ParticleLook& look,
                        const glm::vec3& localPosition = glm::vec3(0.0f), const glm::vec3& euler = glm::vec3(0.0f)) {
  // Position and angles are local, so an emitter on a moving parent is carried along and turned
  // with it, while the particles it has already released stay where they are in the world.
  GameObject& o = scene.createObject(name, &parent);
  o.transform().setLocalPosition(localPosition);
  o.transform().setLocalEulerAngles(euler);
  auto& ps = o.addComponent<ParticleSystem>();
  if (look.count > 0) {
    ps.loop = false;
    // The cycle only has to outlast the burst at kAtOnce; the particles live on for their own
    // lifetime after it ends.
    ps.duration = 0.05f;
    ps.emissionRate = 0.0f;
    ps.bursts = {{kAtOnce, look.count}};
    // The pool holds exactly the burst. A caller that replaces the bursts afterwards must keep
    // their total within count, as flareEmitters does.
    ps.maxParticles = look.count;
  } else {
    // Room for the trail of a source as fast as a jet at full speed.
    constexpr float kFastest = 450.0f;
    ps.emissionRate = look.rate;
    ps.emissionPerUnit = look.perUnit;
    // The pool must hold everything alive at once: particles per second at the fastest speed,
    // times lifetime, plus a few spare. For kBlackSmoke that is (24 + 0.5 * 450) * 3 + 8 = 755. A
    // smaller pool would run out at high speed and leave gaps in the trail.
    ps.maxParticles = static_cast<int>((look.rate + look.perUnit * kFastest) * look.lifetime) + 8;
  }
  ps.startSize = look.size;
  ps.startSpeed = look.speed;
  ps.startLifetime = look.lifetime;
  ps.coneAngle = look.coneAngle;
  ps.coneRadius = look.coneRadius;
  ps.startColor = look.colour;
  ps.sizeOverLifetime = look.sizeRamp;
  ps.colorOverLifetime = look.colourRamp;
  ps.gravity = look.gravity;
  ps.simulationSpace = engine::Space::World;
  // Additive light can only brighten what is behind it, so dark smoke has to be alpha blended to
  // show at all.
  if (look.smoke) ps.material.shading = engine::Shading::Transparent;
  return ps;
}

// Made when the effect goes off, so it plays at the sound volume of that moment.
void playOnce(GameObject& o, const engine::AudioClipPtr& clip, float volume, float maxDistance) {
  // There is no play call: the source is left to start by itself when the effect appears.
  auto& a = o.addComponent<engine::AudioSource>();
  a.clip = clip;
  a.volume = volume * kit::soundVolume(o.engine());
  a.spatialBlend = 1.0f;
  a.minDistance = 30.0f;
  a.maxDistance = maxDistance;
}

// Both ramps end at zero alpha, so particles fade out instead of popping. Smoke also starts at
// zero, which lets the fire show first. The ramps must stay above kFire and kBlackSmoke, because
// globals in one file are initialised from top to bottom and those looks copy them.
const std::vector<glm::vec4> kFireFade{{1, 1, 1, 1}, {1, 0.55f, 0.25f, 0.8f}, {0.5f, 0.15f, 0.05f, 0}};
const std::vector<glm::vec4> kSmokeFade{{1, 1, 1, 0.0f}, {1, 1, 1, 1}, {1, 1, 1, 0.6f}, {1, 1, 1, 0}};

// Gravity points upwards here to make hot gas rise: over a 0.6 s life it lifts a flame by about
// 0.5 * 6 * 0.6 * 0.6 = 1.1 units. At 100 units a second the source emits 45 + 0.3 * 100 = 75
// particles a second.
const ParticleLook kFire{.rate = 45.0f,
                         .perUnit = 0.3f,
                         .size = 3.2f,
                         .speed = 3.0f,
                         .lifetime = 0.6f,
                         .coneAngle = 25.0f,
                         .coneRadius = 0.4f,
                         .colour = {1.0f, 0.62f, 0.22f, 0.9f},
                         .sizeRamp = {0.6f, 1.0f, 0.4f},
                         .colourRamp = kFireFade,
                         .gravity = {0, 6, 0}};
// The size ramp multiplies the start size, so a puff grows from 4 * 0.5 = 2 to 4 * 3 = 12 units
// while it thins out. It lives five times as long as the fire, so the trail reaches far behind the
// flames.
const ParticleLook kBlackSmoke{.rate = 24.0f,
                               .perUnit = 0.5f,
                               .size = 4.0f,
                               .speed = 2.0f,
                               .lifetime = 3.0f,
                               .coneAngle = 20.0f,
                               .coneRadius = 0.4f,
                               .colour = {0.12f, 0.11f, 0.10f, 0.7f},
                               .sizeRamp = {0.5f, 1.6f, 3.0f},
                               .colourRamp = kSmokeFade,
                               .gravity = {0, 4, 0},
                               .smoke = true};

// Adds the blast that bigExplosion and both wrecks have in common. It schedules no removal, so the
// caller must destroy the root, and no sooner than the 3.2 s its longest particles live.
void addBigBlast(engine::Scene& scene, GameObject& root) {
  // Fire: a slow core and a faster shell, so the ball swells instead of popping out as a ring.
  emitter(scene, root, "Fireball core",
          {.count = 18,
           .size = 14.0f,
           .speed = 5.0f,
           .lifetime = 1.0f,
           .coneAngle = 90.0f,
           .coneRadius = 3.0f,
           .colour = {1.0f, 0.78f, 0.42f, 1.0f},
           .sizeRamp = {0.5f, 1.0f, 1.2f},
           .colourRamp = kFireFade});
  // Turned half round, so the shell bursts out opposite to the core and the two together fill the
  // ball. At 16 units a second for 1.1 s it travels about 17.6 units, against 5 for the core.
  emitter(scene, root, "Fireball",
          {.count = 26,
           .size = 9.0f,
           .speed = 16.0f,
           .lifetime = 1.1f,
           .coneAngle = 90.0f,
           .coneRadius = 1.5f,
           .colour = {1.0f, 0.55f, 0.2f, 0.95f},
           .sizeRamp = {0.6f, 1.2f, 1.4f},
           .colourRamp = kFireFade},
          {}, {180.0f, 0.0f, 0.0f});
  // Thrown 60 degrees above the level; gravity then takes up to 20 * 1.3 = 26 units a second off
  // their climb, bending the paths into arcs.
  emitter(scene, root, "Sparks",
          {.count = 30,
           .size = 0.9f,
           .speed = 45.0f,
           .lifetime = 1.3f,
           .coneAngle = 90.0f,
           .coneRadius = 0.5f,
           .colour = {1.0f, 0.85f, 0.5f, 1.0f},
           .colourRamp = kFireFade,
           .gravity = {0, -20, 0}},
          {}, {-60.0f, 0.0f, 0.0f});
  // Aimed straight up and lifted further by its gravity. It fades in slowly and lives about three
  // times as long as the fire, so it takes over as the fireball dies.
  emitter(scene, root, "Smoke cloud",
          {.count = 16,
           .size = 10.0f,
           .speed = 4.0f,
           .lifetime = 3.2f,
           .coneAngle = 90.0f,
           .coneRadius = 4.0f,
           .colour = {0.16f, 0.15f, 0.14f, 0.75f},
           .sizeRamp = {0.6f, 1.6f, 2.4f},
           .colourRamp = kSmokeFade,
           .gravity = {0, 3, 0},
           .smoke = true},
          {}, {-90.0f, 0.0f, 0.0f});
  playOnce(root, explosion(), 1.0f, 2500.0f);
}

}  // namespace

// The lambda captures nothing, so the prefab depends on no looks or scene objects and can be kept
// for as long as needed.
engine::Prefab miniExplosion() {
  return engine::Prefab([](engine::Scene& scene) -> GameObject& {
    GameObject& root = scene.createObject("Mini explosion");
    emitter(scene, root, "Flash",
            {.count = 6,
             .size = 4.5f,
             .speed = 3.0f,
             .lifetime = 0.25f,
             .coneAngle = 90.0f,
             .coneRadius = 0.5f,
             .colour = {1.0f, 0.85f, 0.5f, 1.0f},
             .sizeRamp = {0.6f, 1.2f, 0.2f},
             .colourRamp = kFireFade});
    emitter(scene, root, "Sparks",
            {.count = 10,
             .size = 0.5f,
             .speed = 28.0f,
             .lifetime = 0.5f,
             .coneAngle = 80.0f,
             .coneRadius = 0.2f,
             .colour = {1.0f, 0.9f, 0.6f, 1.0f},
             .colourRamp = kFireFade,
             .gravity = {0, -15, 0}},
            {}, {180.0f, 0.0f, 0.0f});
    emitter(scene, root, "Puff",
            {.count = 4,
             .size = 2.5f,
             .speed = 2.0f,
             .lifetime = 1.0f,
             .coneAngle = 90.0f,
             .coneRadius = 0.5f,
             .colour = {0.3f, 0.28f, 0.26f, 0.6f},
             .sizeRamp = {0.6f, 1.5f, 2.0f},
             .colourRamp = kSmokeFade,
             .smoke = true},
            {}, {-90.0f, 0.0f, 0.0f});
    playOnce(root, smallExplosion(), 0.6f, 800.0f);
    // The longest particles, those of the puff, live 1 s, so the 1.5 s life leaves half a second
    // to spare. The removal is delayed, so the returned root is still valid for the caller to
    // place.
    scene.destroy(root, kMiniExplosionLife);
    return root;
  });
}

engine::Prefab bigExplosion() {
  return engine::Prefab([](engine::Scene& scene) -> GameObject& {
    GameObject& root = scene.createObject("Big explosion");
    addBigBlast(scene, root);
    // This life must stay above the 3.2 s of the smoke cloud, or the cloud would vanish while
    // still visible.
    scene.destroy(root, kBigExplosionLife);
    return root;
  });
}

engine::Prefab aircraftWreck(const CombatLooksPtr& looks, engine::MeshPtr hull, engine::Ref<GameObject> carrier,
                             float carrierSpeed) {
  // Everything is captured by value because this runs when the aircraft dies, long after the
  // builder has returned. The shared pointers keep the hull and the looks alive until then, while
  // the carrier is held as a Ref, which may have become null.
  return engine::Prefab([looks, hull, carrier, carrierSpeed](engine::Scene& scene) -> GameObject& {
    GameObject& root = scene.createObject("Aircraft wreck");
    addBigBlast(scene, root);
    GameObject& wreck = scene.createObject("Burning airframe", &root);
    wreck.addComponent<engine::MeshRenderer>(hull, looks->charred);
    auto& body = wreck.addComponent<engine::Rigidbody>();
    body.mass = 8000.0f;
    body.drag = 0.15f;
    body.angularDrag = 0.0f;
    // It keeps flying the way its carrier went, tumbling as it falls.
    const GameObject* c = carrier.get();
    // With a carrier heading along +z at 100 units a second the wreck starts at (0, -6, 100).
    // Without one, or once it is gone, the wreck just drops at 6 with a plain roll about z.
    const glm::vec3 ahead = c ? c->transform().forward() * carrierSpeed : glm::vec3(0.0f);
    body.setVelocity(ahead + glm::vec3(0, -6, 0));
    body.setAngularVelocity(c ? c->transform().forward() * 2.2f + c->transform().right() * 0.4f : glm::vec3(0, 0, 2));
    // Fire and smoke hang on the falling airframe and not on the root, so they follow it down
    // while the blast stays where the aircraft died.
    emitter(scene, wreck, "Wreck fire", kFire);
    emitter(scene, wreck, "Wreck smoke", kBlackSmoke, {0, 0, -2});
    // The airframe is a child of the root, so this one call removes the blast, the wreck and its
    // trail together.
    scene.destroy(root, kWreckLife);
    return root;
  });
}

engine::Prefab groundWreck(const CombatLooksPtr& looks, float size) {
  return engine::Prefab([looks, size](engine::Scene& scene) -> GameObject& {
    GameObject& root = scene.createObject("Ground wreck");
    addBigBlast(scene, root);
    GameObject& ruin = scene.createObject("Ruin", &root);
    // A size of 10 gives a scale of 3.5, which makes the 1.6 by 2.2 shard about 5.6 by 7.7 units.
    ruin.transform().setLocalScale(glm::vec3(size * 0.35f));
    ruin.addComponent<engine::MeshRenderer>(looks->debrisMesh, looks->charred);
    // Fire and smoke are attached to the root, beside the ruin, so the ruin's scale does not reach
    // them. The -90 degree turn points them upwards.
    emitter(scene, root, "Ruin fire", kFire, {0, 1, 0}, {-90, 0, 0});
    emitter(scene, root, "Ruin smoke", kBlackSmoke, {0, 2, 0}, {-90, 0, 0});
    scene.destroy(root, kWreckLife * 2.0f);
    return root;
  });
}

game::HitPoints& addHitPoints(engine::GameObject& object, int hitPoints, engine::Prefab deathEffect) {
  auto& hp = object.addComponent<game::HitPoints>();
  hp.hitPoints = hitPoints;
  hp.hitSounds = {bulletHit()};
  hp.deathEffect = std::move(deathEffect);
  return hp;
}

// The half turn about y makes the smoke stream towards the parent's tail. The flame is a child of
// the smoke object and so inherits both that direction and its active state.
GameObject& damageSmoke(engine::Scene& scene, GameObject& parent, const glm::vec3& localPosition) {
  ParticleSystem& smoke = emitter(scene, parent, "Damage smoke",
                                  {.rate = 20.0f,
                                   .perUnit = 0.4f,
                                   .size = 2.2f,
                                   .speed = 4.0f,
                                   .lifetime = 2.2f,
                                   .coneAngle = 12.0f,
                                   .coneRadius = 0.4f,
                                   .colour = {0.2f, 0.19f, 0.18f, 0.7f},
                                   .sizeRamp = {0.8f, 1.6f, 3.0f},
                                   .colourRamp = kSmokeFade,
                                   .gravity = {0, 2, 0},
                                   .smoke = true},
                                  localPosition, {0, 180, 0});
  // A lick of flame at the source, so the damage reads at a distance too.
  emitter(scene, smoke.gameObject(), "Damage fire",
          {.rate = 20.0f,
           .perUnit = 0.5f,
           .size = 1.4f,
           .speed = 5.0f,
           .lifetime = 0.3f,
           .coneAngle = 10.0f,
           .coneRadius = 0.3f,
           .colour = {1.0f, 0.55f, 0.2f, 0.85f},
           .sizeRamp = {1.0f, 0.4f},
           .colourRamp = kFireFade});
  // Switched off last, once the flame is attached, so that activating this one object later shows
  // smoke and flame together.
  smoke.gameObject().setActive(false);
  return smoke.gameObject();
}

// Takes the standard exhaust flame and sets its size, speed and lifetime for cruise: at 9 units a
// second for 0.25 s it reaches about 2.25 units. A missing nozzle gives a null pointer, so callers
// must check each one before use.
CruiseFlames addCruiseFlames(engine::Scene& scene, const AircraftParts& parts) {
  const auto cruise = [&scene](GameObject* exhaust) -> ParticleSystem* {
    if (!exhaust) return nullptr;
    ParticleSystem& flame = addExhaustFlame(scene, *exhaust);
    flame.startSize = 0.55f;
    flame.startSpeed = 9.0f;
    flame.startLifetime = 0.25f;
    return &flame;
  };
  return {cruise(parts.exhaust), cruise(parts.exhaust2)};
}

FlareEmitters flareEmitters(engine::Scene& scene, GameObject& aircraft, const glm::vec3& localPosition) {
  // Thrown out below and behind the tail, falling away in bright arcs.
  auto flares = [&](const std::string& name, float spread) -> ParticleSystem& {
    // The count of 20 selects the one-shot setup and sizes the pool for all five bursts of four.
    // Pitching by 150 degrees turns the emitter's +z to point back and half as steeply down, and
    // the yaw leans it to one side.
    ParticleSystem& ps = emitter(scene, aircraft, name,
                                 {.count = 20,
                                  .size = 2.4f,
                                  .speed = 28.0f,
                                  .lifetime = 2.2f,
                                  .coneAngle = 35.0f,
                                  .coneRadius = 0.3f,
                                  .colour = {1.0f, 0.95f, 0.75f, 1.0f},
                                  .sizeRamp = {1.0f, 0.8f, 0.4f},
                                  .colourRamp = {{1, 1, 1, 1}, {1, 0.8f, 0.5f, 0.8f}, {1, 0.5f, 0.2f, 0}},
                                  .gravity = {0, -9.0f, 0}},
                                 localPosition, {150.0f, spread, 0.0f});
    // A run of five bursts, only when fired.
    ps.playOnAwake = false;
    // Must outlast the last burst at 0.6 s. The 0.05 s set by emitter would end the cycle before
    // the second burst at 0.15 s.
    ps.duration = 0.8f;
    ps.bursts = {{kAtOnce, 4}, {0.15f, 4}, {0.3f, 4}, {0.45f, 4}, {0.6f, 4}};
    return ps;
  };
  FlareEmitters e;
  // Both emitters run the same five bursts and differ only in the side they lean to.
  e.burst = &flares("Flares", -25.0f);
  e.trail = &flares("Flares2", 25.0f);
  return e;
}

}  // namespace content
