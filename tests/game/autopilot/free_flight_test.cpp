// Free flight: the autopilot rolls away from an enemy missile closing in,
// and only from that.
#include "game/autopilot/free_flight.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "game/aircraft/jet_controller.h"
#include "game/autopilot/autopilot.h"
#include "kit/projectile.h"
#include "kit/tilt_calibrator.h"
#include "kit/touch_dispatcher.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

class FreeFlightTest : public testing_support::EngineFixture {
 protected:
  FreeFlightTest() {
    eng().addSubsystem<kit::TouchDispatcher>();
    eng().addSubsystem<kit::TiltCalibrator>(eng());
    std::vector<std::unique_ptr<game::autopilot::PilotBehaviour>> list;
    list.push_back(std::make_unique<game::autopilot::FreeFlight>());
    pilot = std::make_unique<game::autopilot::Autopilot>(eng(), std::move(list));
    eng().setInputSource(pilot.get());
  }
  // Landed is static and outlives the engine, so it is put back here; otherwise a jet that set it
  // would affect whichever test runs next in the process.
  ~FreeFlightTest() override {
    eng().setInputSource(nullptr);
    game::JetController::Landed = false;
  }

  // A jet cruising high over nothing, and a missile `from` it flying along `velocity`.
  void build(glm::vec3 from, glm::vec3 velocity, bool ours) {
    // The counter gives every build its own scene name, since one test builds several skies. The
    // arguments are captured by value, so the builder doesn't depend on this call's stack.
    load("sky " + std::to_string(++builds), [=, this](engine::Scene& s) {
      jet = &s.createObject("Jet");
      jet->setTag("Player");
      jet->transform().setPosition({0, 800, 0});
      auto& jc = jet->addComponent<game::JetController>();
      jc.AirStart = true;
      jc.sp = 600;
      GameObject& missile = s.createObject("Missile");
      missile.setTag("missile");
      // `from` is an offset from the jet: {0, 0, -300} puts the missile at {0, 800, -300}, level
      // with the jet and behind it.
      missile.transform().setPosition(jet->transform().position() + from);
      auto& p = missile.addComponent<kit::Projectile>();
      p.velocity = velocity;
      // The shooter is all that tells the jet's own missile from an enemy's here; the tag is the
      // same for both.
      if (ours) p.shooter = *jet;
    });
  }

  std::unique_ptr<game::autopilot::Autopilot> pilot;
  GameObject* jet = nullptr;
  int builds = 0;
};

TEST_F(FreeFlightTest, RollsOnlyWhileAnEnemyMissileCloses) {
  struct Case {
    const char* what;
    glm::vec3 from, velocity;
    bool ours, rolls;
  };
  // The first row is the one that must roll. Each later row changes a single thing in it, the
  // shooter, the direction or the distance, so a failing row names the condition that was missed.
  const Case cases[] = {
      {"an enemy missile closing from behind", {0, 0, -300}, {0, 0, 400}, false, true},
      {"the jet's own missile", {0, 0, -300}, {0, 0, 400}, true, false},
      {"an enemy missile flying away", {0, 0, -300}, {0, 0, -400}, false, false},
      {"an enemy missile far out", {0, 0, -3000}, {0, 0, 400}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build(c.from, c.velocity, c.ours);
    step(3);
    // G is the roll key. The first case leaves it held, so the second also shows that the pilot
    // lets go of it once there is nothing to roll from.
    EXPECT_EQ(eng().input().key(engine::Key::G), c.rolls);
  }
}

}  // namespace
