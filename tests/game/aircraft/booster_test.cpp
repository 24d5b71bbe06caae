// The afterburner boost: charges from the stock, the carried-over remainder,
// the out-of-boosts panel, the first campaign's surge and the second's
// airspeed, and the afterburner either lights in the jet's exhaust.
#include "game/aircraft/booster.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "game/aircraft/jet_controller.h"
#include "game/aircraft/jet_controller1.h"
#include "game/missions/gui.h"
#include "game/shell/pref_keys.h"
#include "kit/motion_blur_effect.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

// Each test seeds the in-memory preferences, calls build() to load a scene with a jet, HUD, gauge
// and out-of-boosts panel, then works the booster through BoostStart() and BoostStop() while run()
// and step() pass time. Seeding comes first because the stock is taken up as the scene starts.
// Results are read back from the preferences, the gauge, the sound's enabled flag, the blur and
// the jet itself. The mission flags are static and outlive an engine, so they are cleared on both
// sides of each test.
class BoosterTest : public testing_support::EngineFixture {
 protected:
  // A charge of 5 s is 100 of these frames. Timing tolerances below are written in terms of this
  // step, since a press can only be counted in whole frames.
  static constexpr float kDt = 0.05f;

  void SetUp() override {
    prefs = &eng().adoptSubsystem(engine::PrefsStore::open(":memory:"));
    eng().addSubsystem<engine::Audio>(engine::AudioMode::Silent);
    game::gui::MFail = game::gui::MComp = false;
  }
  void TearDown() override { game::gui::MFail = game::gui::MComp = false; }

  // B is the booster of either campaign. The counter gives every call its own scene name, so one
  // test can build several times; player and blur then point into the newest scene, and pointers
  // kept from an earlier one must not be used.
  template <class B>
  B& build() {
    B* made = nullptr;
    load("mission" + std::to_string(++scenes_), [&](engine::Scene& s) {
      GameObject& cam = s.createObject("Main Camera");
      cam.setTag("MainCamera");
      cam.addComponent<engine::Camera>();
      blur = &cam.addComponent<kit::MotionBlurEffect>();
      GameObject& carrier = s.createObject("carrier");
      player = &s.createObject("jet", &carrier);
      player->setTag("Player");
      GameObject& hud = s.createObject("Controller");
      made = &hud.addComponent<B>();
      // The length of a full charge, in seconds, against which the gauge is read: 3 s left shows
      // as 3 / 5 = 0.6.
      made->BoostTime = 5.0f;
      made->BoosterImage = &s.createObject("gauge").addComponent<engine::Image>();
      made->BoosterBundle = s.createObject("BoosterBundle");
      // The panel starts hidden, so finding it active later proves that a press opened it.
      made->BoosterBundle->setActive(false);
      made->topBar = s.createObject("TopBar");
      made->mb1 = blur;
      auto& sound = s.createObject("afterburner").addComponent<engine::AudioSource>();
      // The sound starts disabled, which lets the tests use enabled() as the sign that the
      // afterburner is really burning.
      sound.setEnabled(false);
      made->BoosterSound = sound;
    });
    // One frame lets the new components start and the gauge take its first value before a test
    // touches them.
    step(1, kDt);
    return *made;
  }
  float gauge(const game::BoosterBase& b) const { return b.BoosterImage->fillAmount; }

  engine::PrefsStore* prefs = nullptr;
  GameObject* player = nullptr;
  kit::MotionBlurEffect* blur = nullptr;
  int scenes_ = 0;
};

TEST_F(BoosterTest, AFirstRunStartsWithFourChargesInStock) {
  auto& b = build<game::Booster>();
  // The fallback of -1 tells a stock written on the first run from a key that is still absent.
  EXPECT_EQ(prefs->getInt(game::keys::kBoosts, -1), 4);
  EXPECT_EQ(b.BoosterCount, 4);
  EXPECT_FLOAT_EQ(gauge(b), 1.0f);
}

TEST_F(BoosterTest, AReleasedPressKeepsItsRemainderForTheNext) {
  prefs->setInt(game::keys::kBoosts, 2);
  auto& b = build<game::Booster>();
  b.BoostStart();
  EXPECT_TRUE(b.BoosterSound->enabled());
  run(2.0, kDt);
  b.BoostStop();
  EXPECT_FALSE(b.BoosterSound->enabled());
  step(1, kDt);
  // Two of the five seconds are used, leaving 3. The tolerance is just over one frame, because the
  // press may cover one frame more or less than the run.
  EXPECT_NEAR(b.BoostTime, 3.0f, kDt * 1.01f);
  EXPECT_NEAR(gauge(b), 0.6f, 0.02f);
  EXPECT_EQ(prefs->getInt(game::keys::kBoosts, 0), 2);  // nothing spent yet
}

