// The launcher's firing rules: interval, ammunition, reload, muzzles, no
// template, the shot sound's gate and the lock-on markers.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "engine/audio/audio.h"
#include "engine/gui/gui.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/camera.h"
#include "kit/combat_fixture.h"
#include "kit/projectile_launcher.h"
#include "support/audio_measure.h"
#include "support/log_capture.h"

namespace {

using engine::GameObject;
using kit::ProjectileLauncher;

// Frame times that add up exactly, so "exactly the interval" is exact.
constexpr float kExactDt = 0.125f;

// Fires a launcher under a clock the tests step by hand, and checks what each shoot() returns, the
// ammunition left and where the shot appears. launcher() builds the gun in a fresh scene, lets a
// test adjust it through a callback and steps one frame before handing it over. shoot() gives null
// when it refuses, so a test tells a refusal from a shot by the pointer. Most timing here counts
// frames of 0.125 s, and LockMarkerTest adds a GUI, a camera and a jet to the same setup.
class LauncherTest : public combat_test::CombatFixture {
 protected:
  // A launcher on its own object, past its first frame.
  ProjectileLauncher& launcher(int ammo = 10, const std::function<void(engine::Scene&, ProjectileLauncher&)>& more = {}) {
    ProjectileLauncher* l = nullptr;
    load("range" + std::to_string(loads_++), [&](engine::Scene& s) {
      GameObject& o = s.createObject("Gun");
      l = &o.addComponent<ProjectileLauncher>();
      l->projectile = combat_test::bareShot();
      l->ammunition = ammo;
      l->maxAmmunition = ammo;
      // Even at 0 two shots need a frame between them, as the time since the last shot must be
      // more than the interval. That is why the tests step after each shot.
      l->fireInterval = 0.0f;
      // Runs last, so a test's own settings win over the ones above.
      if (more) more(s, *l);
    });
    step(1, kExactDt);
    return *l;
  }
  int loads_ = 0;  // table cases load a fresh scene each
};

TEST_F(LauncherTest, AShotAtExactlyTheIntervalIsRefused) {
  auto& l = launcher();
  l.fireInterval = 0.25f;
  ASSERT_NE(l.shoot(), nullptr);
  EXPECT_EQ(l.shoot(), nullptr) << "the same moment";
  // Two frames are 0.25 s, exactly the interval, and still refused; the third makes 0.375 s and
  // fires.
  step(2, kExactDt);
  EXPECT_EQ(l.shoot(), nullptr) << "0.25 s after the last shot is not more than the interval";
  step(1, kExactDt);
  EXPECT_NE(l.shoot(), nullptr);
  EXPECT_EQ(l.ammunition, 8);
  // A refused shot records no time: the next frame may fire.
  step(1, kExactDt);
  EXPECT_EQ(l.shoot(), nullptr);
  // Now 0.375 s after the last real shot but only 0.25 s after the refusal, so this would fail if
  // refusals restarted the interval.
  step(2, kExactDt);
  EXPECT_NE(l.shoot(), nullptr);
}

TEST_F(LauncherTest, AmmunitionBelowOneRefusesUnlessUnlimited) {
  struct Case {
    int ammo;
    bool unlimited;
    bool fires;
    int after;
  } cases[] = {
      {1, false, true, 0},  {0, false, false, 0},  {-3, false, false, -3},
      {0, true, true, 0},   {-3, true, true, -3},  {5, true, true, 5},
  };
  // Unlimited fire neither needs nor uses a round: 5 stays 5 and -3 stays -3, while a limited
  // launcher goes from 1 to 0 and refuses below that.
  for (const Case& c : cases) {
    auto& l = launcher(c.ammo);
    // Keeps the reload out of it, so that only shoot() can change the count.
    l.finite = true;
    l.unlimited = c.unlimited;
    const GameObject* shot = l.shoot();
    EXPECT_EQ(shot != nullptr, c.fires) << c.ammo << (c.unlimited ? " unlimited" : "");
    EXPECT_EQ(l.ammunition, c.after) << c.ammo << (c.unlimited ? " unlimited" : "");
    EXPECT_EQ(l.muzzleIndex, 0);
  }
}

TEST_F(LauncherTest, EmptyLaunchersRefillAfterTheReloadTimeUnlessFinite) {
  for (bool finite : {false, true}) {
    auto& l = launcher(2);
    l.finite = finite;
    l.reloadTime = 0.5f;
    ASSERT_TRUE(l.shoot());
    step(1, kExactDt);
    ASSERT_TRUE(l.shoot());
    EXPECT_EQ(l.ammunition, 0);
    // The shot that uses the last round starts the reload itself, before another frame runs.
    EXPECT_EQ(l.reloading(), !finite);
    EXPECT_EQ(l.reloadProgress(), 0.0f) << "just ran empty";
    step(3, kExactDt);
    EXPECT_EQ(l.ammunition, 0) << "0.375 s into a 0.5 s reload";
    // Three frames of 0.125 s out of 0.5 s give 0.75. A finite launcher has no reload under way
    // and stays at 0.
    EXPECT_FLOAT_EQ(l.reloadProgress(), finite ? 0.0f : 0.75f);
    step(1, kExactDt);
    // The fourth frame makes exactly 0.5 s, and that is enough: unlike the fire interval, the
    // reload time need not be exceeded. The count returns to maxAmmunition, 2 here.
    EXPECT_EQ(l.ammunition, finite ? 0 : 2) << (finite ? "finite" : "refills");
    EXPECT_FALSE(l.reloading());
    EXPECT_EQ(l.reloadProgress(), 0.0f);
  }
}

TEST_F(LauncherTest, AnEmptiedCountSetFromOutsideAlsoReloads) {
  auto& l = launcher(5);
  l.reloadTime = 0.25f;
  l.ammunition = 0;  // e.g. a controller emptied it
  step(1, kExactDt);
  EXPECT_EQ(l.ammunition, 0);
  // With the frame before, this allows one frame for the launcher to notice the empty count and
  // two for the 0.25 s reload.
  step(2, kExactDt);
  EXPECT_EQ(l.ammunition, 5);
}

TEST_F(LauncherTest, MuzzlesTakeTurnsAndAGoneMuzzleFallsBackToTheLauncher) {
  GameObject *left = nullptr, *right = nullptr;
  auto& l = launcher(10, [&](engine::Scene& s, ProjectileLauncher& gun) {
    // Raised to y = 5 so that a shot from the launcher itself can be told from one at the world's
    // origin.
    gun.transform().setPosition({0, 5, 0});
    left = &s.createObject("Left", &gun.gameObject());
    left->transform().setLocalPosition({-2, 0, 0});
    right = &s.createObject("Right", &gun.gameObject());
    right->transform().setLocalPosition({2, 0, 0});
    // A quarter turn about y points this muzzle, and so its shots, from +z to +x.
    right->transform().setLocalEulerAngles({0, 90, 0});
    gun.muzzles = {left, right};
  });
  const float expectedX[] = {-2, 2, -2};
  // muzzleIndex names the muzzle for the next shot: the first leaves from the left one (0) and
  // sets it to 1, the second from the right one (1) and wraps it to 0.
  const int expectedIndex[] = {1, 0, 1};
  for (int i = 0; i < 3; ++i) {
    GameObject* shot = l.shoot();
    ASSERT_TRUE(shot);
    EXPECT_NEAR(shot->transform().position().x, expectedX[i], 1e-4f) << "shot " << i;
    EXPECT_EQ(l.muzzleIndex, expectedIndex[i]) << "shot " << i;
    step(1, kExactDt);
  }
  // The right muzzle turns its shots to +x.
  GameObject* fromRight = l.shoot();
  ASSERT_TRUE(fromRight);
  EXPECT_NEAR(fromRight->transform().forward().x, 1.0f, 1e-4f);

  // 7 modulo 2 muzzles is 1, the right one at x = 2; the index then moves on to 0.
  l.muzzleIndex = 7;  // out of range: taken round the muzzles
  step(1, kExactDt);
  GameObject* wrapped = l.shoot();
  ASSERT_TRUE(wrapped);
  EXPECT_NEAR(wrapped->transform().position().x, 2.0f, 1e-4f);
  EXPECT_EQ(l.muzzleIndex, 0);

  // The index is 0, so the left muzzle is due next. It is gone by then, and the shot must come
  // from the launcher's own position.
  scene().destroy(*left);
  step(1, kExactDt);
  GameObject* fallback = l.shoot();
  ASSERT_TRUE(fallback);
  EXPECT_NEAR(fallback->transform().position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(fallback->transform().position().y, 5.0f, 1e-4f);
}

TEST_F(LauncherTest, WithoutMuzzlesTheLauncherItselfFiresAndTheIndexStaysZero) {
  auto& l = launcher(5, [](engine::Scene&, ProjectileLauncher& gun) { gun.transform().setPosition({3, 0, 1}); });
  for (int i = 0; i < 2; ++i) {
    GameObject* shot = l.shoot();
    ASSERT_TRUE(shot);
    EXPECT_NEAR(glm::length(shot->transform().position() - glm::vec3(3, 0, 1)), 0.0f, 1e-4f);
    EXPECT_EQ(l.muzzleIndex, 0);
    step(1, kExactDt);
  }
}

TEST_F(LauncherTest, NoTemplateFiresNothingUsesNothingAndSaysSoOnce) {
  testing_support::LogCapture log({"Launcher 'Gun' has no projectile template; it does not fire"});
  auto& l = launcher(3);
  // An empty template replaces the one launcher() set.
  l.projectile = engine::Prefab();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(l.shoot(), nullptr);
    step(1, kExactDt);
  }
  // A refused shot costs neither a round nor a muzzle's turn.
  EXPECT_EQ(l.ammunition, 3);
  EXPECT_EQ(l.muzzleIndex, 0);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(LauncherTest, ASettingThatIsNotANumberFiresNothingAndSaysSoOnce) {
  testing_support::LogCapture log({"Launcher 'Gun' has a shot setting that is not a number; it does not fire"});
  auto& l = launcher(3);
  l.speed = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(l.shoot(), nullptr);
  step(1, kExactDt);
  l.speed = 100.0f;
  // Infinity is refused just as NaN is. This is a second bad setting on the same launcher, yet the
  // log still holds one line.
  l.lifetime = std::numeric_limits<float>::infinity();
  EXPECT_EQ(l.shoot(), nullptr);
  EXPECT_EQ(l.ammunition, 3);
  EXPECT_EQ(log.lines.size(), 1u);
  l.lifetime = 2.0f;
  // The refusal is not lasting: once the settings are finite again, the launcher fires.
  EXPECT_NE(l.shoot(), nullptr);
}

TEST_F(LauncherTest, ShotsCarryTheTagAndTheLauncherSettings) {
  auto& l = launcher(3);
  l.tag = "missile";
  l.damage = 25;
  l.kind = kit::ProjectileKind::Rocket;
  GameObject* shot = l.shoot();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->tag(), "missile");
  // bareShot() puts no Projectile on its object, so finding one here shows that firing added it.
  auto* p = shot->getComponent<kit::Projectile>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->settings.damage, 25);
  EXPECT_EQ(p->settings.kind, kit::ProjectileKind::Rocket);
  EXPECT_EQ(p->attacker.get(), &l.gameObject()) << "no owner set: the launcher's root";
  ASSERT_EQ(l.inFlight().size(), 1u);
}

