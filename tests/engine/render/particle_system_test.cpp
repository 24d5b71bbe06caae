#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_system.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

// Runs a function in lateUpdate, where game code edits particles.
class LateHook : public Component {
 public:
  std::function<void()> fn;

 protected:
  void lateUpdate() override {
    if (fn) fn();
  }
};

class ParticleSystemTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override { eng().addSubsystem<RenderSystem>(false); }
  ParticleSystem& make(const std::function<void(ParticleSystem&)>& setup) {
    ParticleSystem* ps = nullptr;
    load("ps" + std::to_string(++scenes), [&](Scene& s) {
      emitter = &s.createObject("emitter");
      ps = &emitter->addComponent<ParticleSystem>();
      setup(*ps);
    });
    return *ps;
  }
  // A world-space system drawn as ribbons, emitting only when told, its particles long-lived.
  ParticleSystem& ribbons(float startSize) {
    return make([startSize](ParticleSystem& p) {
      p.emissionRate = 0;
      p.startSize = startSize;
      p.startLifetime = 10;
      p.coneRadius = 0;
      p.simulationSpace = Space::World;
      p.shape = ParticleShape::Ribbon;
    });
  }
  GameObject* emitter = nullptr;
  int scenes = 0;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateWithBurstsUpToTheCap) {
  ParticleSystem& ps = make([](ParticleSystem& p) {
    p.emissionRate = 10;
    p.startLifetime = 100;
    p.bursts = {{0.0f, 5}, {0.5f, 3}};
  });
  EXPECT_TRUE(ps.isPlaying());  // plays on awake, with the burst at 0
  EXPECT_EQ(ps.particles().size(), 5u);
  run(1.0);
  EXPECT_EQ(ps.particles().size(), 5u + 3u + 10u);
  ps.maxParticles = 20;
  run(2.0);
  EXPECT_EQ(ps.particles().size(), 20u);
}

TEST_F(ParticleSystemTest, ParticlesAgeAndAOneShotSystemEndsWhenTheyAreGone) {
  ParticleSystem& ps = make([](ParticleSystem& p) {
    p.loop = false;
    p.duration = 0.5f;
    p.emissionRate = 20;
    p.startLifetime = 0.3f;
  });
  run(0.5);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());  // until the last particle is gone
  ASSERT_FALSE(ps.particles().empty());
  for (const Particle& p : ps.particles()) EXPECT_LE(p.remaining, 0.3f);
  run(0.4);
  EXPECT_TRUE(ps.particles().empty());
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, PauseFreezesStopLetsTheLiveOnesFinish) {
  ParticleSystem& ps = make([](ParticleSystem& p) {
    p.emissionRate = 50;
    p.startLifetime = 1.0f;
  });
  run(0.2);
  ps.pause();
  const std::vector<Particle> frozen = ps.particles();
  run(0.5);
  EXPECT_FALSE(ps.isPlaying());
  ASSERT_EQ(ps.particles().size(), frozen.size());
  EXPECT_EQ(ps.particles()[0].position, frozen[0].position);
  ps.play();
  step();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_GT(ps.particles().size(), frozen.size());

  ps.stop();
  const std::size_t left = ps.particles().size();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  step();
  EXPECT_EQ(ps.particles().size(), left);  // no new ones, the old ones still fly
  run(1.1);
  EXPECT_TRUE(ps.particles().empty());
  ps.play();
  step();
  ps.stop(true);
  EXPECT_TRUE(ps.particles().empty());
}