TEST_F(BoosterTest, ARemainderOfATenthOfASecondOrLessIsSpentAndTheNextChargeLoaded) {
  prefs->setInt(game::keys::kBoosts, 2);
  auto& b = build<game::Booster>();
  b.BoostStart();
  // 97 frames use 4.85 s and leave 0.15 s, just above the tenth that is still kept. The two frames
  // of the second press bring it to 0.05 s, below the limit, so a charge leaves the stock and a
  // full 5 s is loaded.
  run(4.85, kDt);
  b.BoostStop();  // 0.15 s kept
  step(2, kDt);
  EXPECT_EQ(prefs->getInt(game::keys::kBoosts, 0), 2);
  b.BoostStart();
  run(0.1, kDt);
  b.BoostStop();  // 0.05 s kept: spent
  step(1, kDt);
  EXPECT_EQ(prefs->getInt(game::keys::kBoosts, 0), 1);
  EXPECT_EQ(b.BoosterCount, 1);
  EXPECT_FLOAT_EQ(b.RemainingTime, 5.0f);
  step(1, kDt);  // the gauge shows it from the next frame
  EXPECT_FLOAT_EQ(gauge(b), 1.0f);
}

TEST_F(BoosterTest, HoldingThroughTheEndOfAChargeRunsStraightIntoTheNext) {
  prefs->setInt(game::keys::kBoosts, 2);
  auto& b = build<game::Booster>();
  b.BoostStart();
  // 104 frames: the first 100 finish one charge and the other four take 0.2 s from the next,
  // leaving about 4.8 s. The second run brings the total to 10.4 s, more than the two charges
  // hold.
  run(5.2, kDt);
  EXPECT_EQ(prefs->getInt(game::keys::kBoosts, 0), 1);
  EXPECT_TRUE(b.boost);
  EXPECT_GT(b.RemainingTime, 4.5f);
  run(5.2, kDt);  // the last one goes too, and the gauge empties
  EXPECT_EQ(prefs->getInt(game::keys::kBoosts, 0), 0);
  EXPECT_EQ(b.BoosterCount, 0);
  step(2, kDt);
  EXPECT_FALSE(b.boost);
  EXPECT_FLOAT_EQ(gauge(b), 0.0f);
}

TEST_F(BoosterTest, PressingWithNoChargeOpensThePanelUnlessTheMissionIsOver) {
  for (const bool over : {false, true}) {
    prefs->setInt(game::keys::kBoosts, 0);
    auto& b = build<game::Booster>();
    // Set after build() so that the mission ends in a running scene, with the booster already
    // started.
    game::gui::MComp = over;
    b.BoostStart();
    EXPECT_EQ(b.BoosterBundle->activeSelf(), !over);
    EXPECT_EQ(eng().time().timeScale, over ? 1.0f : 0.0f);
    EXPECT_EQ(b.topBar->activeSelf(), over);
    EXPECT_FALSE(b.BoosterSound->enabled());
    if (!over) {
      // The component's own count is still 0 here. Closing the panel has to read the store again
      // for BoosterCount to become 3.
      prefs->setInt(game::keys::kBoosts, 3);  // bought in the meantime
      b.HideBoosterBundle();
      EXPECT_FALSE(b.BoosterBundle->activeSelf());
      EXPECT_EQ(eng().time().timeScale, 1.0f);
      EXPECT_EQ(b.BoosterCount, 3);
    }
    step(1, kDt);
    if (over) {
      EXPECT_FALSE(b.boost);  // the gauge step clears the press at once
    }
    game::gui::MComp = false;
  }
}

TEST_F(BoosterTest, ANegativeStoredStockCountsAsNone) {
  prefs->setInt(game::keys::kBoosts, -5);
  auto& b = build<game::Booster>();
  EXPECT_EQ(b.BoosterCount, 0);
  b.BoostStart();
  EXPECT_FALSE(b.BoosterSound->enabled());
  EXPECT_TRUE(b.BoosterBundle->activeSelf());
}

TEST_F(BoosterTest, TheFirstCampaignSurgesForwardInTheBoxAndDriftsBack) {
  auto& b = build<game::Booster>();
  // Three seconds at 40 units a second would carry the jet 120 units, so the limit of 30 is what
  // stops it. With this step the accepted range is 30 to about 34.01. The jet is a child of the
  // carrier, hence the local position.
  b.forwardLimit = 30;
  b.Forwarddeviation = 40;
  b.BoostStart();
  run(3.0, kDt);
  const float z = player->transform().localPosition().z;
  EXPECT_GE(z, 30.0f);
  EXPECT_LT(z, 30.0f + 40.0f * kDt * 2.0f + 0.01f);  // one step past the limit at most
  EXPECT_GT(blur->blurAmount, 0.0f);
  b.BoostStop();
  run(3.0, kDt);
  // An exact zero: the drift back has to end on the starting point, without overshooting or
  // hovering near it.
  EXPECT_FLOAT_EQ(player->transform().localPosition().z, 0.0f);
  EXPECT_FLOAT_EQ(blur->blurAmount, 0.0f);
}

