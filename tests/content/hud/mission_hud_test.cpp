// The mission HUD of both campaigns: its controls stay on screen and clear
// of each other at phone and desktop shapes, the panels' buttons are big
// enough for a thumb, and binding it wires whatever the controller carries.
#include "content/hud/mission_hud.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "kit/projectile_launcher.h"  // before the controllers, whose handles need it whole
#include "game/aircraft/booster.h"
#include "game/aircraft/fire_controller1.h"
#include "game/hud/camera_switch.h"
#include "game/hud/pointers.h"
#include "game/hud/radial_slider.h"
#include "game/missions/gui.h"
#include "game/missions/timer.h"
#include "support/engine_fixture.h"
#include "support/warn_capture.h"

namespace {

using content::Campaign;
using engine::GameObject;

// Runs each test once for each campaign, on a HUD freshly built into a scene of its own. The HUD
// struct holds references to objects of that scene.
class MissionHudTest : public testing_support::EngineFixture, public testing::WithParamInterface<Campaign> {
 protected:
  void SetUp() override {
    load("hud", [this](engine::Scene& s) { hud = content::buildMissionHud(s, {.campaign = GetParam(), .title = "T"}); });
  }
  // Asks for the rect anew on each call, because the layout follows the screen size; a rect kept
  // from before setScreenSize would be out of date.
  engine::Rect rectOf(const engine::Ref<GameObject>& o) const {
    return o->getComponent<engine::RectTransform>()->screenRect();
  }
  content::MissionHud hud;
};

// The comparisons are strict, so rects that merely share an edge do not overlap: one spanning 0 to
// 10 and one spanning 10 to 20 are clear of each other.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Two lists drive the test: "thumb" is checked pair by pair for overlap, "shown" for staying
// within the screen. Both are measured again at each screen size.
TEST_P(MissionHudTest, ControlsStayOnScreenAndClearOfEachOther) {
  auto& platform = static_cast<engine::HeadlessPlatform&>(eng().platform());
  const bool first = GetParam() == Campaign::First;
  // The thumb's controls at the right-hand side, which must not cover each other.
  std::vector<engine::Ref<GameObject>> thumb = {engine::Ref<GameObject>(hud.guidedFire->gameObject()), hud.boostButton};
  if (first) {
    // The gun icon is represented by its parent, so the area that must stay clear is the whole
    // group around the icon.
    thumb.insert(thumb.end(), {hud.weapons.fireButton, hud.weapons.weaponSwitch,
                               engine::Ref<GameObject>(hud.weapons.gunIcon->transform().parent()->gameObject())});
  } else {
    // The second campaign's pause and cockpit buttons take part in the overlap check as well; in
    // the first they are checked for staying on screen only.
    thumb.insert(thumb.end(), {hud.flight.gunButton, hud.flight.missileButton, hud.flight.gearButton, hud.flight.brakes,
                               hud.engineSwitch, hud.flight.joystick, hud.pauseButton, hud.cockpitButton,
                               engine::Ref<GameObject>(hud.dial->gameObject())});
  }
  // The desktop's key hint (second campaign) sits among the thumb's controls at the bottom edge.
  if (!first) thumb.emplace_back(*scene().find("Keys"));
  // Copied once the thumb list is complete, so those controls get the on-screen check too. The
  // second campaign lists its pause and cockpit buttons twice, which just measures them twice.
  std::vector<engine::Ref<GameObject>> shown = thumb;
  shown.insert(shown.end(), {hud.pauseButton, hud.cockpitButton, hud.speedMeter, hud.altitudeMeter});
  for (const auto* text : {&hud.mins, &hud.secs, &hud.hundredths})
    shown.emplace_back(engine::Ref<GameObject>((*text)->gameObject()));

  for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}, glm::ivec2{1600, 720},
                                glm::ivec2{1024, 768}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    platform.setScreenSize(size.x, size.y);
    for (const auto& c : shown) {
      ASSERT_TRUE(c);
      const engine::Rect r = rectOf(c);
      // Half a pixel of slack absorbs rounding when canvas units are scaled to the screen.
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= size.x + 0.5f && r.yMax() <= size.y + 0.5f)
          << c->name() << " leaves the screen";
    }
    for (std::size_t i = 0; i < thumb.size(); ++i)
      for (std::size_t j = i + 1; j < thumb.size(); ++j)
        EXPECT_FALSE(overlap(rectOf(thumb[i]), rectOf(thumb[j]))) << thumb[i]->name() << " covers " << thumb[j]->name();
    // On a wide screen the guided-missile button keeps off the jet, whose wings
    // reach about a third of the screen's height either side of the middle.
    if (size.x * 9 >= size.y * 16) {
      // At 1280x720 the button's left edge must be at 640 + 240 = 880 or further right, at
      // 2400x1080 at 1200 + 360 = 1560. 1024x768 is narrower than 16:9 and skips this check.
      EXPECT_GE(rectOf(engine::Ref<GameObject>(hud.guidedFire->gameObject())).x, 0.5f * size.x + size.y / 3.0f)
          << "the guided-missile button sits over the jet";
    }
  }
}

