// The flight-test range holds what its components look up by tag and name,
// and the jet is wired to its parts and HUD.
#include <gtest/gtest.h>

#include <thread>

#include "content/scenes.h"
#include "content/scenes/flighttest.h"
#include "content/sounds.h"
#include "content/world/terrain.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/platform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprites.h"
#include "game/aircraft/jet_controller.h"
#include "game/hud/cam_controller.h"
#include "game/hud/camera_switch.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

// Loads the flight-test range and checks the jet's parts, cameras, HUD layout and crash handling
// against what the components expect. The fixture registers the scenes and loads the range for
// each test, but adds no physics; the building test adds that itself. A separate fixture leaves
// the scene unloaded, so that counts can be taken between preparing the range and building it.
// Since components react on a frame, tests that change something step before reading the result.
class FlightTestScene : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    content::registerScenes(eng().catalogue());
    ASSERT_TRUE(eng().loadSceneNow(content::kFlightTestScene));
  }
};

// What the range's preparation leaves kept is all its build would paint and
// synthesise: a build after it paints no sprite, builds no sound and no
// terrain mesh.
class FlightTestPreparation : public testing_support::EngineFixture {};

TEST_F(FlightTestPreparation, LeavesTheBuildNoSpriteSoundOrTerrainMeshToMake) {
  // Preparation runs on a thread of its own, so what it keeps must be usable from the thread that
  // builds the scene. The join ensures it has finished before the counts are read.
  std::thread([] { content::prepareScene(content::kFlightTestScene); }).join();
  // The counts are a baseline and need not start at zero: anything made earlier in the process is
  // already in them, and only growth after this point fails.
  const int sprites = engine::sprites::paintedCount(), sounds = content::builtSoundCount();
  const int terrainMeshes = content::builtTerrainMeshCount();
  content::registerScenes(eng().catalogue());
  ASSERT_TRUE(eng().loadSceneNow(content::kFlightTestScene));
  // One frame is stepped so that work put off until the first update is counted as well.
  eng().step(0.02f);
  EXPECT_EQ(engine::sprites::paintedCount(), sprites);
  EXPECT_EQ(content::builtSoundCount(), sounds);
  EXPECT_EQ(content::builtTerrainMeshCount(), terrainMeshes);
}

TEST_F(FlightTestScene, PlayerJetStandsOnTheRunwayWiredToItsPartsAndHud) {
  GameObject* player = scene().findWithTag("Player");
  ASSERT_NE(player, nullptr);
  auto* jc = player->getComponent<game::JetController>();
  ASSERT_NE(jc, nullptr);
  EXPECT_TRUE(jc->stablizers && jc->LeftAlliron && jc->RightAlliron && jc->Radr);
  // The handle is tested first, so the parameter lookups are not reached when the animator is
  // missing.
  EXPECT_TRUE(jc->F16 && jc->F16->hasParameter("Multiroling") && jc->F16->hasParameter("MultirolingN"));
  EXPECT_TRUE(jc->Ftire && jc->Rtire && jc->Ltire && jc->LandGear && jc->LandGear->activeSelf());
  EXPECT_TRUE(jc->Throtle && jc->joystick && jc->Brks && jc->FireButton && jc->LandGearButton && jc->LGtext && jc->Boost);
  EXPECT_TRUE(jc->EngineThrust && jc->LandingGearSound);
  EXPECT_FLOAT_EQ(jc->Throtle->minValue, 0.0f);
  EXPECT_FLOAT_EQ(jc->Throtle->maxValue, 1.0f);
  EXPECT_FALSE(jc->AirStart);
  // The throttle's top value was just required to be 1, so in effect speedmax itself must be above
  // 400.
  EXPECT_GT(jc->speedmax * jc->Throtle->maxValue, 400.0f) << "full throttle must be able to take off";

  auto* body = player->getComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->useGravity);
  ASSERT_NE(player->getComponent<engine::AudioSource>(), nullptr);
  EXPECT_TRUE(player->getComponent<engine::AudioSource>()->loop);

  int tyres = 0;
  // Reads the collider's own tag, not the tag of the object it sits on.
  for (auto* c : player->getComponentsInChildren<engine::Collider>(true)) tyres += c->tag == "Tires" ? 1 : 0;
  // Three matches the front, right and left tyre handles checked above; an extra or untagged tyre
  // collider changes the count.
  EXPECT_EQ(tyres, 3);
  GameObject* runway = scene().findWithTag("runway");
  ASSERT_NE(runway, nullptr);
  ASSERT_NE(runway->getComponent<engine::Collider>(), nullptr);
}

