// Explosions and wrecks: they play, clear themselves away, and a wreck keeps
// its carrier's motion as it falls.
#include "content/combat/effects.h"

#include <gtest/gtest.h>

#include "content/aircraft/aircraft_builder.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

int liveParticles(GameObject& root) {
  int n = 0;
  for (auto* ps : root.getComponentsInChildren<engine::ParticleSystem>(true))
    n += static_cast<int>(ps->particles().size());
  return n;
}

// The subsystems go in before the empty scene is loaded. The looks are shared by the wrecks a test
// builds, and as a member of this class they are let go before the base fixture is torn down.
class CombatEffects : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    eng().addSubsystem<engine::Physics>();
    eng().addSubsystem<engine::RenderSystem>(false);  // particles simulate there, with or without GL
    load("fx", [](engine::Scene&) {});
    looks = content::makeCombatLooks();
  }
  content::CombatLooksPtr looks;
};

TEST_F(CombatEffects, BurstsPlayWhereTheyAreSpawnedAndClearThemselvesAway) {
  struct Case {
    const char* name;
    engine::Prefab prefab;
    float life;
  };
  // Each case carries the time by which it must be gone; the ground wreck is allowed twice the
  // wreck life.
  const Case cases[] = {{"mini", content::miniExplosion(), content::kMiniExplosionLife},
                        {"big", content::bigExplosion(), content::kBigExplosionLife},
                        {"ground wreck", content::groundWreck(looks, 10.0f), content::kWreckLife * 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Far from the origin on purpose: that is about 320 away, so a particle left at the origin
    // breaks the limit of 60 below.
    const glm::vec3 at{100, 50, -300};
    // The handle turns false once its object is destroyed, which is how the end of the effect is
    // seen; a raw pointer would dangle.
    const engine::Ref<GameObject> fx(c.prefab.instantiate(scene(), at, glm::quat(1, 0, 0, 0)));
    ASSERT_TRUE(fx);
    step(2);
    ASSERT_GT(liveParticles(*fx), 0);
    // World-space particles start at the spawn point, not at the origin the object was built at.
    for (auto* ps : fx->getComponentsInChildren<engine::ParticleSystem>(true))
      for (const auto& p : ps->particles()) ASSERT_LT(glm::distance(p.position, at), 60.0f);
    // The two steps already run and the extra 0.1 s carry it past its life, so the check does not
    // hang on the exact last frame.
    run(c.life + 0.1);
    EXPECT_FALSE(fx);
  }
}

TEST_F(CombatEffects, AWreckFallsOnAlongItsCarriersPathAndIsGoneInTime) {
  GameObject& carrier = scene().createObject("carrier");
  // The carrier never moves in this test, so the wreck's drift can come only from the heading
  // given here and the speed of 70 handed to aircraftWreck.
  carrier.transform().setPosition({0, 500, 0});
  carrier.transform().setEulerAngles({0, 90, 0});  // heading east, +x
  GameObject& airframe = scene().createObject("airframe");
  // The mesh hangs on an offset child and the airframe itself has none, so the baked hull has
  // triangles only if the children are gathered too.
  GameObject& part = scene().createObject("part", &airframe);
  part.transform().setLocalPosition({0, 0, 2});
  engine::MeshBuilder mb;
  mb.box({2, 1, 6});
  part.addComponent<engine::MeshRenderer>(mb.build("part"), looks->charred);

  const engine::Prefab wreck = content::aircraftWreck(looks, content::bakedMesh(airframe, "airframe"), carrier, 70.0f);
  const engine::Ref<GameObject> fx(wreck.instantiate(scene(), {0, 500, 0}, carrier.transform().rotation()));
  ASSERT_TRUE(fx);
  engine::Transform* found = fx->transform().find("Burning airframe");
  ASSERT_NE(found, nullptr);
  GameObject* hull = &found->gameObject();
  ASSERT_NE(hull->getComponent<engine::MeshRenderer>(), nullptr);
  EXPECT_GT(hull->getComponent<engine::MeshRenderer>()->mesh->triangleCount(), 0) << "the airframe's shape, charred";

  run(2.0);
  const glm::vec3 p = hull->transform().position();
  // At 70 a second, 2 s would cover 140 with no slowing; asking for 100 leaves room for drag.
  EXPECT_GT(p.x, 100.0f) << "carried on east by its carrier's speed";
  EXPECT_LT(p.y, 490.0f) << "falling";
  // Counted on top of the 2 s already flown, so the wreck is past its life by then. The hull
  // pointer must not be used after this.
  run(content::kWreckLife);
  EXPECT_FALSE(fx);
}

TEST_F(CombatEffects, AWreckWhoseCarrierIsGoneStillFalls) {
  GameObject& airframe = scene().createObject("airframe");
  engine::Ref<GameObject> carrier(&scene().createObject("carrier"));
  const engine::Prefab wreck = content::aircraftWreck(looks, content::bakedMesh(airframe, "airframe"), carrier, 70.0f);
  // Destroyed between making the prefab and spawning it, the order in which a wreck could meet a
  // carrier that no longer exists. The step lets the destruction take effect before the handle is
  // checked.
  scene().destroy(*carrier);
  step();
  ASSERT_FALSE(carrier);
  const engine::Ref<GameObject> fx(wreck.instantiate(scene(), {0, 300, 0}, glm::quat(1, 0, 0, 0)));
  run(1.0);
  ASSERT_TRUE(fx);
  // With no carrier to give it speed, only the fall is asked for: more than 1 below its start at
  // 300 after one second.
  EXPECT_LT(fx->transform().find("Burning airframe")->position().y, 299.0f);
}

TEST_F(CombatEffects, DamageSmokeWaitsHiddenAndFlaresWaitToBeFired) {
  GameObject& jet = scene().createObject("jet");
  GameObject& smoke = content::damageSmoke(scene(), jet, {0, 0, -5});
  const content::FlareEmitters flares = content::flareEmitters(scene(), jet, {0, -1, -5});
  // Ten frames give the smoke and flares the chance to start by themselves, which they must not
  // do.
  step(10);
  EXPECT_FALSE(smoke.activeSelf());
  ASSERT_TRUE(flares.burst && flares.trail);
  EXPECT_FALSE(flares.burst->isPlaying());
  EXPECT_FALSE(flares.trail->isPlaying());
  flares.burst->play();
  run(0.7);
  // An exact count, so it holds only if the last burst is out by 0.7 s and no particle of the
  // first has died yet. The trail is not played and adds nothing.
  EXPECT_EQ(flares.burst->particles().size(), 20u) << "the whole run of five bursts";
}

}  // namespace
