// The enemy indicators: where edge arrows go and how they turn, the arrow pool,
// the on-screen markers, the single-target edge arrow and the self-drawn icon.
#include "game/hud/pointers.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/platform.h"
#include "engine/gui/gui.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/sprites.h"
#include "game/missions/gui.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::GuiElementKind;
using game::edgeArrow;
using game::onScreen;

// Covers the indicators from bare geometry up to what a frame draws. The first tests call
// edgeArrow() and onScreen() directly; the others load a scene through build(), step frames, and
// read the component's arrow and marker pools or the records of the GUI pass. The pools follow the
// current frame, so a change to enemies, cameras or flags needs a step before it shows. Mission
// flags are static and shared by all tests, hence the clearing in SetUp() and TearDown().
TEST(EdgeArrow, SitsOnTheInnerRectangleOnTheLineFromTheCentreAndPointsAtTheEnemy) {
  struct Case {
    const char* what;
    glm::vec3 screenPoint;
    glm::vec2 position;
    float degrees;
  };
  // For a 1000 by 600 screen the inner rectangle reaches 425 and 255 from the centre, 85 percent
  // of each half. In the first case the negative depth turns (250, 300) into (-250, -300), which
  // is (-750, -600) from the centre; cutting that line at y = -255 gives x = -318.75. Zero degrees
  // points down, 90 right and 180 up.
  const Case cases[] = {
      {"behind the camera the point is mirrored first", {250, 300, -5}, {-318.75f, -255.0f}, -51.34f},
      {"straight above the centre", {500, 900, 10}, {0.0f, 255.0f}, 180.0f},
      {"straight below the centre", {500, -400, 10}, {0.0f, -255.0f}, 0.0f},
      {"far to the right at a shallow angle", {5000, 400, 10}, {425.0f, 425.0f * 100.0f / 4500.0f}, 90.0f + 1.273f},
      {"far to the left", {-4000, 300, 10}, {-425.0f, 0.0f}, -90.0f},
  };
  for (const Case& c : cases) {
    const auto arrow = edgeArrow(c.screenPoint, 1000.0f, 600.0f);
    EXPECT_NEAR(arrow.position.x, c.position.x, 0.01f) << c.what;
    EXPECT_NEAR(arrow.position.y, c.position.y, 0.01f) << c.what;
    // Compares the angles modulo a full turn, so -180 matches 180. A tiny negative difference
    // wraps to just under 360, which is why both ends of the range are accepted.
    const float turn = std::fmod(arrow.degrees - c.degrees + 720.0f, 360.0f);
    EXPECT_TRUE(turn < 0.01f || turn > 359.99f) << c.what << ": " << arrow.degrees;
  }
}

TEST(EdgeArrow, TheScreenEdgesAndDepthZeroCountAsOffScreen) {
  EXPECT_TRUE(onScreen({500, 300, 1}, 1000, 600));
  // Each point sits exactly on one limit and well inside the others, so a comparison that includes
  // its limit fails on its own point.
  for (const glm::vec3 p : {glm::vec3{0, 300, 1}, {1000, 300, 1}, {500, 0, 1}, {500, 600, 1}, {500, 300, 0}})
    EXPECT_FALSE(onScreen(p, 1000, 600)) << p.x << "," << p.y << "," << p.z;
}

class PointersTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    eng().addSubsystem<engine::RenderSystem>(false);
    guiSystem = &eng().addSubsystem<engine::Gui>(false);
    game::gui::p = game::gui::MComp = game::gui::MFail = false;
  }
  void TearDown() override { game::gui::p = game::gui::MComp = game::gui::MFail = false; }

  // A camera at the origin looking along +z, and enemies at the given places.
  void build(const std::vector<glm::vec3>& enemyPositions, const std::string& enemyTag = "EnemyJet") {
    load("mission", [=, this](engine::Scene& s) {
      GameObject& cam = s.createObject("Main Camera");
      cam.setTag("MainCamera");
      cam.addComponent<engine::Camera>();
      for (const glm::vec3& at : enemyPositions) {
        GameObject& enemy = s.createObject("enemy");
        // Enemies carry this tag whatever enemyTag says; that parameter only sets what the
        // indicators look for.
        enemy.setTag("EnemyJet");
        enemy.transform().setPosition(at);
      }
      GameObject& hud = s.createObject("Indicators");
      indicators = &hud.addComponent<game::pointer>();
      indicators->EnemyTag = enemyTag;
      indicators->IndicatorTex = engine::sprites::ring(32, 3);
      indicators->arrowPrefeb = engine::Prefab([](engine::Scene& sc) -> GameObject& {
        GameObject& arrow = sc.createObject("arrow");
        arrow.addComponent<engine::Image>();
        return arrow;
      });
      indicators->indicatorPrefeb = engine::Prefab([](engine::Scene& sc) -> GameObject& {
        GameObject& marker = sc.createObject("marker");
        marker.addComponent<engine::RectTransform>();
        marker.addComponent<engine::Image>();
        return marker;
      });
    });
    step();
  }
  int drawn(GuiElementKind kind) const {
    int n = 0;
    for (const auto& record : guiSystem->drawnLastFrame()) n += record.kind == kind;
    return n;
  }
  std::size_t markers() const { return indicators->markerPool.size(); }

  engine::Gui* guiSystem = nullptr;
  game::pointer* indicators = nullptr;
};

