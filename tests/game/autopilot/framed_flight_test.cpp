// Framed flight: the autopilot weaves the jet inside its box until the
// crosshair sits on the enemy jet ahead, then holds the fire button;
// a jet behind the carrier is no target.
#include "game/autopilot/framed_flight.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/aircraft/jet_controller1.h"
#include "game/autopilot/autopilot.h"
#include "game/hud/hud_control_names.h"
#include "kit/tilt_calibrator.h"
#include "kit/touch_dispatcher.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

class FramedFlightTest : public testing_support::EngineFixture {
 protected:
  FramedFlightTest() {
    eng().addSubsystem<engine::UiSystem>();
    eng().addSubsystem<kit::TouchDispatcher>();
    eng().addSubsystem<kit::TiltCalibrator>(eng());
    std::vector<std::unique_ptr<game::autopilot::PilotBehaviour>> list;
    list.push_back(std::make_unique<game::autopilot::FramedFlight>());
    pilot = std::make_unique<game::autopilot::Autopilot>(eng(), std::move(list));
    eng().setInputSource(pilot.get());
  }
  ~FramedFlightTest() override { eng().setInputSource(nullptr); }

  // A standing carrier with the jet in the middle of its box, a chase camera
  // behind, the fire button, and an enemy jet at `enemy` in the carrier's space.
  void build(glm::vec3 enemy) {
    load("frame", [this, enemy](engine::Scene& s) {
      GameObject& carrier = s.createObject("Carrier");
      carrier.transform().setPosition({0, 500, 0});
      jet = &s.createObject("Jet", &carrier);
      jet->setTag("Player");
      auto& jc = jet->addComponent<game::JetController1>();
      jc.LowerX = -40;
      jc.UpperX = 40;
      jc.LowerY = -20;
      jc.UpperY = 20;
      GameObject& camera = s.createObject("Main Camera", &carrier);
      camera.setTag("MainCamera");
      camera.transform().setLocalPosition({0, 4, -30});
      camera.addComponent<engine::Camera>().fieldOfView = 60;

      GameObject& canvas = s.createObject("HUD");
      canvas.addComponent<engine::Canvas>().scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
      GameObject& fire = s.createObject(game::hudcontrols::kFireButton, &canvas);
      fire.addComponent<engine::RectTransform>().sizeDelta = {150, 150};
      fire.transform().setLocalPosition({500, -250, 0});
      fire.addComponent<engine::Image>();
      auto& trigger = fire.addComponent<engine::EventTrigger>();
      trigger.onDown = [this](const engine::PointerEvent&) { firing = true; };
      trigger.onUp = [this](const engine::PointerEvent&) { firing = false; };

      target = &s.createObject("Enemy", &carrier);
      target->setTag("EnemyJet");
      target->transform().setLocalPosition(enemy);
    });
  }
  glm::vec3 local() const { return jet->transform().localPosition(); }
  // How far the nose's line (the gun's) passes from the target.
  float miss() const {
    const glm::vec3 to = target->transform().position() - jet->transform().position();
    const glm::vec3 nose = jet->transform().forward();
    return glm::length(to - nose * glm::dot(to, nose));
  }

  std::unique_ptr<game::autopilot::Autopilot> pilot;
  GameObject* jet = nullptr;
  GameObject* target = nullptr;
  bool firing = false;
};

TEST_F(FramedFlightTest, WeavesOntoTheEnemyAheadAndFiresOnceTheAimIsGood) {
  build({25, 12, 400});
  step();
  EXPECT_FALSE(firing) << "the crosshair starts well off the target";
  bool fired = false;
  for (int i = 0; i < 300 && !fired; ++i) {
    step();
    fired = firing;
  }
  EXPECT_TRUE(fired) << "never fired; the jet got to " << local().x << ", " << local().y;
  EXPECT_GT(local().x, 10.0f) << "moved toward the target's side";
  run(2.0);
  // Sideways the jet slides under the target; the height far ahead is taken
  // up by pointing the nose, which the stick pitches as it slides the jet.
  EXPECT_NEAR(local().x, 25.0f, 2.0f) << "held on the target";
  EXPECT_LT(miss(), 3.0f) << "the nose points at it from a height of " << local().y;
  EXPECT_TRUE(firing) << "and firing on";
}

TEST_F(FramedFlightTest, AJetBehindTheCarrierIsNoTarget) {
  build({25, 12, -400});
  run(3.0);
  EXPECT_FALSE(firing);
  EXPECT_NEAR(local().x, 0.0f, 0.5f) << "nothing to chase: the stick stays in the middle";
  EXPECT_NEAR(local().y, 0.0f, 0.5f);
}

}  // namespace