TEST_F(ParticleSystemTest, GameCodeSetsVelocitiesThatTheNextFrameUses) {
  ParticleSystem& ps = make([](ParticleSystem& p) {
    p.emissionRate = 30;
    p.startLifetime = 10;
  });
  auto& hook = emitter->addComponent<LateHook>();
  hook.fn = [&] {
    ps.startSize = 3.0f;
    for (Particle& p : ps.particles()) p.velocity = {0, 0, -12};
  };
  run(0.2);
  const std::vector<Particle> before = ps.particles();
  step();
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(ps.particles()[i].position.z - before[i].position.z, -12 * kDt, 1e-4f);
    EXPECT_EQ(ps.particles()[i].velocity, glm::vec3(0, 0, -12));
  }
  EXPECT_EQ(ps.particles().back().size, 3.0f);  // born after the size change
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterWorldOnesStayBehind) {
  for (Space space : {Space::Self, Space::World}) {
    ParticleSystem& ps = make([&](ParticleSystem& p) {
      p.simulationSpace = space;
      p.emissionRate = 0;
      p.bursts = {{0.0f, 1}};
      p.startSpeed = 10;
      p.coneAngle = 0;
      p.coneRadius = 0;
      p.startLifetime = 10;
    });
    emitter->transform().setPosition({100, 0, 0});
    emitter->transform().setEulerAngles({0, 90, 0});  // +z now points along world +x
    ps.emit(1);
    step();
    ASSERT_EQ(ps.particles().size(), 2u);
    const Particle& late = ps.particles()[1];
    if (space == Space::World) {
      EXPECT_NEAR(late.velocity.x, 10, 1e-4f);  // fired along the emitter's turned axis
      EXPECT_NEAR(late.position.x, 100 + 10 * kDt, 1e-3f);
      // Emitted before the move: left behind at the origin, flying along z.
      EXPECT_NEAR(ps.particles()[0].position.x, 0, 1e-4f);
      EXPECT_NEAR(ps.particles()[0].position.z, 10 * kDt, 1e-4f);
    } else {
      EXPECT_NEAR(late.velocity.z, 10, 1e-4f);
      EXPECT_NEAR(ps.bounds().center().x, 100 + 10 * kDt, 1e-3f);  // drawn where the emitter is
    }
  }
}

// A fast world-space emitter leaves an even trail along the way it came, not
// one clump a frame; a jump (a respawn) leaves nothing along it, and neither
// does a local-space emitter.
TEST_F(ParticleSystemTest, EmissionOverDistanceSpreadsAlongTheWayAndSkipsJumps) {
  for (Space space : {Space::World, Space::Self}) {
    ParticleSystem& ps = make([&](ParticleSystem& p) {
      p.simulationSpace = space;
      p.emissionRate = 0;
      p.emissionPerUnit = 0.5f;
      p.startSpeed = 0;
      p.coneRadius = 0;
      p.startLifetime = 100;
    });
    step();
    for (int frame = 1; frame <= 5; ++frame) {
      emitter->transform().setPosition({40.0f * static_cast<float>(frame), 0, 0});
      step();
    }
    if (space == Space::Self) {
      EXPECT_TRUE(ps.particles().empty());
      continue;
    }
    std::vector<float> xs;
    for (const Particle& p : ps.particles()) xs.push_back(p.position.x);
    ASSERT_EQ(xs.size(), 100u);  // 200 units at one every 2
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 2.0f, 1e-3f) << i;
    EXPECT_NEAR(xs.back(), 200.0f, 1e-3f);
    emitter->transform().setPosition({5000, 0, 0});
    step();
    EXPECT_EQ(ps.particles().size(), 100u) << "nothing strewn along the jump";
    emitter->transform().setPosition({5010, 0, 0});
    step();
    EXPECT_EQ(ps.particles().size(), 105u) << "the trail goes on from where it landed";
  }
}

TEST_F(ParticleSystemTest, NothingMovesWhileTimeStands) {
  ParticleSystem& ps = make([](ParticleSystem& p) { p.emissionRate = 40; });
  run(0.2);
  const auto before = ps.particles();
  eng().setTimeScale(0);
  step(10);
  EXPECT_EQ(ps.particles().size(), before.size());
  EXPECT_EQ(ps.particles()[0].position, before[0].position);
}

TEST_F(ParticleSystemTest, WaitsForPlayWithoutPlayOnAwakeAndIgnoresSilliness) {
  ParticleSystem& ps = make([](ParticleSystem& p) {
    p.playOnAwake = false;
    p.emissionRate = -5;
    p.maxParticles = -1;
    p.duration = 0;
  });
  EXPECT_FALSE(ps.isPlaying());
  step(5);
  EXPECT_TRUE(ps.particles().empty());
  ps.play();
  step(5);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_TRUE(ps.particles().empty());

  // Values that are not numbers: no emission from the rate, and burst
  // particles that still die.
  ps.stop(true);
  ps.maxParticles = 100;
  ps.duration = 5;
  ps.emissionRate = std::nanf("");
  ps.startLifetime = std::nanf("");
  ps.bursts = {{0.0f, 3}};
  ps.play();
  EXPECT_EQ(ps.particles().size(), 3u);
  step(5);
  EXPECT_TRUE(ps.particles().empty());
}