TEST_F(PointersTest, EnemiesOffScreenGetRedArrowsAndEnemiesOnScreenGetMarkers) {
  // Seen from the origin along +z, the first and last enemies are in view, the second is behind
  // the camera and the third far out to the right, so two arrows and two markers are due.
  build({{0, 0, 100}, {0, 0, -100}, {1000, 0, 10}, {0, 20, 300}});
  step();
  ASSERT_EQ(indicators->arrowPool.size(), 2u);
  for (const auto& arrow : indicators->arrowPool) {
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(arrow->gameObject().parent(), &indicators->gameObject());
  }
  // The markers are canvas images too, a tenth of the screen's height square,
  // centred on their enemies (pixels from the screen's centre).
  ASSERT_EQ(markers(), 2u);
  const engine::Camera* cam = engine::Camera::main(scene());
  const auto& platform = eng().platform();
  const glm::vec2 half{0.5f * platform.screenWidth(), 0.5f * platform.screenHeight()};
  std::vector<glm::vec2> expected;
  // The expected places are collected in the order of the tag lookup and compared by index below,
  // so the check also relies on the marker pool being filled in that order. Subtracting half the
  // screen moves the origin from the corner to the centre.
  for (const GameObject* enemy : scene().findAllWithTag("EnemyJet")) {
    const glm::vec3 p = cam->worldToScreenPoint(enemy->transform().position());
    if (onScreen(p, 2 * half.x, 2 * half.y)) expected.push_back(glm::vec2(p) - half);
  }
  ASSERT_EQ(expected.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const engine::Image* marker = indicators->markerPool[i].get();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->sprite, indicators->IndicatorTex);
    EXPECT_EQ(marker->gameObject().parent(), &indicators->gameObject());
    // The screen is 720 pixels high, so a tenth of it is 72.
    EXPECT_EQ(marker->gameObject().getComponent<engine::RectTransform>()->sizeDelta, glm::vec2(72.0f));
    const glm::vec3 at = marker->transform().localPosition();
    EXPECT_NEAR(at.x, expected[i].x, 0.01f);
    EXPECT_NEAR(at.y, expected[i].y, 0.01f);
  }
  EXPECT_EQ(drawn(GuiElementKind::Texture), 0) << "markers drawn over the canvases by the GUI pass";
  EXPECT_GT(indicators->indicatrPos.z, 0.0f);
}

TEST_F(PointersTest, PausedWonOrLostTheArrowsAndMarkersGoAndComeBackAfterwards) {
  build({{0, 0, -100}, {1000, 0, 10}, {0, 0, 100}});
  step();
  ASSERT_EQ(indicators->arrowPool.size(), 2u);
  // Holds a reference and not a plain pointer, because it has to turn false once the arrow is
  // destroyed; a pointer would be left dangling.
  const engine::Ref<GameObject> first = indicators->arrowPool[0]->gameObject();
  // One flag at a time, so each must clear the pools by itself. No frame runs between clearing a
  // flag and setting the next, so the pools are not refilled in between.
  for (bool* flag : {&game::gui::p, &game::gui::MComp, &game::gui::MFail}) {
    *flag = true;
    step(2);
    EXPECT_TRUE(indicators->arrowPool.empty());
    EXPECT_EQ(markers(), 0u);
    *flag = false;
  }
  EXPECT_FALSE(first);  // destroyed, not hidden
  // All three flags are false again by now, so the pools would refill in this frame if a time
  // scale of zero did not hold them empty as well.
  eng().setTimeScale(0.0f);
  step();
  EXPECT_TRUE(indicators->arrowPool.empty());
  EXPECT_EQ(markers(), 0u);
  eng().setTimeScale(1.0f);
  step();
  EXPECT_EQ(indicators->arrowPool.size(), 2u);
  EXPECT_EQ(markers(), 1u);
}

TEST_F(PointersTest, ThePoolShrinksToTheArrowsOfTheFrame) {
  build({{0, 0, -100}, {0, 0, -200}, {0, 0, -300}});
  step();
  ASSERT_EQ(indicators->arrowPool.size(), 3u);
  // Keeps the address of the first arrow, to tell a reused object from a newly created one.
  const GameObject* kept = &indicators->arrowPool[0]->gameObject();
  // The enemies at -200 and -300 go and the one at -100 stays, leaving one arrow due.
  for (GameObject* enemy : scene().findAllWithTag("EnemyJet"))
    if (enemy->transform().position().z < -150.0f) scene().destroy(*enemy);
  step(2);
  ASSERT_EQ(indicators->arrowPool.size(), 1u);
  EXPECT_EQ(&indicators->arrowPool[0]->gameObject(), kept);  // reused in pool order
}