// The shot sound plays at its own volume times the stored "sound": silent
// while that is absent or 0, never louder than the shot's own volume.
TEST_F(LauncherTest, TheShotSoundPlaysAtTheStoredSoundVolume) {
  auto& audio = eng().addSubsystem<engine::Audio>(engine::AudioMode::Loopback);
  auto& prefs = eng().adoptSubsystem(engine::PrefsStore::open(":memory:"));
  auto levelOfAShot = [&](const std::function<void()>& store) {
    // Clears what the last case stored, so a case whose store() does nothing finds "sound" absent.
    prefs.resetAll();
    store();
    auto& l = launcher(5, [](engine::Scene&, ProjectileLauncher& gun) {
      gun.shotSound = testing_support::sineClip(440.0f, 1.0f);
      gun.shotVolume = 0.8f;
    });
    audio.renderLoopback(48000);  // whatever the last case left playing
    // Counted just before the shot, so that a higher count afterwards means the shot started a
    // voice.
    const int before = audio.voiceCount();
    EXPECT_TRUE(l.shoot());
    step();
    const bool started = audio.voiceCount() > before;
    const float level = testing_support::rms(audio.renderLoopback(4800), 2, 0);
    return started ? level : 0.0f;
  };
  const float full = levelOfAShot([&] { prefs.setFloat("sound", 1.0f); });
  // Also guards the divisions below against a silent reference.
  ASSERT_GT(full, 0.05f);
  // Dividing by the full level cancels the clip's loudness and shotVolume: 0.8 * 0.6 over 0.8 * 1
  // is 0.6.
  EXPECT_NEAR(levelOfAShot([&] { prefs.setFloat("sound", 0.6f); }) / full, 0.6f, 0.02f);
  EXPECT_EQ(levelOfAShot([] {}), 0.0f) << "absent: the first run's menu has not set it";
  EXPECT_EQ(levelOfAShot([&] { prefs.setFloat("sound", 0.0f); }), 0.0f);
  EXPECT_NEAR(levelOfAShot([&] { prefs.setInt("sound", 1); }) / full, 1.0f, 0.02f) << "an integer 1 is full volume";
}

