/*
 * Drives the "menu2" and "holopanel" scenes by name from the scene catalogue, as a player would,
 * with mouse and key input. A test loads a scene and steps once before it looks objects up, then
 * alternates input with steps and reads the result from components, the GUI's draw records or the
 * current scene's name. The slider settings are shared by the whole process, so the fixture resets
 * them on both sides of a test.
 */
#include <gtest/gtest.h>

#include "content/scenes.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/gui/gui.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/rect_transform.h"
#include "game/holo/gauges.h"
#include "game/holo/sliders.h"
#include "game/holo/test_movers.h"
#include "support/engine_fixture.h"
#include "support/game_subsystems.h"
#include "support/pointer_input.h"
#include "support/warn_capture.h"

namespace {

class HoloPanelScene : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    // The first test leaves health at zero; without the resets that value would reach whichever
    // test runs next.
    game::sliders::resetSettings();
    testing_support::addGameSubsystems(eng());
    content::registerScenes(eng().catalogue());
  }
  void TearDown() override { game::sliders::resetSettings(); }
  // Takes two frames, one with the button down and one with it released at the same point. The
  // point is in screen pixels with y counted up from the bottom.
  void press(glm::vec2 at) {
    pointer.mouseDown(at);
    step();
    pointer.mouseUp(at);
    step();
  }
  // Returns null for a material without a texture, but the object, its renderer and its material
  // must exist, as none of them is checked.
  const engine::Texture* textureOf(const char* name) {
    return scene().find(name)->getComponent<engine::MeshRenderer>()->material->texture.get();
  }

  testing_support::PointerInput pointer{eng()};
};

TEST_F(HoloPanelScene, TheMainMenuOpensThePanelWhoseEveryElementFindsItsArtAndEscapeOrMenuLeadBack) {
  ASSERT_TRUE(eng().loadSceneNow("menu2"));
  step();
  const engine::Rect r = scene().find("Holo panel")->getComponent<engine::RectTransform>()->screenRect();
  {
    testing_support::WarnCapture warns;
    press({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    step();
    ASSERT_EQ(scene().name(), "holopanel");
    run(2.0);
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(warns.lines().empty()) << warns.lines().front();  // no resource missing, no style unknown
  }
  EXPECT_NE(textureOf("Health"), nullptr);
  EXPECT_NE(textureOf("Armor"), nullptr);
  EXPECT_NE(textureOf("Pulse"), nullptr);
  EXPECT_NE(textureOf("weapon"), nullptr);
  EXPECT_NE(scene().find("bullet63"), nullptr);
  EXPECT_FALSE(scene().find("p_text")->getComponent<engine::TextMesh>()->text.empty());
  EXPECT_NE(scene().find("Ecg point"), nullptr);

  // Emptying the health shows the gauge's last frame.
  game::sliders::health = 0.0f;
  step();
  EXPECT_EQ(scene().findComponent<game::health>()->frameCounter, 19);

  pointer.next([](engine::InputState& s) { s.setKey(engine::Key::Escape, true); });
  step(2);
  EXPECT_EQ(scene().name(), "menu2");

  ASSERT_TRUE(eng().loadSceneNow("holopanel"));
  step();
  const engine::Gui& gui = *eng().subsystem<engine::Gui>();
  const engine::GuiDrawRecord* menu = nullptr;
  for (const auto& d : gui.drawnLastFrame())
    if (d.kind == engine::GuiElementKind::Button && d.text == "MENU") menu = &d;
  ASSERT_NE(menu, nullptr);
  // GUI rects count y down from the top and the mouse counts up from the bottom, hence the flip: a
  // button at y 10 and 40 high is pressed at 720 - 30 = 690.
  press({menu->rect.x + menu->rect.width * 0.5f, 720.0f - (menu->rect.y + menu->rect.height * 0.5f)});
  step();
  EXPECT_EQ(scene().name(), "menu2");
}

TEST_F(HoloPanelScene, TheTestMoversRunInTheirCornerAndSpaceFiresTheTurntableJet) {
  ASSERT_TRUE(eng().loadSceneNow("holopanel"));
  step();
  engine::GameObject* blip = scene().find("Scan dot");
  engine::GameObject* jet = scene().find("Test jet");
  engine::GameObject* carrier = scene().find("Test carrier");
  ASSERT_TRUE(blip && jet && carrier);
  const glm::vec3 start = blip->transform().position();
  const float startYaw = jet->transform().eulerAngles().y;
  run(1.0);
  EXPECT_NEAR(blip->transform().position().x - start.x, 10.0f, 0.5f) << "the blip runs right at 10 a second";
  EXPECT_EQ(scene().find("Test bolt"), nullptr);

  pointer.next([](engine::InputState& s) { s.setKey(engine::Key::Space, true); });
  step(10);
  EXPECT_NE(scene().find("Test bolt"), nullptr) << "Space fires the turntable jet's gun";
  pointer.next([](engine::InputState& s) { s.setKey(engine::Key::Space, false); });

  run(2.0);  // the fly-by let go at the start rolls two seconds in
  const auto* flyBy = scene().findComponent<game::translation>();
  ASSERT_TRUE(flyBy && flyBy->x);
  EXPECT_TRUE(flyBy->x->getBool("Multiroling"));
  // The turntable jet keeps after the circling carrier's heading, a little behind it.
  const float lag = std::abs(std::remainder(jet->transform().eulerAngles().y - carrier->transform().eulerAngles().y, 360.0f));
  // The remainder folds the difference into -180 to 180, so headings of 350 and 10 degrees are 20
  // apart, not 340.
  EXPECT_LT(lag, 30.0f);
  EXPECT_GT(std::abs(std::remainder(jet->transform().eulerAngles().y - startYaw, 360.0f)), 20.0f) << "it has turned";
}

}  // namespace