TEST_F(ParticleSystemTest, DrawsOneCameraFacingQuadPerParticleScaledByItsRamps) {
  ParticleSystem& ps = make([](ParticleSystem& p) {
    p.emissionRate = 0;
    p.startSize = 2;
    p.sizeOverLifetime = {1.0f, 3.0f};
    p.colorOverLifetime = {{1, 1, 1, 1}, {1, 0, 0, 0}};
  });
  ps.emit(3);
  ps.particles()[0].remaining = ps.particles()[0].lifetime * 0.5f;  // half way: size x2
  RenderQueue q;
  ViewInfo view;  // looking along +z: quads span x and y
  ps.collect(q, view);
  ASSERT_EQ(q.items().size(), 1u);
  EXPECT_EQ(q.indices().size(), 3u * 6u);
  const auto& v = q.vertices();
  EXPECT_NEAR(v[2].pos.x - v[0].pos.x, 4.0f, 1e-4f);
  EXPECT_NEAR(v[2].pos.y - v[0].pos.y, 4.0f, 1e-4f);
  EXPECT_NEAR(v[0].color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(v[6].pos.x - v[4].pos.x, 2.0f, 1e-4f);  // newborn
  EXPECT_EQ(q.items()[0].material->shading, Shading::Additive);
}

TEST_F(ParticleSystemTest, LargeSoftSpotsAreOctagonsRoundTheirDiscSmallOnesQuads) {
  ViewInfo view;  // at the origin looking along +z, 1280 x 720 with a 60 degree field
  view.width = 1280;
  view.height = 720;
  view.projection = glm::perspective(glm::radians(60.0f), 1280.0f / 720.0f, 0.3f, 5000.0f);
  const struct {
    float distance;
    std::size_t indices;
  } cases[] = {{10.0f, 18u}, {2000.0f, 6u}, {-10.0f, 6u}};  // 125 pixels across its radius, under one, behind
  for (const auto& c : cases) {
    ParticleSystem& ps = make([](ParticleSystem& p) {
      p.emissionRate = 0;
      p.startSize = 4;
    });
    ps.emit(1);
    ps.particles()[0].position = {1, 2, c.distance};
    RenderQueue q;
    ps.collect(q, view);
    ASSERT_EQ(q.indices().size(), c.indices) << c.distance;
    // Each corner's uv is where it lies on the spot: the disc of radius 1 in
    // uv * 2 - 1 is the spot's round, and every corner lies on or outside it.
    float area = 0.0f;
    for (std::size_t i = 0; i < q.indices().size(); i += 3) {
      const glm::vec3 a = q.vertices()[q.indices()[i]].pos, b = q.vertices()[q.indices()[i + 1]].pos,
                      d = q.vertices()[q.indices()[i + 2]].pos;
      area += 0.5f * std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y));
    }
    for (const Vertex& v : q.vertices()) {
      const glm::vec2 spot = v.uv * 2.0f - 1.0f;
      EXPECT_NEAR(v.pos.x, 1.0f + spot.x * 2.0f, 1e-4f) << c.distance;
      EXPECT_NEAR(v.pos.y, 2.0f + spot.y * 2.0f, 1e-4f) << c.distance;
      EXPECT_GE(glm::length(spot), 1.0f - 1e-4f) << c.distance;
    }
    // An octagon round a disc of radius 2 has 8 tan(22.5) * 4; the quad 16.
    EXPECT_NEAR(area, c.indices == 18u ? 8.0f * 0.41421356f * 4.0f : 16.0f, 1e-3f) << c.distance;
  }
}

// The area of the queue's triangles as seen along the view (the plane of its right and up).
float seenArea(const RenderQueue& q, const ViewInfo& view) {
  float area = 0.0f;
  for (std::size_t i = 0; i < q.indices().size(); i += 3) {
    const auto at = [&](std::size_t k) {
      const glm::vec3 p = q.vertices()[q.indices()[i + k]].pos;
      return glm::vec2(glm::dot(p, view.right), glm::dot(p, view.up));
    };
    const glm::vec2 a = at(0), b = at(1), c = at(2);
    area += 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  }
  return area;
}