// Adds the GUI in the constructor, before a scene is loaded, so the launcher's markers have
// somewhere to be drawn. seeker() sets up a scene with a camera and a jet, and markersDrawn()
// counts the marker textures of the last frame, so a test must step after a change before
// counting.
class LockMarkerTest : public LauncherTest {
 protected:
  LockMarkerTest() : gui_(eng().addSubsystem<engine::Gui>(false)) {}

  // A seeking launcher at the origin looking down +z at a jet, seen by the main camera.
  ProjectileLauncher& seeker(glm::vec3 jetAt = {0, 0, 100}) {
    // The jet's tag has to match targetTag for the launcher to lock on to it.
    return launcher(4, [jetAt](engine::Scene& s, ProjectileLauncher& l) {
      l.kind = kit::ProjectileKind::Seeking;
      l.targetTag = "EnemyJet";
      GameObject& cam = s.createObject("Main Camera");
      cam.setTag("MainCamera");
      cam.addComponent<engine::Camera>();
      GameObject& jet = s.createObject("Jet");
      jet.setTag("EnemyJet");
      jet.transform().setPosition(jetAt);
    });
  }
  int markersDrawn() {
    int n = 0;
    for (const auto& d : gui_.drawnLastFrame())
      if (d.kind == engine::GuiElementKind::Texture && d.text == "lock marker") ++n;
    return n;
  }
  engine::Gui& gui_;
};