// Enemies high above, straight up and off to the side: their arrows at the
// top edge stay below the countdown.
TEST_P(MissionHudTest, EnemyArrowsAtTheTopEdgeKeepClearOfTheCountdown) {
  auto& platform = static_cast<engine::HeadlessPlatform&>(eng().platform());
  GameObject& cam = scene().createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<engine::Camera>();
  // One enemy straight above, one to the right and one to the left, each 1000 up but just 10
  // ahead, so all lie far outside the camera's view.
  for (const glm::vec3 at : {glm::vec3{0, 1000, 10}, glm::vec3{150, 1000, 10}, glm::vec3{-400, 1000, 10}}) {
    GameObject& enemy = scene().createObject("enemy");
    enemy.setTag("EnemyJet");
    enemy.transform().setPosition(at);
  }
  const auto* indicators = hud.indicators->getComponent<game::pointer>();
  for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}, glm::ivec2{1024, 768}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    platform.setScreenSize(size.x, size.y);
    // The arrows must be placed again for the new screen size before they are measured.
    step(2);
    // One arrow for each enemy. The count is checked again after every resize, so it also shows
    // that arrows are reused rather than added frame by frame.
    ASSERT_EQ(indicators->arrowPool.size(), 3u);
    const engine::Rect clock = rectOf(hud.countdown);
    for (const auto& arrow : indicators->arrowPool) {
      const engine::Rect r = arrow->gameObject().getComponent<engine::RectTransform>()->screenRect();
      EXPECT_FALSE(overlap(r, clock)) << "an arrow at " << r.x << "," << r.y << " covers the countdown";
      // Keeping clear of the countdown would be easy for an arrow sent to the bottom edge; this
      // rules that out.
      EXPECT_GT(r.yMax(), 0.5f * static_cast<float>(size.y)) << "the arrow left the top half";
    }
  }
}

// A white frame alone vanishes over snow: the marker carries dark pixels
// round its light ones.
TEST_P(MissionHudTest, EnemyMarkersHaveADarkRimAroundTheirLightFrame) {
  const engine::TexturePtr& marker = hud.indicators->getComponent<game::pointer>()->IndicatorTex;
  ASSERT_TRUE(marker);
  int light = 0, dark = 0;
  const auto& px = marker->pixels();
  // Walks the picture four bytes at a time, with the alpha in the fourth.
  for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
    // Texels that are mostly see-through are skipped, since their colour hardly shows against the
    // background.
    if (px[i + 3] < 200) continue;
    // Red alone stands in for brightness. Values from 60 to 200 count as neither light nor dark,
    // so blended edges do not affect the result.
    light += px[i] > 200;
    dark += px[i] < 60;
  }
  EXPECT_GT(light, 0);
  // At least about half as many dark texels as light ones: with 101 light, the integer half is 50
  // and 51 dark are needed.
  EXPECT_GT(dark, light / 2) << "too little dark rim to read on white";
}

// An enemy's marker is a canvas image drawn before the controls, so it never
// hides a button, the dial or the stick it passes behind.
TEST_P(MissionHudTest, EnemyMarkersAreDrawnUnderTheControls) {
  // The test reads this subsystem's draw list, so it is added before the frames are stepped.
  const auto& ui = eng().addSubsystem<engine::UiSystem>();
  GameObject& cam = scene().createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<engine::Camera>();
  GameObject& enemy = scene().createObject("enemy");
  enemy.setTag("EnemyJet");
  // Straight ahead of the camera, so the enemy is in view and gets a marker instead of an arrow at
  // the edge.
  enemy.transform().setPosition({0, 0, 100});
  step(2);
  const auto& drawn = ui.drawList();
  const auto marker = std::find_if(drawn.begin(), drawn.end(), [](const auto& c) { return c.objectName == "Enemy marker"; });
  ASSERT_NE(marker, drawn.end());
  for (const engine::Ref<GameObject>& control : {hud.pauseButton, hud.cockpitButton}) {
    const auto at = std::find_if(drawn.begin(), drawn.end(), [&](const auto& c) { return c.objectName == control->name(); });
    ASSERT_NE(at, drawn.end()) << control->name();
    // The list is in drawing order and both iterators point into it, so the smaller one is drawn
    // first and ends up underneath: a marker at index 3 passes against a button at index 7.
    EXPECT_LT(marker, at) << "the marker covers " << control->name();
  }
}

