// The sandbox scene builds headless with everything it is there to show, and
// its HUD button and GUI panel are live.
#include "content/scenes/sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/aircraft/aircraft_builder.h"
#include "content/scenes.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/gui/gui.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "support/pointer_input.h"

namespace {

using namespace engine;

// Builds the sandbox scene with silent audio, a UI and a GUI layer, then puts it through one long
// test in two halves. The first half inspects what the scene holds, from the world, aircraft and
// exhausts to the HUD's images. The second half drives the controls, mostly with a simulated
// pointer, and looks for the effect elsewhere: on the smoke lines, the gauges and the animators.
// Smoke and images found in the first half are examined again in the second, so the scene is
// loaded once and kept.
class SandboxScene : public testing_support::EngineFixture {
 protected:
  SandboxScene() {
    eng().addSubsystem<Audio>(AudioMode::Silent);
    eng().addSubsystem<RenderSystem>(false);
    eng().addSubsystem<UiSystem>();
    gui = &eng().addSubsystem<Gui>(false);
    content::registerScenes(eng().catalogue());
  }
  Gui* gui = nullptr;
};

TEST_F(SandboxScene, BuildsEveryShowcasedPieceAndItsControlsWork) {
  // The load below goes unchecked, so an unregistered scene has to stop the test here.
  ASSERT_GE(eng().catalogue().indexOf(content::kSandboxScene), 0);
  testing_support::PointerInput input(eng());
  eng().loadSceneNow(content::kSandboxScene);
  step(3);
  Scene& s = scene();

  // The world.
  ASSERT_NE(s.findComponent<SceneEnvironment>(), nullptr);
  EXPECT_NE(s.findComponent<SceneEnvironment>()->environment.fogMode, FogMode::Off);
  ASSERT_NE(Camera::main(s), nullptr);
  ASSERT_NE(s.find("Terrain"), nullptr);
  EXPECT_GE(s.findAllWithTag("Aircraft").size(), 3u);
  const auto exhausts = s.findComponents<ParticleSystem>();
  // all_of is true for an empty list, so without this a scene with no exhausts would pass the next
  // check.
  ASSERT_FALSE(exhausts.empty());
  EXPECT_TRUE(std::all_of(exhausts.begin(), exhausts.end(), [](auto* p) { return p->isPlaying() && !p->particles().empty(); }));
  // Held from here on for the check after the HUD button is pressed.
  const auto smoke = s.findAllWithTag("Smoke");
  ASSERT_FALSE(smoke.empty());
  ASSERT_NE(s.findComponent<TextMesh>(), nullptr);
  EXPECT_FALSE(s.findComponent<TextMesh>()->text.empty());
  const AudioSource* sound = s.findComponent<AudioSource>();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->loop);
  EXPECT_TRUE(sound->isPlaying());

  // The HUD: images with a sprite, in plain colour and tinted, each fill method, texts, a button, a slider.
  const auto images = s.findComponents<Image>();
  // A set drops repeats, so the HUD may use a method many times, but the comparison below fails on
  // a missing method and on an extra one alike.
  std::set<FillMethod> fills;
  bool plain = false, tintedSprite = false;
  for (const Image* img : images) {
    if (img->type == ImageType::Filled) fills.insert(img->fillMethod);
    plain |= !img->sprite;
    // White at full alpha leaves a sprite's own colours alone, so it does not count as a tint.
    tintedSprite |= img->sprite && img->color != glm::vec4(1.0f);
  }
  EXPECT_EQ(fills, (std::set<FillMethod>{FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}));
  EXPECT_TRUE(plain);
  EXPECT_TRUE(tintedSprite);
  EXPECT_FALSE(s.findComponents<Text>().empty());
  ASSERT_NE(s.findComponent<Slider>(), nullptr);
  Button* button = s.findComponent<Button>();
  ASSERT_NE(button, nullptr);

  // The button turns the smoke off; the slider sets the gauges.
  const glm::vec2 at = button->gameObject().getComponent<RectTransform>()->screenRect().center();
  // Press and release get a frame each, so the button sees both halves of the click.
  input.mouseDown(at);
  step();
  input.mouseUp(at);
  step();
  for (GameObject* trail : smoke) EXPECT_FALSE(trail->getComponent<LineRenderer>()->enabled()) << "smoke still on";
  s.findComponent<Slider>()->setValue(0.2f);
  step();
  for (const Image* img : images) {
    // The straight gauges must take the slider's 0.2 as their fill; the radial one is left out of
    // the check.
    if (img->type == ImageType::Filled && img->fillMethod != FillMethod::Radial360) {
      EXPECT_FLOAT_EQ(img->fillAmount, 0.2f);
    }
  }

  // The GUI panel: a window with a label, a button, a toggle, a slider and a text field.
  std::set<GuiElementKind> drawn;
  for (const GuiDrawRecord& r : gui->drawnLastFrame()) drawn.insert(r.kind);
  for (GuiElementKind kind : {GuiElementKind::Window, GuiElementKind::Label, GuiElementKind::Button, GuiElementKind::Toggle,
                              GuiElementKind::HorizontalSlider, GuiElementKind::TextField})
    EXPECT_TRUE(drawn.count(kind)) << guiElementKindName(kind);

  // Its button sends the formation through a barrel roll.
  const auto& records = gui->drawnLastFrame();
  const auto rollButton = std::find_if(records.begin(), records.end(), [](const GuiDrawRecord& r) {
    return r.kind == GuiElementKind::Button && r.text.find("Barrel roll") != std::string::npos;
  });
  ASSERT_NE(rollButton, records.end());
  const glm::vec2 centre = rollButton->rect.center();
  // The pointer counts up from the bottom, so a centre 100 pixels below the top is pressed at 720
  // - 100 = 620. The HUD button above needed no flip, its rectangle being in the pointer's
  // coordinates already.
  const glm::vec2 press(centre.x, 720.0f - centre.y);  // GUI pixels run down from the top
  input.mouseDown(press);
  step();
  input.mouseUp(press);
  step();
  for (GameObject* jet : s.findAllWithTag("Aircraft"))
    EXPECT_TRUE(content::aircraftParts(*jet).model->getComponent<Animator>()->getBool("Multiroling")) << jet->name();
}

}  // namespace
