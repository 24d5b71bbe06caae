// The spawner keeps a number of "Enemy" objects alive, one per period of frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/missions/spawner.h"
#include "support/engine_fixture.h"
#include "support/warn_capture.h"

namespace {

using engine::GameObject;
using game::Spawner;

// Each test builds a spawner with its own period and count, steps whole frames and counts the
// objects tagged "Enemy". Time in seconds plays no part in the expectations, only the number of
// frames.
class SpawnerTest : public testing_support::EngineFixture {
 protected:
  void build(int timeSpawnMax, float enemyCount, bool withTemplate = true) {
    load("s" + std::to_string(++scenes_), [&](engine::Scene& s) {
      GameObject& o = s.createObject("spawner");
      o.transform().setPosition({100, 0, -50});
      marker = &o.addComponent<engine::MeshRenderer>();
      spawner = &o.addComponent<Spawner>();
      spawner->timeSpawnMax = timeSpawnMax;
      spawner->enemyCount = enemyCount;
      spawner->radiun = 30;
      if (withTemplate)
        spawner->Objectman = engine::Prefab([](engine::Scene& sc) -> GameObject& {
          // The tag is what enemies() counts by. The even scale of 2 makes a change along x alone
          // stand out.
          GameObject& tank = sc.createObject("tank");
          tank.setTag("Enemy");
          tank.transform().setLocalScale({2, 2, 2});
          return tank;
        });
    });
  }
  int enemies() { return static_cast<int>(scene().findAllWithTag("Enemy").size()); }

  Spawner* spawner = nullptr;
  engine::MeshRenderer* marker = nullptr;
  int scenes_ = 0;
};

TEST_F(SpawnerTest, SpawnsOncePerPeriodOfFramesUpToTheCount) {
  struct Case {
    int timeSpawnMax;
    int period;
  };
  // Zero and negative periods both fall back to 10 frames, while 4 is used as given.
  for (const Case c : {Case{0, 10}, Case{-3, 10}, Case{4, 4}}) {
    build(c.timeSpawnMax, 3.0f);
    step(c.period - 1);
    EXPECT_EQ(enemies(), 0) << c.timeSpawnMax;
    step();
    EXPECT_EQ(enemies(), 1) << c.timeSpawnMax;
    // Five more periods would allow five more spawns, but the count stops them at 3.
    step(c.period * 5);
    EXPECT_EQ(enemies(), 3) << "never more than the count " << c.timeSpawnMax;
  }
}

TEST_F(SpawnerTest, ALostEnemyIsReplaced) {
  build(0, 2.0f);
  // Two periods of 10 frames fill the count of 2. After the loss one further period must be enough
  // to fill it again.
  step(20);
  ASSERT_EQ(enemies(), 2);
  scene().destroy(*scene().findWithTag("Enemy"));
  step(10);
  EXPECT_EQ(enemies(), 2);
}

TEST_F(SpawnerTest, SpawnsDropAboveTheSquareStretchedAlongX) {
  // A period of one frame gives up to 40 tanks in 40 steps, so the random ranges are tested on
  // many samples.
  build(1, 40.0f);
  EXPECT_TRUE(marker->enabled());
  step(40);
  EXPECT_FALSE(marker->enabled()) << "the spawner's own marker is hidden";
  for (GameObject* tank : scene().findAllWithTag("Enemy")) {
    const glm::vec3 p = tank->transform().position();
    // The spawner stands at x 100, z -50 with a radiun of 30, which gives 70 to 130 and -80 to
    // -20, upper ends excluded.
    EXPECT_GE(p.x, 70.0f);
    EXPECT_LT(p.x, 130.0f);
    EXPECT_EQ(p.y, 20.0f);
    EXPECT_GE(p.z, -80.0f);
    EXPECT_LT(p.z, -20.0f);
    const glm::vec3 s = tank->transform().localScale();
    // The x scale is replaced by a whole number from 5 to 19, while y and z keep the template's 2.
    EXPECT_GE(s.x, 5.0f);
    EXPECT_LE(s.x, 19.0f);
    EXPECT_EQ(s.x, std::floor(s.x));
    EXPECT_EQ(s.y, 2.0f);
    EXPECT_EQ(s.z, 2.0f);
  }
}

TEST_F(SpawnerTest, WithoutATemplateNothingSpawnsAndOneLineIsLogged) {
  testing_support::WarnCapture warns;
  build(0, 3.0f, /*withTemplate=*/false);
  // Fifty frames are five periods of 10, so the log line must not come once per period.
  step(50);
  EXPECT_EQ(enemies(), 0);
  EXPECT_EQ(warns.lines().size(), 1u);
}

}  // namespace