// A cockpit camera drawn over the chase camera: the indicators follow the view
// on top, whatever the camera tagged "MainCamera" sees.
TEST_F(PointersTest, TheCameraDrawnOnTopPlacesArrowsAndMarkers) {
  build({{0, 0, 100}});
  ASSERT_EQ(markers(), 1u);
  GameObject& pit = scene().createObject("Cockpit camera");
  pit.transform().setEulerAngles({0, 180, 0});  // looking back, away from the enemy
  auto& cockpit = pit.addComponent<engine::Camera>();
  // The greater depth puts this camera on top. It does not carry the "MainCamera" tag, so choosing
  // by tag would still show the enemy as a marker.
  cockpit.depth = 1;
  step(2);
  EXPECT_EQ(indicators->arrowPool.size(), 1u);
  EXPECT_EQ(markers(), 0u);
  // A disabled camera no longer counts as the view on top, although its depth is still the greater
  // one.
  cockpit.setEnabled(false);  // back to the chase view
  step(2);
  EXPECT_TRUE(indicators->arrowPool.empty());
  EXPECT_EQ(markers(), 1u);
}

TEST_F(PointersTest, APlayerTagEqualToTheEnemyTagIndicatesNothing) {
  build({{0, 0, -100}, {0, 0, 100}});
  // Set after build() has already run with separate tags, so the arrow and marker made by then
  // have to go too, not just new ones stay away.
  indicators->PlayerTag = "EnemyJet";
  step(2);
  EXPECT_TRUE(indicators->arrowPool.empty());
  EXPECT_EQ(markers(), 0u);
}

TEST_F(PointersTest, SingleTargetArrowKeepsToTheScreenEdgeAndGoesWithItsTarget) {
  // With no enemies the pooled indicators draw nothing, so the texture counted below can only come
  // from the single-target arrow.
  build({});
  GameObject& target = scene().createObject("target");
  target.transform().setPosition({0, 500, 100});  // far above the view
  auto& edge = scene().createObject("edge").addComponent<game::pointer1>();
  edge.targetArrow = engine::sprites::arrow(24);
  edge.enemyTarget = target;
  step(2);
  EXPECT_FLOAT_EQ(edge.rect.y, 0.0f);  // the top edge
  // The target is straight above the camera's axis, so the line from the centre meets the top edge
  // halfway along the 1280 pixels, at 640.
  EXPECT_NEAR(edge.rect.x, 640.0f, 1.0f);  // where the line from the centre meets it
  EXPECT_EQ(drawn(GuiElementKind::Texture), 1);
  target.transform().setPosition({2000, 0, 100});  // far to the right
  step(2);
  // The right-hand limit lies 7 pixels inside the screen, which puts x at 1273.
  EXPECT_FLOAT_EQ(edge.rect.x, 1280.0f - 7.0f);
  scene().destroy(target);
  step(2);
  EXPECT_EQ(drawn(GuiElementKind::Texture), 0);
}

TEST_F(PointersTest, TheSelfDrawnIconShowsOnlyWhileItsTargetIsOutOfSight) {
  build({});
  // The cast is unchecked and holds only while the fixture runs on the headless platform, whose
  // screen size can be set.
  auto& platform = static_cast<engine::HeadlessPlatform&>(eng().platform());
  struct Case {
    int width;
    glm::vec3 at;
    bool box;
    float side;
  };
  // The icon shows for a target behind the camera and not for one in front. At a width of 480 the
  // box is still drawn but with a side of 0, so the number of boxes stays 1.
  for (const Case c : {Case{1280, {0, 0, -100}, true, 100.0f}, Case{1280, {0, 0, 100}, false, 0.0f},
                       Case{480, {0, 0, -100}, true, 0.0f}}) {
    platform.setScreenSize(c.width, 720);
    GameObject& target = scene().createObject("target");
    target.transform().setPosition(c.at);
    target.addComponent<engine::MeshRenderer>(engine::MeshBuilder().box({1, 1, 1}).build(), nullptr);
    auto& icon = target.addComponent<game::pointer2>();
    icon.icon = engine::sprites::circle(16);
    step(3);
    EXPECT_EQ(drawn(GuiElementKind::Box), c.box ? 1 : 0) << c.width;
    if (c.box) {
      // Reads the last record of the frame, so the box has to be the last thing the GUI pass
      // draws.
      EXPECT_FLOAT_EQ(guiSystem->drawnLastFrame().back().rect.width, c.side);
    }
    // An icon left over from this case would be counted in the next one, so the target goes and a
    // frame passes before the screen changes again.
    scene().destroy(target);
    step();
  }
}

}  // namespace
