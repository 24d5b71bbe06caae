// Markers over the targets in front of the view and in range, none while paused.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/gui/gui.h"
#include "engine/render/camera.h"
#include "kit/target_markers.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

// The GUI is added in the constructor, so it is there before a test loads its scene and steps.
class TargetMarkersTest : public testing_support::EngineFixture {
 protected:
  TargetMarkersTest() : gui(eng().addSubsystem<engine::Gui>(false)) {}
  engine::Gui& gui;

  int markersDrawn() const {
    int n = 0;
    // Each marker is expected to add one texture element, so the texture count stands for the
    // marker count.
    for (const auto& r : gui.drawnLastFrame()) n += r.kind == engine::GuiElementKind::Texture;
    return n;
  }
};

TEST_F(TargetMarkersTest, MarksTargetsAheadAndInRangeOnly) {
  load("range", [](engine::Scene& s) {
    GameObject& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>();
    auto& markers = s.createObject("jet").addComponent<kit::TargetMarkers>();
    markers.range = 3000.0f;
    markers.sightDistance = 0.0f;
    // Two markers should remain: one for the jet at 500 and one for the pair of bases, which stand
    // only about 1.1 apart some 900 ahead. The rest are behind, at 5000 against a range of 3000,
    // or without a target tag.
    const struct {
      const char* tag;
      glm::vec3 at;
    } objects[] = {{"EnemyJet", {0, 0, 500}},    {"EnemyBase", {50, -20, 900}}, {"EnemyJet", {0, 0, -500}},  // behind
                   {"EnemyJet", {0, 0, 5000}},   // out of range
                   {"EnemyBase", {50.5f, -20, 901}},                                                      // crowds the other
                   {"Untagged", {0, 0, 300}}};
    for (const auto& o : objects) {
      GameObject& t = s.createObject("target");
      t.setTag(o.tag);
      t.transform().setPosition(o.at);
    }
  });
  step();
  EXPECT_EQ(markersDrawn(), 2);
  // A time scale of zero is the pause; the frame must be stepped again because the count reads the
  // last one drawn.
  eng().setTimeScale(0.0f);
  step();
  EXPECT_EQ(markersDrawn(), 0);
}

}  // namespace
