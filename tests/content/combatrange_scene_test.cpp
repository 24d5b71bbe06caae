// The combat range holds what its components look up by tag and name, its
// fight runs without anything going astray, and the trigger fires the gun.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/scenes.h"
#include "content/scenes/combatrange.h"
#include "content/world/terrain.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/gui/gui.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/aircraft/bullet.h"
#include "kit/projectile_launcher.h"  // before the fire controller, whose handles need it whole
#include "game/aircraft/fire_controller.h"
#include "game/aircraft/flares_activation.h"
#include "game/aircraft/jet_controller1.h"
#include "game/hud/camera_switch.h"
#include "game/hud/hud_control_names.h"
#include "game/missions/collision_cash_checker.h"
#include "game/missions/command_sounds.h"
#include "game/missions/enemy_jet_ai.h"
#include "game/missions/hit_markers.h"
#include "game/missions/hit_points.h"
#include "game/missions/patrol_behaviorah.h"
#include "game/missions/spawner.h"
#include "game/missions/turretfire.h"
#include "kit/path_mover.h"
#include "kit/tilt_calibrator.h"
#include "kit/touch_dispatcher.h"
#include "support/engine_fixture.h"
#include "support/game_subsystems.h"
#include "support/frame_input.h"

namespace {

using engine::GameObject;

// Loads the combat range through the engine and checks it in two ways: by looking up objects and
// reading their wiring, and by stepping frames with scripted input and reading the outcome. Tests
// reach objects through only() and launcher(), which throw instead of returning nothing. Input is
// queued on the shared FrameInput and takes effect in the steps that follow, so a test queues
// first, then steps, then reads. The path test at the end uses no engine and works on the waypoint
// ring alone.
class CombatRangeScene : public testing_support::EngineFixture {
 protected:
  // The input source is set before the scene loads. If the load fails, the fatal assertion here
  // makes gtest skip the test body.
  void SetUp() override {
    testing_support::addGameSubsystems(eng());
    eng().setInputSource(&input);
    content::registerScenes(eng().catalogue());
    ASSERT_TRUE(eng().loadSceneNow(content::kCombatRangeScene));
  }
  // The input member is destroyed before the base fixture is, so the engine is made to drop its
  // pointer while the object still exists.
  void TearDown() override { eng().setInputSource(nullptr); }

  // With no match there is nothing to return a reference to, so it throws and gtest reports the
  // test as failed. With two or more it records a failure and carries on with the first.
  GameObject& only(const char* tag) {
    const auto all = scene().findAllWithTag(tag);
    EXPECT_EQ(all.size(), 1u) << tag;
    if (all.empty()) throw std::runtime_error(std::string("no ") + tag);
    return *all.front();
  }
  // Relies on only() for the single object, then throws if that object itself carries no launcher;
  // children are not searched.
  kit::ProjectileLauncher& launcher(const char* tag) {
    auto* l = only(tag).getComponent<kit::ProjectileLauncher>();
    if (!l) throw std::runtime_error(std::string("no launcher on ") + tag);
    return *l;
  }
  // A mouse click on the middle of an on-screen control (found by name).
  void click(const char* control) {
    GameObject* o = scene().find(control);
    // A failed assertion here leaves only this helper, so the calling test goes on without the
    // click having happened.
    ASSERT_NE(o, nullptr) << control;
    const glm::vec2 at = o->getComponent<engine::RectTransform>()->screenRect().center();
    // Press and release each get a step of their own, so one whole frame sees the button down. The
    // position is captured by value, and the release happens at the same point.
    input.next([at](engine::InputState& s) {
      s.setMousePosition(at);
      s.setMouseButton(0, true);
    });
    step();
    input.next([at](engine::InputState& s) { s.setMouseButton(0, false); });
    step();
  }
  // Changes the button and does not step. The state lasts until it is changed again, which lets
  // one call hold the trigger through many frames.
  void holdFire(bool down) {
    input.next([down](engine::InputState& s) { s.setDeviceButton("Fire1", down); });
  }

