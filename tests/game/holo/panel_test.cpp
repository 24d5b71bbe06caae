/*
 * Builds a whole instrument panel in a scene and checks that its elements follow the static
 * settings in game::sliders. A test writes a setting, steps a frame, and reads the outcome from
 * component fields, materials and captured warnings. Pictures come from the engine's resource
 * store, which fillStore loads with tiny textures whose names say which frame is showing. The
 * settings are shared by all the tests, so the fixture resets them before and after each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/holo/bullets.h"
#include "game/holo/gauges.h"
#include "game/holo/interface_frame.h"
#include "game/holo/pulse.h"
#include "game/holo/sliders.h"
#include "support/engine_fixture.h"
#include "support/warn_capture.h"

namespace {

using engine::GameObject;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A panel of every element, each on a plain quad with its own material, over
// a store holding `frames` frames per gauge and the pulse, two weapon
// pictures and the mark template.
class HoloPanelTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    game::sliders::resetSettings();
    // This count is static as well and resetSettings is not relied on for it, so each test starts
    // from the same known value.
    game::bullets::bullets_n = 24.0f;
  }
  void TearDown() override { game::sliders::resetSettings(); }

  static engine::TexturePtr tex(const std::string& name) { return std::make_shared<engine::Texture>(1, 1, name); }

  // Resource paths use two digits (frame07, frame12) while the texture names do not (health7,
  // health12), so checks must compare against the unpadded form. The padding only works out for
  // fewer than 100 frames.
  void fillStore(int frames) {
    engine::Resources& store = eng().resources();
    for (int k = 0; k < frames; ++k) {
      const std::string n = (k < 10 ? "0" : "") + std::to_string(k);
      store.add("Holographic/output/main/health/frame" + n, tex("health" + std::to_string(k)));
      store.add("Holographic/output/main/armor/frame" + n, tex("armor" + std::to_string(k)));
      store.add("Holographic/output/pulse/frame" + n, tex("pulse" + std::to_string(k)));
    }
    // Weapons 2 and 4 get no picture on purpose: the weapon test uses 4 to see the missing picture
    // case.
    for (int w : {1, 3}) store.add("Holographic/output/main/bg/gun" + std::to_string(w), tex("gun" + std::to_string(w)));
    store.add("Holographic/output/main/bullets/bullet_prefab", engine::Prefab([](engine::Scene& s) -> GameObject& {
                GameObject& mark = s.createObject("mark");
                // The material is made inside the template, once for each mark, so that marks can
                // have different opacity.
                mark.addComponent<engine::MeshRenderer>(nullptr, engine::makeMaterial({1, 1, 1, 1}));
                return mark;
              }));
  }

  // Makes an object with its own renderer and material before adding the component. A material per
  // element matters because the elements tint theirs, and a shared one would carry one element's
  // tint over to the others.
  template <class T>
  T& element(engine::Scene& s, const char* name, glm::vec4 colour = {0.4f, 0.9f, 1.0f, 1.0f}, GameObject* parent = nullptr) {
    GameObject& o = s.createObject(name, parent);
    o.addComponent<engine::MeshRenderer>(nullptr, engine::makeMaterial(colour));
    return o.addComponent<T>();
  }

  // The store is filled before the scene loads, so the frames are there when the elements look for
  // them. The plain objects "Main Camera", "bullets", "weapon" and "p_text" carry exactly the
  // names the tests and elements go by, so renaming one breaks the link. The closing step runs one
  // frame, so tests begin with elements that have already set themselves up.
  void build(int frames = 20) {
    fillStore(frames);
    load("panel", [this](engine::Scene& s) {
      s.createObject("Main Camera").transform().setEulerAngles({0.0f, 30.0f, 0.0f});
      healthGauge = &element<game::health>(s, "Health");
      armorGauge = &element<game::armor>(s, "Armor");
      arc = &element<game::bullets>(s, "Ammo");
      GameObject& orientation = s.createObject("bullets");
      orientation.transform().setEulerAngles({-90.0f, 0.0f, 0.0f});
      GameObject& weapon = s.createObject("weapon");
      weapon.addComponent<engine::MeshRenderer>(nullptr, engine::makeMaterial({1, 1, 1, 1}));
      readout = &element<game::pulse>(s, "Pulse");
      s.createObject("p_text", &readout->gameObject()).addComponent<engine::TextMesh>();
      frame = &element<game::roboGui>(s, "Frame", {1, 1, 1, 1});
      backGrid = &element<game::grid>(s, "Grid", {1, 1, 1, 1});
    });
    step();
  }

  static engine::Material& material(const engine::Component& c) {
    return *c.gameObject().getComponent<engine::MeshRenderer>()->material;
  }
  // The marks are children of the arc, named "bullet0" upward. There is no null check, so the
  // index must be one that exists.
  engine::Material& markMaterial(int i) {
    return *arc->transform().find("bullet" + std::to_string(i))->gameObject().getComponent<engine::MeshRenderer>()->material;
  }
  // Gives null when the weapon's material has no texture, which is how a blank picture is
  // recognised.
  const engine::Texture* weaponPicture() {
    return scene().find("weapon")->getComponent<engine::MeshRenderer>()->material->texture.get();
  }

  game::health* healthGauge = nullptr;
  game::armor* armorGauge = nullptr;
  game::bullets* arc = nullptr;
  game::pulse* readout = nullptr;
  game::roboGui* frame = nullptr;
  game::grid* backGrid = nullptr;
};

// With 20 frames the expected values fit (100 - value) * 19 / 100 rounded to the nearest whole
// frame: 97.5 gives 0.475 and frame 0, 97.3 gives 0.513 and frame 1, and 50 gives 9.5 and frame
// 10. Values above 100 show the first frame and those below 0 the last, while NaN and infinity
// read as full.
TEST_F(HoloPanelTest, GaugesChooseTheirFrameAcrossTheRangeAndClampOutsideIt) {
  build();
  const struct {
    float value;
    int frame;
  } cases[] = {{100, 0}, {97.5f, 0}, {97.3f, 1}, {50, 10}, {47.37f, 10}, {5, 18}, {2.6f, 19}, {0, 19},
               {250, 0}, {-40, 19}, {kNaN, 0}, {std::numeric_limits<float>::infinity(), 0}};
  testing_support::WarnCapture warns;
  for (const auto& c : cases) {
    game::sliders::health = c.value;
    game::sliders::armor = c.value;
    step();
    SCOPED_TRACE(c.value);
    EXPECT_EQ(healthGauge->frameCounter, c.frame);
    EXPECT_EQ(material(*healthGauge).texture->name(), "health" + std::to_string(c.frame));
    EXPECT_EQ(armorGauge->frameCounter, c.frame);
    EXPECT_EQ(material(*armorGauge).texture->name(), "armor" + std::to_string(c.frame));
  }
  // Each bad setting is logged once, by name, not every frame.
  EXPECT_EQ(warns.lines().size(), 8u);
  EXPECT_NE(warns.lines().front().find("Panel setting health is 250"), std::string::npos);
  // Infinity is still set from the last case, so five more frames would add lines if the warning
  // were repeated.
  step(5);
  EXPECT_EQ(warns.lines().size(), 8u);
}

TEST_F(HoloPanelTest, AShortFrameSetShowsItsLastFrameBelowAndAMissingOneLeavesTheGaugeBlank) {
  {
    testing_support::WarnCapture warns;
    build(12);
    ASSERT_FALSE(warns.lines().empty());
    EXPECT_NE(warns.lines().front().find("12 frames"), std::string::npos);
  }
  game::sliders::health = 0.0f;
  step();
  // Twelve frames are numbered 0 to 11, so empty health stops at 11 instead of 19.
  EXPECT_EQ(healthGauge->frameCounter, 11);
  EXPECT_EQ(material(*healthGauge).texture->name(), "health11");

  testing_support::WarnCapture warns;
  load("bare", [this](engine::Scene& s) { healthGauge = &element<game::health>(s, "Health"); });
  // The store is emptied after the load but before the first step, so the gauge finds no frames
  // when it starts to run.
  eng().resources() = engine::Resources();
  step(3);
  EXPECT_EQ(material(*healthGauge).texture, nullptr);
  ASSERT_EQ(warns.lines().size(), 1u);
  EXPECT_NE(warns.lines()[0].find("Holographic/output/main/health"), std::string::npos);
}

TEST_F(HoloPanelTest, WeaponThreeShowsThirtySixThinnerMarksOverOneHundredFortyFourDegrees) {
  build();
  // All 64 marks exist whatever the weapon; the ones beyond the weapon's count are hidden by zero
  // opacity, not removed.
  EXPECT_EQ(scene().find("bullet63")->transform().parent(), &arc->transform());
  EXPECT_EQ(scene().find("bullet64"), nullptr);
  EXPECT_EQ(game::bullets::bullets_n, 12.0f);
  EXPECT_EQ(weaponPicture()->name(), "gun1");

  game::sliders::bullets = 3.0f;
  step();
  EXPECT_EQ(game::bullets::bullets_n, 36.0f);
  EXPECT_EQ(arc->name, "Holographic/output/main/bg/gun3");
  EXPECT_EQ(weaponPicture()->name(), "gun3");
  const glm::quat base = scene().find("bullets")->transform().rotation();
  const auto turnOf = [&](int i) {
    // Undoing the rotation of "bullets" first leaves only the mark's own turn, which can then be
    // read as a single angle.
    const glm::quat q = glm::inverse(base) * scene().find("bullet" + std::to_string(i))->transform().rotation();
    return glm::degrees(2.0f * std::atan2(q.y, q.w));  // about the up axis
  };
  // Marks are 16/36 of full width and 144/36 = 4 degrees apart, so the first stands at 0.556 * 4 -
  // 39.5 = -37.28 degrees and each later one 4 degrees further round.
  const float first = (1.0f - 16.0f / 36.0f) * 4.0f - 39.5f;
  EXPECT_NEAR(turnOf(0), first, 1e-3f);
  EXPECT_NEAR(turnOf(1), first - 4.0f, 1e-3f);
  EXPECT_NEAR(turnOf(35), first - 140.0f, 1e-2f);
  EXPECT_NEAR(scene().find("bullet0")->transform().localScale().x, 16.0f / 36.0f, 1e-6f);
  // 35 is the last mark in use and 36 the first unused one, so an error of one in the count shows
  // up here.
  for (int i : {0, 35}) EXPECT_NEAR(markMaterial(i).color.a, 0.65f, 1e-6f);
  for (int i : {36, 63}) EXPECT_EQ(markMaterial(i).color.a, 0.0f);

  // A weapon with no picture leaves it blank; weapons past 4 read as 4.
  testing_support::WarnCapture warns;
  game::sliders::bullets = 9.0f;
  step();
  // Each weapon step is worth 12 marks, so 9 read as 4 gives 48 and mark 47 is the last one
  // visible.
  EXPECT_EQ(game::bullets::bullets_n, 48.0f);
  EXPECT_EQ(weaponPicture(), nullptr);
  EXPECT_EQ(warns.lines().size(), 2u);  // the setting and the picture
  EXPECT_EQ(markMaterial(47).color.a, 0.65f);
}

TEST_F(HoloPanelTest, WithoutTheMarkTemplateOrItsSceneObjectsTheArcDrawsNothingAndSaysSo) {
  testing_support::WarnCapture warns;
  load("bare", [this](engine::Scene& s) { arc = &element<game::bullets>(s, "Ammo"); });
  game::sliders::bullets = 2.0f;
  step(3);
  EXPECT_TRUE(arc->transform().children().empty());
  EXPECT_EQ(game::bullets::bullets_n, 24.0f);
  EXPECT_GE(warns.lines().size(), 3u);  // the template, "bullets" and "weapon"
}

TEST_F(HoloPanelTest, OpacityReTintsEveryElementOnceAndTheToggleHidesOnlyWhatShowsTheLastOpacity) {
  build();
  EXPECT_NEAR(material(*healthGauge).color.a, 0.65f, 1e-6f);
  game::sliders::opacity = 0.4f;
  step();
  // The cast gives the different element types one common pointer type, which the braced list
  // needs. Gauges, readout and arc keep a base opacity of 0.65, so 0.4 comes to 0.26, while the
  // frame and the grid take 0.4 as it is.
  for (const engine::Component* c : {static_cast<engine::Component*>(healthGauge), static_cast<engine::Component*>(armorGauge),
                                     static_cast<engine::Component*>(readout), static_cast<engine::Component*>(arc)})
    EXPECT_NEAR(material(*c).color.a, 0.4f * 0.65f, 1e-6f);
  EXPECT_NEAR(material(*healthGauge).color.r, 0.4f, 1e-6f);  // colour kept
  EXPECT_NEAR(markMaterial(0).color.a, 0.4f * 0.65f, 1e-6f);
  EXPECT_NEAR(material(*frame).color.a, 0.4f, 1e-6f);
  EXPECT_NEAR(material(*backGrid).color.a, 0.4f, 1e-6f);

  game::sliders::roboGui = false;
  step();
  EXPECT_EQ(material(*frame).color, glm::vec4(1, 1, 1, 0));
  game::sliders::roboGui = true;
  step();
  EXPECT_EQ(material(*frame).color, glm::vec4(1, 1, 1, 0.4f));
  // Tinted by something else meanwhile, the frame is left alone by the toggle.
  material(*frame).color.a = 0.9f;
  game::sliders::roboGui = false;
  step();
  EXPECT_EQ(material(*frame).color.a, 0.9f);

  // Opacity outside 0..1 reads as its nearest bound.
  testing_support::WarnCapture warns;
  game::sliders::opacity = -3.0f;
  step();
  EXPECT_EQ(material(*healthGauge).color.a, 0.0f);
}

TEST_F(HoloPanelTest, TheGridTurnsAgainstTheCamera) {
  build();
  const glm::quat cam = scene().find("Main Camera")->transform().rotation();
  const glm::quat g = backGrid->transform().rotation();
  // Two unit quaternions with a dot product of 1 are the same rotation, so the camera's yaw of 30
  // degrees must appear on the grid as -30.
  EXPECT_NEAR(glm::dot(g, glm::inverse(cam)), 1.0f, 1e-5f);
}

TEST_F(HoloPanelTest, ThePulseFollowsHealthInRateTextAndCurveSpeed) {
  build();
  // The first frame already worked the rate out: 85 +- 3 at full health.
  EXPECT_EQ(readout->t, 0);
  EXPECT_GE(readout->pulse_, 82.0f);
  EXPECT_LE(readout->pulse_, 88.0f);
  // The rate has to be a whole number for the text, made from its integer part, to agree with it.
  EXPECT_EQ(std::floor(readout->pulse_), readout->pulse_);
  EXPECT_EQ(scene().find("p_text")->getComponent<engine::TextMesh>()->text, std::to_string(static_cast<int>(readout->pulse_)));
  EXPECT_NEAR(readout->delay, 0.04f, 1e-6f);

  game::sliders::health = 0.0f;
  step(12);
  EXPECT_GE(readout->pulse_, 162.0f);
  EXPECT_LE(readout->pulse_, 168.0f);
  EXPECT_NEAR(readout->delay, 0.015f, 1e-6f);

  // The curve wraps round its set and moves faster the lower the health: every
  // routine started waits `delay`, and the first to end stops the rest.
  const auto advancesOver = [&](int frames) {
    int moved = 0;
    for (int k = 0; k < frames; ++k) {
      const int before = readout->frameCounter;
      step();
      // Adding 20 before the remainder counts a wrap as a step forward: from 19 to 0 is (0 - 19 +
      // 20) % 20 = 1. The 20 must match the frame count given to build.
      moved += (readout->frameCounter - before + 20) % 20;
      // The frame shows the curve as it stood when the frame began.
      EXPECT_EQ(material(*readout).texture->name(), "pulse" + std::to_string(before));
    }
    return moved;
  };
  const int atZero = advancesOver(60);  // 1.2 s at 0.015 s a frame
  game::sliders::health = 100.0f;
  // This frame lets the readout take up the slower delay before counting begins.
  step();
  const int atFull = advancesOver(60);  // 1.2 s at 0.04 s a frame
  EXPECT_GT(atZero, atFull);
  EXPECT_GE(atZero, 25);
  EXPECT_GE(atFull, 15);
  // At 0.04 s an advance, 1.2 s has room for 1.2 / 0.04 = 30.
  EXPECT_LE(atFull, 30);
}

}  // namespace