TEST_F(FlightTestScene, ChaseAndCockpitCamerasAndTheViewSwitch) {
  GameObject* main = scene().find("Main Camera");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->tag(), "MainCamera");
  EXPECT_EQ(engine::Camera::main(scene()), main->getComponent<engine::Camera>());
  EXPECT_TRUE(main->transform().isChildOf(scene().findWithTag("Player")->transform()));
  EXPECT_NE(main->getComponent<game::CamController>(), nullptr);
  EXPECT_NE(main->getComponent<engine::AudioListener>(), nullptr);
  // Local coordinates are relative to the parent, so negative z is behind only while the camera
  // stays parented within the jet.
  EXPECT_LT(main->transform().localPosition().z, 0.0f) << "behind the jet";
  EXPECT_GT(main->transform().localPosition().y, 0.0f) << "above it";

  GameObject* pit = scene().findWithTag("cockpitcam");
  ASSERT_NE(pit, nullptr);
  auto* pitCam = pit->getComponent<engine::Camera>();
  ASSERT_NE(pitCam, nullptr);
  EXPECT_FALSE(pitCam->enabled());
  EXPECT_GT(pitCam->depth, main->getComponent<engine::Camera>()->depth);

  EXPECT_NE(scene().findWithTag("Crosshair"), nullptr);
  EXPECT_NE(scene().find("Crosshair camera"), nullptr);
  auto* view = scene().findComponent<game::CameraSwitch>();
  ASSERT_NE(view, nullptr);

  // The cockpit interior shows only through the cockpit camera.
  GameObject* interior = scene().find("Cockpit");
  // The interior is looked up while the scene is fresh and the pointer kept, because it is
  // inactive for part of what follows.
  ASSERT_NE(interior, nullptr);
  // A frame must run before the interior is expected to be hidden.
  step();
  EXPECT_FALSE(interior->activeSelf());
  // The same call switches in both directions: the first enters the cockpit view and the second
  // leaves it. Each needs a step before the interior follows.
  view->CockPitView();
  step();
  EXPECT_TRUE(pitCam->enabled());
  EXPECT_TRUE(interior->activeSelf());
  view->CockPitView();
  step();
  EXPECT_FALSE(interior->activeSelf());
}

TEST_F(FlightTestScene, HudControlsStayOnScreenAtPhoneAndTabletShapes) {
  // The screen size can be set only through the headless platform. The cast is unchecked, so it
  // depends on the fixture running the engine on that platform.
  auto& platform = static_cast<engine::HeadlessPlatform&>(eng().platform());
  // These must match the object names in the scene exactly; a renamed control ends the test at the
  // lookup below.
  const char* controls[] = {"Joystick",      "Throttle",       "Gun button",  "Missile button", "Left missile",
                            "Right missile", "Boost button",   "Gear button", "Brakes",         "Cockpit button",
                            "Flight data",   "Missile bundle", "Missile bundle close"};
  const glm::ivec2 screens[] = {{1280, 720}, {2400, 1080}, {1600, 720}, {1024, 768}, {800, 600}};
  for (const auto& o : scene().objects())
    if (o->name() == "Missile bundle") o->setActive(true);  // shown when the missiles run out
  for (const glm::ivec2 size : screens) {
    // No frame is stepped after the resize, so the rectangles read below must already follow the
    // new size.
    platform.setScreenSize(size.x, size.y);
    for (const char* name : controls) {
      GameObject* o = scene().find(name);
      ASSERT_NE(o, nullptr) << name;
      const engine::Rect r = o->getComponent<engine::RectTransform>()->screenRect();
      // Touching an edge is allowed: on an 800 wide screen a control ending at x = 800 passes and
      // one ending at 801 fails.
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= size.x && r.yMax() <= size.y)
          << name << " leaves the " << size.x << "x" << size.y << " screen: " << r.x << "," << r.y << " .. "
          << r.xMax() << "," << r.yMax();
    }
  }
}

TEST_F(FlightTestScene, FlyingIntoABuildingPutsTheJetBackOnTheRunway) {
  // Added after the fixture has loaded the scene and before the first step, since flying into a
  // building has to produce a contact.
  eng().addSubsystem<engine::Physics>();
  GameObject* player = scene().findWithTag("Player");
  ASSERT_NE(player, nullptr);
  step();
  // The reference position is taken after one frame, once the jet has had its first update.
  const glm::vec3 start = player->transform().position();
  for (const char* name : {"Tower", "Hangar"}) {
    GameObject* building = scene().find(name);
    ASSERT_NE(building, nullptr) << name;
    // The flag is static and is true after the first building, so it is cleared each time;
    // otherwise the second check would pass without a crash.
    game::JetController::Landed = false;
    // The jet is placed 10 units above the building's position instead of being flown there, and a
    // single step must then both register the hit and put it back.
    player->transform().setPosition(building->transform().position() + glm::vec3(0, 10, 0));
    step();
    EXPECT_TRUE(game::JetController::Landed) << name;
    // The distance is compared with a margin of 5 units, not for equality: a jet put back 3 units
    // from its start passes.
    EXPECT_LT(glm::distance(player->transform().position(), start), 5.0f) << "not put back after flying into " << name;
  }
}

}  // namespace