TEST_P(MissionHudTest, PanelButtonsAreBigEnoughForAThumb) {
  auto& platform = static_cast<engine::HeadlessPlatform&>(eng().platform());
  for (const auto& panel : {hud.missionComplete, hud.missionFailed, hud.pauseMenu, hud.guidedBundle, hud.boosterBundle}) {
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->activeSelf()) << panel->name() << " starts shown";
    // Shown so that their buttons can be measured. All five panels are open together, which does
    // not matter here because overlap is not checked.
    panel->setActive(true);
  }
  for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}}) {
    platform.setScreenSize(size.x, size.y);
    for (const auto& b : {hud.completeReplay, hud.completeMap, hud.completeNext, hud.failedReplay, hud.failedMap,
                          hud.resume, hud.pauseReplay, hud.pauseMap, hud.guidedBundleClose, hud.boosterBundleClose}) {
      ASSERT_TRUE(b && b->getComponent<engine::Button>());
      // The height must reach a tenth of the screen's: 72 pixels at 1280x720, 108 at 2400x1080.
      const engine::Rect r = rectOf(b);
      // About 9 mm on a phone held sideways.
      EXPECT_GE(r.height, 0.1f * static_cast<float>(size.y)) << b->name();
      EXPECT_TRUE(r.x >= 0.0f && r.xMax() <= static_cast<float>(size.x)) << b->name();
    }
  }
}

// Binds the same HUD twice: first to an object with no components, then to one carrying a mission
// controller, the weapons' wiring, a booster, a timer and a camera switch, which must bind without
// a warning.
TEST_P(MissionHudTest, BindingWiresTheControllerObjectAndLogsWhatIsMissing) {
  GameObject& bare = scene().createObject("Bare controller");
  {
    testing_support::WarnCapture warnings;
    content::bindMissionHud(hud, bare);
    EXPECT_EQ(warnings.lines().size(), 5u) << "one line for each missing component";
  }

  GameObject& controller = scene().createObject("GameController");
  // Held by the base type, so the checks below serve both campaigns' controllers.
  game::MissionController* mission = nullptr;
  if (GetParam() == Campaign::First) {
    mission = &controller.addComponent<game::gui>();
    // The weapons are wired before bindMissionHud runs, because binding looks for components
    // already on the controller and logs those it does not find.
    content::wireWeaponHud(controller, hud.weapons);
    controller.addComponent<game::Booster>();
  } else {
    mission = &controller.addComponent<game::gui1>();
    content::wireFlightHudWeapons(controller, hud.flight);
    controller.addComponent<game::Booster1>();
  }
  auto& clock = controller.addComponent<game::Timer>();
  auto& view = controller.addComponent<game::CameraSwitch>();
  testing_support::WarnCapture warnings;
  content::bindMissionHud(hud, controller);
  EXPECT_TRUE(warnings.lines().empty());

  // These compare addresses: the controller must refer to the very objects of this HUD, not to
  // others that look alike.
  EXPECT_EQ(mission->MC.get(), hud.missionComplete.get());
  EXPECT_EQ(mission->MF.get(), hud.missionFailed.get());
  EXPECT_EQ(mission->PauseMenu.get(), hud.pauseMenu.get());
  EXPECT_EQ(mission->TopBar.get(), hud.topBar.get());
  EXPECT_EQ(mission->GMissileBundle.get(), hud.guidedBundle.get());
  EXPECT_EQ(mission->MissileBundle.get(), hud.missileBundle.get());
  EXPECT_EQ(mission->BoosterBundle.get(), hud.boosterBundle.get());
  EXPECT_TRUE(mission->speedText && mission->AltitudeText && mission->Altmeter && mission->Speedmeter);
  EXPECT_TRUE(mission->Lmissile && mission->Rmissile && mission->GuidedFire && mission->GuidedFireFiller && mission->Filler);
  EXPECT_EQ(controller.getComponent<game::FireControls>()->topBar.get(), hud.topBar.get())
      << "the out-of-missiles panel hides the same group as every other panel";
  auto* boost = controller.getComponent<game::BoosterBase>();
  EXPECT_EQ(boost->BoosterImage.get(), hud.boostGauge.get());
  EXPECT_EQ(boost->BoosterBundle.get(), hud.boosterBundle.get());
  EXPECT_TRUE(clock.mins && clock.secs && clock.MilliSecs);
  EXPECT_EQ(view.CrossHairCam.get(), hud.crosshairCamera.get());

  // The campaign's own controls moved into the group the panels hide.
  const engine::Ref<GameObject> own = GetParam() == Campaign::First ? hud.weapons.fireButton : hud.flight.gunButton;
  EXPECT_TRUE(own->transform().isChildOf(hud.topBar->transform()));
  // The out-of-missiles panel has to stay outside that group, or hiding the group would hide the
  // panel as well.
  EXPECT_FALSE(hud.missileBundle->transform().isChildOf(hud.topBar->transform()));
}

INSTANTIATE_TEST_SUITE_P(Campaigns, MissionHudTest, testing::Values(Campaign::First, Campaign::Second),
                         [](const testing::TestParamInfo<Campaign>& campaign) {
                           // GoogleTest puts this after the test's name, so it must be unique and
                           // made of letters, digits or underscores.
                           return campaign.param == Campaign::First ? std::string("First") : std::string("Second");
                         });

}  // namespace