TEST_F(BoosterTest, TheSecondCampaignRaisesTheAirspeedUpToAThirdAboveItsTop) {
  auto& b = build<game::Booster1>();
  auto& jet = player->addComponent<game::JetController>();
  // The jet controller joined after build() had stepped, so it needs a frame of its own before its
  // speed is set.
  step(1, kDt);
  jet.sp = jet.speedmax * 0.8f;
  b.BoostStart();
  float highest = 0.0f;
  // Two seconds, well inside one charge. The peak is tracked because the speed may dip again
  // before the loop ends. With a top speed of 1000 the jet starts at 800 and the peak must lie
  // between 1300 and 1430.
  for (int i = 0; i < 40; ++i) {
    step(1, kDt);
    highest = std::max(highest, jet.sp);
  }
  EXPECT_GE(highest, jet.speedmax * 1.3f);
  EXPECT_LE(highest, jet.speedmax * 1.3f * 1.1f);
  EXPECT_TRUE(blur->enabled());
  b.BoostStop();
  step(1, kDt);
  EXPECT_FALSE(blur->enabled());
}

// The afterburner reaches the flames the way the throttle does: bigger,
// streaming faster and brighter while the boost surges, back as they were
// once it stops. The free-flight exhaust idles here (no throttle lever).
TEST_F(BoosterTest, BoostingLightsTheAfterburnerInEitherJetsExhaust) {
  struct Look {
    float size, speed;
    glm::vec3 color;
  };
  // The framed flight's flames stream at their start speed; the free
  // flight's exhaust streams every live particle back at its own.
  const auto lookOf = [](const engine::ParticleSystem& flame, bool framed) {
    // front() needs a live particle. The free-flight exhaust emits 100 a second, which allows
    // about ten in the two frames before the first look.
    const float streaming = framed ? flame.startSpeed : glm::length(flame.particles().front().velocity);
    return Look{flame.startSize, streaming, glm::vec3(flame.startColor)};
  };
  eng().addSubsystem<engine::RenderSystem>(false);  // moves and emits the particles
  for (const bool framed : {true, false}) {
    // The cast gives both branches the common base type, without which the conditional would not
    // compile.
    game::BoosterBase& b = framed ? static_cast<game::BoosterBase&>(build<game::Booster>()) : build<game::Booster1>();
    auto& flame = scene().createObject("flame", player).addComponent<engine::ParticleSystem>();
    flame.startSize = 0.5f;
    flame.startSpeed = framed ? 9.0f : 0.0f;
    flame.startColor = {0.8f, 0.5f, 0.2f, 0.9f};
    if (framed) {
      player->addComponent<game::JetController1>().EngineThrust = flame;
    } else {
      flame.emissionRate = 100;
      player->addComponent<game::JetController>().EngineThrust = flame;
    }
    step(2, kDt);
    // Taken after the controllers have run, so the comparison is with the flame as they leave it
    // at rest, not with the raw values set above.
    const Look before = lookOf(flame, framed);
    b.BoostStart();
    run(1.0, kDt);
    const Look lit = lookOf(flame, framed);
    EXPECT_GT(lit.size, before.size * 1.3f) << framed;
    EXPECT_GT(lit.speed, before.speed + 5.0f) << framed;
    // From a resting red of 0.8 this asks for more than 1.2, so the colour must be free to exceed
    // one. Green over red stays at 0.625, and alpha is left alone.
    EXPECT_GT(lit.color.r, before.color.r * 1.5f) << framed;
    EXPECT_NEAR(lit.color.g / lit.color.r, before.color.g / before.color.r, 1e-4f) << framed << ": the same hue, brighter";
    EXPECT_FLOAT_EQ(flame.startColor.a, 0.9f) << framed;
    b.BoostStop();
    run(2.0, kDt);
    const Look after = lookOf(flame, framed);
    EXPECT_NEAR(after.size, before.size, before.size * 0.01f) << framed;
    EXPECT_NEAR(after.speed, before.speed, 0.1f) << framed;
    EXPECT_NEAR(after.color.r, before.color.r, 0.01f) << framed;
  }
}

}  // namespace
