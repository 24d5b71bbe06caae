// The first campaign's weapon HUD: every control stays on the screen at
// phone and tablet shapes, the missile lamps flash while "blink" holds, and
// the marker's two sprites tell a hit from a miss.
#include "content/hud/weapon_hud.h"
#include "content/hud/weapon_hud_common.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

// Builds a new weapon HUD into its own scene for each test, so a blinking lamp or an opened panel
// does not carry over.
class WeaponHudTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    load("hud", [this](engine::Scene& s) { hud = content::buildWeaponHud(s); });
  }
  content::WeaponHud hud;
};

TEST_F(WeaponHudTest, ControlsStayOnScreenAtPhoneAndTabletShapes) {
  auto& platform = static_cast<engine::HeadlessPlatform&>(eng().platform());
  // The missile panel's close button is in the list, which is why the panel itself is opened
  // before anything is measured.
  const engine::Ref<GameObject> controls[] = {hud.topBar,         hud.cockpitButton, hud.gunIcon,
                                              hud.missileIcon,    hud.leftMissile,   hud.rightMissile,
                                              hud.fireButton,     hud.weaponSwitch,  hud.missileBundleClose,
                                              hud.crosshair};
  hud.missileBundle->setActive(true);
  // Runs from a wide 20:9 phone to a 4:3 tablet, so an element anchored to the wrong edge leaves
  // the screen in at least some of them.
  const glm::ivec2 screens[] = {{1280, 720}, {2400, 1080}, {1600, 720}, {1024, 768}, {800, 600}};
  for (const glm::ivec2 size : screens) {
    platform.setScreenSize(size.x, size.y);
    for (const auto& c : controls) {
      ASSERT_TRUE(c);
      const engine::Rect r = c->getComponent<engine::RectTransform>()->screenRect();
      // Half a pixel either way is allowed for rounding in the canvas scale.
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= size.x + 0.5f && r.yMax() <= size.y + 0.5f)
          << c->name() << " leaves the " << size.x << "x" << size.y << " screen";
    }
    // The bar spans the top edge whatever the screen's shape.
    const engine::Rect bar = hud.topBar->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_NEAR(bar.width, static_cast<float>(size.x), 1.0f);
    EXPECT_NEAR(bar.yMax(), static_cast<float>(size.y), 1.0f);
  }
}

// A lamp flashes by its scale: 1 is shown, 0 is hidden. The test watches 40 frames and needs to
// see both ends at least once, without fixing the rate.
TEST_F(WeaponHudTest, MissileLampsFlashWhileBlinkHoldsAndSettleWhenItStops) {
  for (const auto& lamp : {hud.leftMissile, hud.rightMissile}) {
    auto* animator = lamp->getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Both flags are set before the next step, so the two animations start in the same frame; the
    // equality check in the loop depends on that.
    animator->setBool("blink", true);
  }
  bool shown = false, hidden = false;
  for (int frame = 0; frame < 40; ++frame) {
    step();
    const float s = hud.leftMissile->transform().localScale().x;
    shown = shown || s > 0.99f;
    hidden = hidden || s < 0.01f;
    EXPECT_FLOAT_EQ(s, hud.rightMissile->transform().localScale().x) << "the two flash together";
  }
  EXPECT_TRUE(shown && hidden);
  // Only the left lamp is stopped. It must come back to full scale even if the flag falls while
  // the lamp is hidden, and it has ten frames to do so.
  hud.leftMissile->getComponent<engine::Animator>()->setBool("blink", false);
  step(10);
  EXPECT_FLOAT_EQ(hud.leftMissile->transform().localScale().x, 1.0f);
}

TEST_F(WeaponHudTest, TheMarkerStartsHiddenAndItsSpritesDiffer) {
  EXPECT_EQ(hud.hitMarker->tag(), "HitTex");
  // The marker is hidden through its image's enabled flag, so that is what is checked here.
  EXPECT_FALSE(hud.hitMarker->getComponent<engine::Image>()->enabled());
  const auto hit = content::hitMarkerSprite(), miss = content::missMarkerSprite();
  ASSERT_TRUE(hit && miss);
  EXPECT_EQ(content::hitMarkerSprite(), hit) << "one texture, shared";
  // Somewhere in each painted sprite: the hit is red, the miss is grey.
  auto mostOpaque = [](const engine::Texture& t) {
    // Starts at zero alpha and replaces on strictly greater alpha, so among equally opaque texels
    // the first in row order wins.
    glm::vec4 best{0.0f};
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x)
        if (t.pixel(x, y).a > best.a) best = t.pixel(x, y);
    return best;
  };
  const glm::vec4 h = mostOpaque(*hit), m = mostOpaque(*miss);
  EXPECT_GT(h.r, 0.8f);
  EXPECT_LT(h.g, 0.4f);
  // Grey means nearly equal channels. Neighbours are compared, so (0.50, 0.58, 0.66) still passes
  // although red and blue are 0.16 apart.
  EXPECT_NEAR(m.r, m.g, 0.1f);
  EXPECT_NEAR(m.g, m.b, 0.1f);
}

}  // namespace