TEST_F(ParticleSystemTest, AFlameCoversTheStreamOnceFromAnySide) {
  // A stream of 30 spots 1 unit across, 0.2 apart along +z from the emitter.
  const auto stream = [&] {
    ParticleSystem& ps = make([](ParticleSystem& p) {
      p.emissionRate = 0;
      p.startSize = 1;
      p.coneRadius = 0;
      p.shape = ParticleShape::Flame;
      p.colorOverLifetime = {{1, 1, 1, 1}, {1, 0.5f, 0.2f, 0}};
    });
    ps.emit(30);
    for (int i = 0; i < 30; ++i) {
      Particle& p = ps.particles()[static_cast<std::size_t>(i)];
      p.position = {0, 0, 0.2f * static_cast<float>(29 - i)};  // the oldest first, the farthest
      p.remaining = p.lifetime * static_cast<float>(i + 1) / 30.0f;
    }
    return &ps;
  };
  const float spotsArea = 30.0f * 3.14159265f * 0.25f;
  const struct {
    const char* name;
    ViewInfo view;
  } views[] = {
      {"side", {.position = {-20, 0, 3}, .forward = {1, 0, 0}, .right = {0, 0, -1}}},
      {"oblique",
       {.position = {-10, 0, -10},
        .forward = glm::normalize(glm::vec3(1, 0, 1)),
        .right = glm::normalize(glm::vec3(1, 0, -1))}},
      {"end-on", {.position = {0, 0, 20}, .forward = {0, 0, -1}, .right = {-1, 0, 0}}},
  };
  for (const auto& [name, view] : views) {
    ParticleSystem& ps = *stream();
    step();  // the frame's flicker
    RenderQueue q;
    ps.collect(q, view);
    ASSERT_EQ(q.items().size(), 1u) << name;
    const Bounds spots = ps.bounds();
    glm::vec3 brightest(0.0f);
    for (const Vertex& x : q.vertices()) {
      ASSERT_TRUE(std::isfinite(x.pos.x) && std::isfinite(x.pos.y) && std::isfinite(x.pos.z)) << name;
      // Never beyond what the spots would have covered, with its flicker.
      EXPECT_TRUE(glm::all(glm::greaterThanEqual(x.pos, spots.min - 0.6f)) &&
                  glm::all(glm::lessThanEqual(x.pos, spots.max + 0.6f)))
          << name;
      brightest = glm::max(brightest, glm::vec3(x.color) * x.color.a);
    }
    const float area = seenArea(q, view);
    EXPECT_GT(area, 0.5f) << name;
    EXPECT_LT(area, spotsArea / 3.0f) << name << ": blends each pixel once or twice, not under every spot";
    // Where many spots overlap the flame is as bright: white hot and more.
    EXPECT_GT(brightest.g, 1.0f) << name;
  }
}

TEST_F(ParticleSystemTest, AFlameWithNowhereToGoIsAGlowAtItsEmitter) {
  // Idling: every particle where it was born, on a disc round the emitter
  // (none of them away from it, or straying as far as 0.3 across it).
  for (const float spread : {0.0f, 0.3f}) {
    ParticleSystem& ps = make([spread](ParticleSystem& p) {
      p.emissionRate = 0;
      p.startSpeed = 0;
      p.coneRadius = spread;
      p.shape = ParticleShape::Flame;
    });
    ps.emit(20);
    step();
    ViewInfo view;
    view.position = {0, 0, -10};
    RenderQueue q;
    ps.collect(q, view);
    for (const Vertex& x : q.vertices()) {
      ASSERT_TRUE(std::isfinite(x.pos.x) && std::isfinite(x.pos.y) && std::isfinite(x.pos.z) && std::isfinite(x.color.r));
      EXPECT_LE(glm::length(glm::vec2(x.pos)), (0.5f + spread) / std::cos(glm::radians(22.5f)) + 1e-4f) << spread;
    }
    // A round glow facing the camera, the octagon round a spot's disc at least, not a sliver off to a side.
    EXPECT_GE(seenArea(q, view), 8.0f * 0.41421356f * 0.25f - 1e-3f) << spread;
  }
}