  testing_support::FrameInput input;
};

TEST_F(CombatRangeScene, ThePlayerRidesTheMoverWithItsLaunchersAndDefences) {
  GameObject& player = only("Player");
  GameObject& mover = only("Mover");
  EXPECT_TRUE(player.transform().isChildOf(mover.transform()));
  auto* path = mover.getComponent<kit::PathMover>();
  ASSERT_NE(path, nullptr);
  EXPECT_TRUE(path->loop);
  EXPECT_GE(path->waypoints.size(), 6u);
  EXPECT_FLOAT_EQ(path->speed, content::CombatRange::speed);

  auto* fly = player.getComponent<game::JetController1>();
  ASSERT_NE(fly, nullptr);
  EXPECT_TRUE(fly->stablizers && fly->LeftAlliron && fly->RightAlliron && fly->Radr && fly->F16);
  // The limits must be strictly ordered: equal ones would leave the jet no room on that axis and
  // fail here too.
  EXPECT_LT(fly->LowerX, fly->UpperX);
  EXPECT_LT(fly->LowerY, fly->UpperY);
  EXPECT_NE(player.getComponent<game::HitPoints>(), nullptr);
  auto* flares = player.getComponent<game::FlaresActivation>();
  ASSERT_NE(flares, nullptr);
  EXPECT_TRUE(flares->Flares && flares->Flares2);
  // Turret sights and enemy missiles look for a collider tagged "Player".
  auto* hull = player.getComponent<engine::BoxCollider>();
  ASSERT_NE(hull, nullptr);
  EXPECT_EQ(hull->effectiveTag(), "Player");

  // The HUD's missile lamps read the first launcher on the jet: the two-rail missile launcher.
  const auto launchers = player.getComponentsInChildren<kit::ProjectileLauncher>();
  ASSERT_EQ(launchers.size(), 2u);
  // Order matters here: moving the gun's launcher ahead of the missile launcher among the jet's
  // children breaks this.
  EXPECT_EQ(launchers.front(), &launcher("missilel"));
  EXPECT_EQ(launchers.front()->muzzles.size(), 2u);

  // Pairs the tag that finds the launcher object with the tag its launcher must hold for its
  // rounds. The comparison is exact, so "Bullet" needs its capital and "missile" must not have
  // one.
  struct Weapon {
    const char* tag;
    const char* roundTag;
  };
  for (const Weapon w : {Weapon{"gunl", "Bullet"}, Weapon{"missilel", "missile"}}) {
    SCOPED_TRACE(w.tag);
    kit::ProjectileLauncher& l = launcher(w.tag);
    EXPECT_TRUE(only(w.tag).transform().isChildOf(player.transform()));
    EXPECT_EQ(l.tag, w.roundTag);
    EXPECT_GE(l.muzzles.size(), 2u) << "shots alternate between muzzles";
    EXPECT_GT(l.ammunition, 0);
    EXPECT_TRUE(l.shotSound);
    // The template carries the game's own impact behaviours.
    GameObject* round = l.projectile.instantiate(scene(), {0, -500, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(round, nullptr);
    EXPECT_NE(round->getComponent<game::Bullet>(), nullptr);
    EXPECT_TRUE(round->getComponent<game::Bullet>()->miniExplosion);
    EXPECT_NE(round->getComponent<game::HittexOn>(), nullptr);
    EXPECT_NE(round->getComponent<game::CollisionCashChecker>(), nullptr);
    EXPECT_FALSE(l.destroyOnImpact) << "the Bullet decides what an impact uses up";
    // The sample round was created 500 units below the origin, and is removed so that the next
    // weapon is checked without it in the scene.
    scene().destroy(*round);
  }
  EXPECT_EQ(launcher("missilel").kind, kit::ProjectileKind::Seeking);
  EXPECT_TRUE(launcher("missilel").hideMarkers);
}

TEST_F(CombatRangeScene, FourEnemyJetsWeaveAheadEachInItsOwnCarrier) {
  GameObject& player = only("Player");
  const auto enemies = scene().findAllWithTag("EnemyJet");
  ASSERT_GE(enemies.size(), 4u);
  // Collects the parents seen so far; a jet whose parent is already in the list shares a carrier
  // and fails.
  std::vector<GameObject*> carriers;
  for (GameObject* jet : enemies) {
    SCOPED_TRACE(jet->name());
    ASSERT_NE(jet->parent(), nullptr);
    EXPECT_EQ(std::count(carriers.begin(), carriers.end(), jet->parent()), 0) << "a carrier of its own";
    carriers.push_back(jet->parent());
    EXPECT_NE(jet->getComponent<game::EnemyJetAI>(), nullptr);
    EXPECT_NE(jet->getComponent<game::HitPoints>(), nullptr);
    EXPECT_NE(jet->getComponent<game::FlaresActivation>(), nullptr);
  }
  // Ahead along the player's heading, and still ahead once the chase is on.
  for (int check = 0; check < 2; ++check) {
    const glm::vec3 from = player.transform().position();
    // The heading comes from the player's parent, so the jet's own banking and pitching do not
    // change the measurement.
    const glm::vec3 heading = player.parent()->transform().forward();
    for (GameObject* jet : enemies) {
      // The dot product keeps only the part of the offset that lies along the heading. With
      // heading (0, 0, 1), an offset of (40, 5, 300) counts as 300 ahead, and a jet behind the
      // player comes out negative.
      const float ahead = glm::dot(jet->transform().position() - from, heading);
      EXPECT_GT(ahead, 100.0f) << jet->name();
      EXPECT_LT(ahead, 800.0f) << jet->name();
    }
    // The first pass measures the starting layout and the second measures it after these 20
    // seconds, with the same limits.
    run(20.0);
  }
}

TEST_F(CombatRangeScene, GroundTargetsAndTheControllerAreInPlace) {
  const auto base = scene().findAllWithTag("EnemyBase");
  EXPECT_GE(base.size(), 3u);
  for (GameObject* b : base) EXPECT_NE(b->getComponent<game::HitPoints>(), nullptr) << b->name();
  int turrets = 0;
  for (auto* t : scene().findComponents<game::Turretfire>()) {
    ++turrets;
    EXPECT_TRUE(t->weapon) << t->gameObject().name();
    EXPECT_GT(t->Range, 0);
    EXPECT_TRUE(t->weapon->projectile);
  }
  // This is an exact count, unlike the lower bounds around it, so adding a turret to the range
  // means changing the number.
  EXPECT_EQ(turrets, 2);
  auto* patrol = scene().findComponent<game::PatrolBehaviorah>();
  ASSERT_NE(patrol, nullptr);
  EXPECT_GE(patrol->patrolPoints.size(), 3u);
  auto* spawner = scene().findComponent<game::Spawner>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_TRUE(spawner->Objectman);
  EXPECT_GT(spawner->enemyCount, 0.0f);
  // Objects tagged Enemy are looked for only after three seconds of running, not at load.
  run(3.0);
  EXPECT_FALSE(scene().findAllWithTag("Enemy").empty()) << "the depot's tanks are standing";

  GameObject* controller = scene().find("GameController");
  ASSERT_NE(controller, nullptr);
  auto* fire = controller->getComponent<game::FireController>();
  ASSERT_NE(fire, nullptr);
  EXPECT_TRUE(fire->Bullet && fire->Missile && fire->fire && fire->bulletCounter && fire->MissileCounter);
  EXPECT_TRUE(fire->leftmissile && fire->Rightmissile && fire->topBar && fire->MissileBundle);
  EXPECT_FALSE(fire->MissileBundle->activeSelf());
  // Both lamps need an animator with the "blink" parameter, since the low-missile warning is shown
  // on them.
  for (const auto& lamp : {fire->leftmissile, fire->Rightmissile}) {
    auto* blink = lamp->getComponent<engine::Animator>();
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(blink->hasParameter("blink"));
  }
  auto* view = controller->getComponent<game::CameraSwitch>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->CrossHairCam);
  EXPECT_NE(scene().find("Crosshair camera"), nullptr);
  EXPECT_NE(scene().findWithTag("Crosshair"), nullptr);
  auto* pit = scene().findWithTag("cockpitcam");
  ASSERT_NE(pit, nullptr);
  // The cockpit camera starts switched off, while a main camera must already be available.
  EXPECT_FALSE(pit->getComponent<engine::Camera>()->enabled());
  ASSERT_NE(engine::Camera::main(scene()), nullptr);

  GameObject& marker = only("HitTex");
  EXPECT_NE(marker.getComponent<game::HitTexof>(), nullptr);
  // The hit marker exists from the start with its image off, so it can be found by tag before any
  // hit has been scored.
  EXPECT_FALSE(marker.getComponent<engine::Image>()->enabled());
  EXPECT_NE(game::CommandSounds::find(scene()), nullptr);
}

TEST_F(CombatRangeScene, HoldingFire1FiresTheGunFromAlternatingMuzzlesUntilLetGo) {
  kit::ProjectileLauncher& gun = launcher("gunl");
  // Five frames pass before the full count is read, so anything start-up does to the ammunition is
  // already included.
  step(5);
  const int full = gun.ammunition;
  holdFire(true);
  run(1.0);
  const int afterBurst = gun.ammunition;
  // At least six rounds must go in one second: from 100, a count of 94 passes and 95 fails.
  EXPECT_LT(afterBurst, full - 5);
  EXPECT_FALSE(gun.inFlight().empty());
  holdFire(false);
  // Two frames let the release reach the gun. A round leaving during them is not held against it,
  // because the count is taken afterwards.
  step(2);
  const int released = gun.ammunition;
  run(1.0);
  EXPECT_EQ(gun.ammunition, released) << "letting go stops the gun";
  EXPECT_EQ(launcher("missilel").ammunition, launcher("missilel").maxAmmunition) << "the gun is selected at start";
}

// Switched to missiles and holding the trigger until they run out: the lamps
// blink from 20 percent, go at 0, and the out-of-missiles panel pauses the
// game until its close button is pressed.
TEST_F(CombatRangeScene, MissilesRunLowBlinkRunOutAndThePanelClosesWithItsButton) {
  step(5);
  auto* fire = scene().find("GameController")->getComponent<game::FireController>();
  kit::ProjectileLauncher& missiles = launcher("missilel");
  click(game::hudcontrols::kWeaponSwitch);
  // The rest of the test depends on the switch having worked, so a wrong weapon stops it here.
  ASSERT_EQ(fire->wp.get(), &missiles);

  // Firing stops once no enemy jet is left: here they outlast every missile.
  for (GameObject* jet : scene().findAllWithTag("EnemyJet")) jet->getComponent<game::HitPoints>()->hitPoints = 100000;
  // Kept as a raw pointer because the lamp is read again after it has been switched off.
  GameObject* lamp = fire->leftmissile.get();
  holdFire(true);
  bool blinkedOff = false;
  // The cap of 2000 frames keeps a launcher that stops firing from looping forever; the assertion
  // after the loop then reports the missiles left over.
  for (int frame = 0; frame < 2000 && missiles.ammunition > 0; ++frame) {
    step();
    // Exactly 20 percent counts as low and 0 does not, since the lamp is gone by then. A flash
    // shows as an x scale below 0.5, and the flag stays set once any frame has caught one.
    if (fire->missilePercent() <= 20.0f && fire->missilePercent() > 0.0f)
      blinkedOff = blinkedOff || lamp->transform().localScale().x < 0.5f;
  }
  ASSERT_EQ(missiles.ammunition, 0);
  EXPECT_TRUE(blinkedOff) << "the lamps flash once the missiles run low";
  // One more frame gives the controller a chance to see the empty launcher and hide the lamp.
  step();
  EXPECT_FALSE(lamp->activeSelf()) << "and go once they are spent";

  step(60);  // the panel comes a second after the last missile, and stops the clock
  GameObject* panel = fire->MissileBundle.get();
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_EQ(eng().time().timeScale, 0.0f);
  EXPECT_FALSE(fire->topBar->activeSelf());
  // The trigger is let go before the click, so it is not still held when the clock starts again.
  holdFire(false);
  // The click is delivered while the time scale is 0, so the button has to work with the game
  // clock stopped.
  click(game::hudcontrols::kMissileBundleClose);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(eng().time().timeScale, 1.0f);
  EXPECT_TRUE(fire->topBar->activeSelf());
}

// A few hundred frames of fighting (the gun held through it) leave every
// object at a finite place and the jet inside its box.
TEST_F(CombatRangeScene, AShortFightKeepsEverythingFinite) {
  holdFire(true);
  for (int frame = 0; frame < 400; ++frame) {
    // The sideways axis stays at full when the vertical one is added at frame 200, so the last 200
    // frames push the jet towards a corner of its box.
    if (frame == 100) input.next([](engine::InputState& s) { s.setDeviceAxis("Horizontal", 1.0f); });
    if (frame == 200) input.next([](engine::InputState& s) { s.setDeviceAxis("Vertical", -1.0f); });
    step();
  }
  for (const auto& o : scene().objects()) {
    const glm::vec3 p = o->transform().position();
    // Rejects both infinities and NaN, and stops at the first object that has one, naming it.
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << o->name();
  }
  GameObject& player = only("Player");
  // The box is measured in the carrier's space; the world position would also include the distance
  // flown along the path.
  const glm::vec3 local = player.transform().localPosition();
  // A thousandth of a unit is allowed beyond the side limit, for float rounding when the jet is
  // pressed against it.
  EXPECT_LE(std::fabs(local.x), content::CombatRange::boxX + 1e-3f);
  EXPECT_LE(std::fabs(local.y), content::CombatRange::boxY);
}

TEST(CombatRangePath, ClearsTheGroundAndCloses) {
  // The clearance is checked against a default-built terrain, so changing its defaults can fail
  // this test with the waypoints untouched.
  const content::TerrainSpec terrain;
  const auto ring = content::combatRangePath(terrain);
  ASSERT_GE(ring.size(), 6u);
  for (std::size_t i = 0; i < ring.size(); ++i) {
    // The modulo joins the last waypoint back to the first: with six points, leg 5 runs from point
    // 5 to point 0.
    const glm::vec3 a = ring[i], b = ring[(i + 1) % ring.size()];
    // Takes 21 points per leg, both ends included, so k = 10 is the midpoint. Checking the
    // waypoints alone would miss a hill between them.
    for (int k = 0; k <= 20; ++k) {
      const glm::vec3 p = a + (b - a) * (static_cast<float>(k) / 20.0f);
      EXPECT_GT(p.y - content::terrainHeight(terrain, p.x, p.z), 150.0f) << "leg " << i << " step " << k;
    }
  }
  // The first leg is the long straight run the enemies start on.
  EXPECT_GT(glm::distance(ring.back(), ring.front()), content::CombatRange::kEnemyLeads.back() + 500.0f);
}

}  // namespace
