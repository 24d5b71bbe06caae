/*
 * Checks how a radar turns world positions into blip offsets and how many textures it puts on
 * screen. The fixture builds a player jet whose radar reaches 2000 units and tracks two tags. One
 * test asks the radar directly for offsets, the other adds tagged objects, steps a frame and
 * counts what the GUI drew.
 */
#include "kit/radar_display.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/gui/gui.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

class RadarDisplayTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    guiSystem = &eng().addSubsystem<engine::Gui>(false);
    load("range", [this](engine::Scene& s) {
      jet = &s.createObject("jet");
      jet->setTag("Player");
      radar = &jet->addComponent<kit::RadarDisplay>();
      radar->range = 2000.0f;
      radar->tracks = {{"EnemyJet"}, {"EnemyBase"}};
    });
    step();
  }
  GameObject& enemy(const char* tag, glm::vec3 at) {
    GameObject& o = scene().createObject(tag);
    o.setTag(tag);
    o.transform().setPosition(at);
    return o;
  }
  int texturesDrawn() const {
    int n = 0;
    // The comparison yields 0 or 1, so adding it counts the texture elements and skips other
    // kinds.
    for (const auto& r : guiSystem->drawnLastFrame()) n += r.kind == engine::GuiElementKind::Texture;
    return n;
  }

  engine::Gui* guiSystem = nullptr;
  GameObject* jet = nullptr;
  kit::RadarDisplay* radar = nullptr;
};

TEST_F(RadarDisplayTest, BlipsTurnWithTheHeadingAndStopAtTheRim) {
  struct Case {
    const char* what;
    float heading;
    glm::vec3 at;
    bool shown;
    glm::vec2 offset;
  };
  // Offsets scale horizontal distance by radius over range, with negative y meaning up: 1000 ahead
  // gives 1000 / 2000 * 100 = 50 upwards, and the height of 300 changes nothing. The point at
  // (1500, 1500) is about 2121 away, so it gets no blip.
  const Case cases[] = {
      {"ahead is up", 0, {0, 300, 1000}, true, {0, -50}},
      {"to the right", 0, {2000, 0, 0}, true, {100, 0}},
      {"behind, just inside", 0, {0, 0, -1999}, true, {0, 99.95f}},
      {"out of range", 0, {1500, 0, 1500}, false, {}},
      {"turned right, east is ahead", 90, {1000, 0, 0}, true, {0, -50}},
  };
  for (const Case& c : cases) {
    jet->transform().setEulerAngles({0, c.heading, 0});
    const auto blip = radar->blipOffset(c.at, 100.0f);
    ASSERT_EQ(blip.has_value(), c.shown) << c.what;
    // An empty result has no offset to compare.
    if (!blip) continue;
    EXPECT_NEAR(blip->x, c.offset.x, 0.05f) << c.what;
    EXPECT_NEAR(blip->y, c.offset.y, 0.05f) << c.what;
  }
}

TEST_F(RadarDisplayTest, DrawsItsFaceAndABlipForEveryTrackedObjectInRange) {
  enemy("EnemyJet", {0, 0, 500});
  enemy("EnemyBase", {300, 0, -200});
  enemy("EnemyJet", {0, 0, 9000});  // beyond the rim
  enemy("Enemy", {0, 0, 100});      // not tracked
  step();
  EXPECT_EQ(texturesDrawn(), 3 + 2);  // face, rim, own mark, two blips
  radar->setEnabled(false);
  step();
  EXPECT_EQ(texturesDrawn(), 0);
}

}  // namespace