// Distance from a point to the polyline through `line`.
float toLine(const glm::vec3& x, const std::vector<glm::vec3>& line) {
  float nearest = glm::length(x - line[0]);
  for (std::size_t i = 1; i < line.size(); ++i) {
    const glm::vec3 a = line[i - 1], ab = line[i] - a;
    const float t = glm::clamp(glm::dot(x - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    nearest = std::min(nearest, glm::length(x - (a + ab * t)));
  }
  return nearest;
}

TEST_F(ParticleSystemTest, RibbonsFollowEachTrailOnceFromAnySide) {
  // Two trails of 30 spots 1 unit across, 0.2 apart, their particles
  // interleaved as a shared system's are: one straight along +z, one bent
  // round a corner (along +z, then +x).
  std::vector<glm::vec3> straight, bent;
  for (int i = 0; i < 30; ++i) {
    const float s = 0.2f * static_cast<float>(i);
    straight.push_back({-4, 0, s});
    bent.push_back(i < 15 ? glm::vec3(4, 0, s) : glm::vec3(4 + s - 2.8f, 0, 2.8f));
  }
  const float half = 0.5f;
  const struct {
    const char* name;
    ViewInfo view;
  } views[] = {
      {"above", {.position = {0, 40, 3}, .forward = {0, -1, 0}, .right = {1, 0, 0}, .up = {0, 0, 1}}},
      {"oblique",
       {.position = {-15, 4, -15},
        .forward = glm::normalize(glm::vec3(1, 0, 1)),
        .right = glm::normalize(glm::vec3(1, 0, -1))}},
      {"along the straight one", {.position = {-4, 0, 20}, .forward = {0, 0, -1}, .right = {-1, 0, 0}}},
  };
  for (const auto& [name, view] : views) {
    ParticleSystem& ps = ribbons(1);
    const std::uint32_t trails[2] = {ps.newTrail(), ps.newTrail()};
    ps.emit(60);
    for (int i = 0; i < 60; ++i) {
      Particle& p = ps.particles()[static_cast<std::size_t>(i)];
      p.trail = trails[i % 2];
      p.position = (i % 2 ? bent : straight)[static_cast<std::size_t>(i / 2)];
    }
    RenderQueue q;
    ps.collect(q, view);
    ASSERT_EQ(q.items().size(), 1u) << name;
    // Every triangle lies along one trail, within a spot's reach of it: none spans the two.
    for (std::size_t i = 0; i < q.indices().size(); i += 3) {
      int onStraight = 0, onBent = 0;
      for (int k = 0; k < 3; ++k) {
        const glm::vec3 x = q.vertices()[q.indices()[i + k]].pos;
        ASSERT_TRUE(std::isfinite(x.x) && std::isfinite(x.y) && std::isfinite(x.z)) << name;
        // (the round ends' corners stand out a little: an octagon round the spot)
        onStraight += toLine(x, straight) <= half * 1.0824f + 1e-3f;
        onBent += toLine(x, bent) <= half * 1.0824f + 1e-3f;
      }
      EXPECT_TRUE(onStraight == 3 || onBent == 3) << name << ": triangle " << i / 3;
    }
    if (view.forward.y == -1.0f) {
      // Seen from above each trail covers its spots' union, a strip 5.8 long
      // with round ends, not the sum of the sixty spots' areas (47).
      const float strip = 5.8f * 2.0f * half + 8.0f * 0.41421356f * half * half;
      EXPECT_NEAR(seenArea(q, view), 2.0f * strip, 0.5f) << name;
    }
  }
}

// A trail running past the camera, through where it stands: the strip stops
// short of the camera (a spot's radius in front of it) and fades in
// from there, instead of sweeping across the view and being cut off hard by
// the near plane.
TEST_F(ParticleSystemTest, ARibbonFadesOutShortOfTheCamera) {
  ParticleSystem& ps = ribbons(2);
  ps.emit(12);
  for (int i = 0; i < 12; ++i) ps.particles()[static_cast<std::size_t>(i)].position = {0.3f, 0, 7.0f * (i - 3)};
  ViewInfo view;  // at the origin, looking down the trail along +z
  RenderQueue q;
  ps.collect(q, view);
  ASSERT_FALSE(q.vertices().empty());
  float nearest = 1e9f;
  for (const Vertex& v : q.vertices()) {
    nearest = std::min(nearest, v.pos.z);
    if (v.pos.z < 1.0f + 1e-3f) {
      EXPECT_NEAR(v.color.a, 0.0f, 1e-6f) << "faded out where it stops";
    }
  }
  EXPECT_NEAR(nearest, 1.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, ARibbonOfOnePointIsARoundSpot) {
  ParticleSystem& ps = ribbons(2);
  ps.emit(1);
  ViewInfo view;
  view.position = {0, 0, -10};
  RenderQueue q;
  ps.collect(q, view);
  EXPECT_NEAR(seenArea(q, view), 8.0f * 0.41421356f, 1e-3f) << "the octagon round a disc of radius 1";
}

TEST(RampTest, BlendsEvenlySpacedKeys) {
  const std::vector<float> keys = {0.0f, 1.0f, 5.0f};
  struct Case {
    float t, expected;
  } cases[] = {{0, 0}, {0.25f, 0.5f}, {0.5f, 1}, {0.75f, 3}, {1, 5}, {-1, 0}, {2, 5}};
  for (const Case& c : cases) EXPECT_NEAR(rampAt(keys, c.t), c.expected, 1e-5f) << c.t;
  EXPECT_EQ(rampAt(std::vector<float>{}, 0.3f), 1.0f);
  EXPECT_EQ(rampAt(std::vector<float>{7.0f}, 0.3f), 7.0f);
}

}  // namespace