TEST_F(LockMarkerTest, MarksTheTargetAheadAndHidesWhenPausedOrAsked) {
  auto& l = seeker();
  ASSERT_TRUE(l.lockTarget());
  step(1);
  EXPECT_EQ(markersDrawn(), 1);
  // Centred on the jet: the middle of a 1280 x 720 screen.
  for (const auto& d : gui_.drawnLastFrame())
    if (d.text == "lock marker") {
      // The jet lies straight along the camera's axis, so it projects to half of 1280 and half of
      // 720.
      EXPECT_NEAR(d.rect.x + d.rect.width / 2, 640.0f, 1.0f);
      EXPECT_NEAR(d.rect.y + d.rect.height / 2, 360.0f, 1.0f);
    }

  bool missionOver = true;
  // The hook holds missionOver by reference, so changing the variable changes its answer.
  l.hideMarkers = [&] { return missionOver; };
  step(1);
  EXPECT_EQ(markersDrawn(), 0) << "hidden by the hook";
  // The hook is released first, so only the stopped clock can explain the missing marker below.
  missionOver = false;
  eng().setTimeScale(0.0f);
  step(1);
  EXPECT_EQ(markersDrawn(), 0) << "hidden while paused";
  eng().setTimeScale(1.0f);
  step(1);
  EXPECT_EQ(markersDrawn(), 1);
}

// The bearings bracket the cone: (50, 0, 100) is 26.6 degrees off the nose and locks, while (100,
// 0, 100) is 45 degrees off and does not. The last two jets have x = 0, one directly behind and
// one straight ahead but too far.
TEST_F(LockMarkerTest, NothingOutsideTheConeOrRangeIsMarked) {
  struct Case {
    const char* name;
    glm::vec3 jet;
    bool locks;
  } cases[] = {
      {"ahead", {0, 0, 100}, true},
      {"inside the cone", {50, 0, 100}, true},  // 26.6 degrees off the nose
      {"outside the cone", {100, 0, 100}, false},
      {"behind", {0, 0, -100}, false},
      {"beyond range", {0, 0, 2000}, false},
  };
  for (const Case& c : cases) {
    auto& l = seeker(c.jet);
    EXPECT_EQ(l.lockTarget() != nullptr, c.locks) << c.name;
    step(1);
    // The marker must agree with lockTarget(): one when there is a lock, none otherwise.
    EXPECT_EQ(markersDrawn(), c.locks ? 1 : 0) << c.name;
  }
}

}  // namespace
