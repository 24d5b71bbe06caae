// The main menu: first-run volumes written once, the bars' steps and limits,
// the music kept at a third of its bar, the back key's panels, the outside
// pages; and the volume components of other scenes.
#include "game/shell/main_menu.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/shell/outside_pages.h"
#include "game/shell/pref_keys.h"
#include "game/shell/volume.h"
#include "support/engine_fixture.h"
#include "support/frame_input.h"

namespace {

using engine::GameObject;
using game::MainMenuController;

// Drives the menu controller through its button methods and simulated key presses, then checks
// three places that must agree: the bar's fill, the stored volume and the audio sources. The sound
// volume is stored as the bar shows it, while the music is stored as a third of its bar. Opening
// the menu fills in missing volumes, so a test that wants its own values stores them before the
// scene loads. The last test leaves the menu and checks how components in other scenes apply the
// same two stored values.
class MainMenuTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    prefs = &eng().adoptSubsystem(engine::PrefsStore::open(":memory:"));
    eng().setInputSource(&keys);
  }
  // `keys` is a member of this class and is destroyed before the base fixture is torn down, so the
  // engine has to let go of the pointer first.
  void TearDown() override { eng().setInputSource(nullptr); }

  void openMenu() {
    load("menu2", [this](engine::Scene& s) {
      GameObject& cam = s.createObject("Main Camera");
      cam.setTag("MainCamera");
      cam.addComponent<engine::Camera>();
      // No field of the controller is set to this source, unlike the effect below, which is listed
      // in Soundaudio. The controller has to find it in the scene by itself, and the tests expect
      // its volume to follow the music setting.
      music = &cam.addComponent<engine::AudioSource>();
      GameObject& holder = s.createObject("menu");
      menu = &holder.addComponent<MainMenuController>();
      menu->Menu = s.createObject("Menu");
      GameObject& setting = s.createObject("Setting");
      setting.setActive(false);
      menu->Setting = setting;
      GameObject& dialog = s.createObject("quitdialog");
      dialog.setActive(false);
      menu->quitdialog = dialog;
      menu->soundBar = s.createObject("soundBar").addComponent<engine::Image>();
      menu->musicBar = s.createObject("musicBar").addComponent<engine::Image>();
      effect = &s.createObject("effect").addComponent<engine::AudioSource>();
      menu->Soundaudio.emplace_back(*effect);
    });
  }
  // The default of -1 lies outside the range of a volume, so a key that was never written cannot
  // pass for a stored one, not even for silence.
  float sound() const { return prefs->getFloat(game::keys::kSound, -1.0f); }
  float music_() const { return prefs->getFloat(game::keys::kMusic, -1.0f); }
  bool shown(const engine::Ref<GameObject>& o) const { return o->activeSelf(); }
  void pressEscape() {
    testing_support::pressKey(keys, engine::Key::Escape, [this] { step(); });
  }

  engine::PrefsStore* prefs = nullptr;
  MainMenuController* menu = nullptr;
  engine::AudioSource* music = nullptr;
  engine::AudioSource* effect = nullptr;
  testing_support::FrameInput keys;
};

TEST_F(MainMenuTest, TheFirstRunWritesTheVolumesOnceAndALaterRunKeepsThePlayersOwn) {
  openMenu();
  EXPECT_FLOAT_EQ(sound(), 0.6f);
  EXPECT_FLOAT_EQ(music_(), 0.3f);
  EXPECT_FLOAT_EQ(menu->soundBar->fillAmount, 0.6f);
  // The bar shows three times the stored music volume: 3 * 0.3 = 0.9.
  EXPECT_NEAR(menu->musicBar->fillAmount, 0.9f, 1e-6f);
  EXPECT_FLOAT_EQ(music->volume, 0.3f);
  EXPECT_FLOAT_EQ(effect->volume, 0.6f);

  // Zero is a volume the player may choose. A first-run check that took 0 for a missing key would
  // put 0.6 back, and this value would catch it.
  prefs->setFloat(game::keys::kSound, 0.0f);
  prefs->setFloat(game::keys::kMusic, 0.1f);
  openMenu();
  EXPECT_FLOAT_EQ(sound(), 0.0f);
  EXPECT_FLOAT_EQ(music_(), 0.1f);
  EXPECT_FLOAT_EQ(music->volume, 0.1f);
}

TEST_F(MainMenuTest, TheSoundBarStepsBy0071AndStopsAtItsEnds) {
  openMenu();
  engine::Image* bar = menu->soundBar.get();
  // Five presses reach 0.6 + 0.355 = 0.955. A sixth full step would give 1.026, so it is cut to 1.
  for (int k = 0; k < 5; ++k) menu->soundIncrease(bar);
  EXPECT_NEAR(sound(), 0.6f + 5 * 0.071f, 1e-5f);
  menu->soundIncrease(bar);  // the sixth press stops at full
  EXPECT_FLOAT_EQ(sound(), 1.0f);
  menu->soundIncrease(bar);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(effect->volume, 1.0f);

  // On the way down the source gets the stored value divided by 0.7, here 0.929 / 0.7 = 1.327,
  // while the preference keeps 0.929.
  menu->soundDecrease(bar);
  EXPECT_NEAR(sound(), 0.929f, 1e-5f);
  EXPECT_NEAR(effect->volume, 0.929f / 0.7f, 1e-4f);  // louder than stored until the next step up
  // Twenty steps of 0.071 add up to 1.42, more than the 0.929 left, so the later presses also
  // check that the bar does not go below zero.
  for (int k = 0; k < 20; ++k) menu->soundDecrease(bar);
  EXPECT_FLOAT_EQ(sound(), 0.0f);
  // A step up gives the source the stored value undivided, so from zero it ends at exactly one
  // step, 0.071.
  menu->soundIncrease(bar);
  EXPECT_NEAR(effect->volume, 0.071f, 1e-5f);
}

TEST_F(MainMenuTest, TheMusicIsAThirdOfItsBarAndNeverAboveAThird) {
  openMenu();
  engine::Image* bar = menu->musicBar.get();
  // The bar moves from 0.9 to 0.971 and a third of that, about 0.324, is stored. The next step
  // would reach 1.042 and is cut to 1, which limits the music to 1/3.
  menu->MusicIncrease(bar);
  EXPECT_NEAR(music_(), (0.9f + 0.071f) / 3.0f, 1e-5f);
  menu->MusicIncrease(bar);  // the second press reaches full
  for (int k = 0; k < 3; ++k) menu->MusicIncrease(bar);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
  EXPECT_NEAR(music_(), 1.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(music->volume, 1.0f / 3.0f, 1e-6f);
  for (int k = 0; k < 20; ++k) menu->MusicDecrease(bar);
  EXPECT_FLOAT_EQ(music_(), 0.0f);
}

TEST_F(MainMenuTest, TheBackKeyTogglesTheQuitDialogAndClosesSettingsFirst) {
  openMenu();
  pressEscape();
  EXPECT_TRUE(shown(menu->quitdialog));
  EXPECT_FALSE(shown(menu->Menu));
  pressEscape();
  EXPECT_FALSE(shown(menu->quitdialog));
  EXPECT_TRUE(shown(menu->Menu));
  // Opens the dialog once more so that Dissmissquit() has something to close. It must also clear
  // Quit, since the settings part below starts from that state.
  pressEscape();
  EXPECT_TRUE(shown(menu->quitdialog));
  menu->Dissmissquit();
  EXPECT_FALSE(menu->Quit);

  menu->settings();
  EXPECT_TRUE(shown(menu->Setting));
  // With the settings open, one press only returns to the menu: the quit dialog stays hidden and
  // Quit stays false.
  pressEscape();
  EXPECT_FALSE(shown(menu->Setting));
  EXPECT_TRUE(shown(menu->Menu));
  EXPECT_FALSE(menu->Quit);
  EXPECT_FALSE(shown(menu->quitdialog));
}

TEST_F(MainMenuTest, ButtonsLeadOnwardAndOpenTheOutsidePages) {
  // play() leads to this scene, so it has to be registered before the last step of the test.
  eng().catalogue().add("store", [](engine::Scene&) {});
  openMenu();
  auto& platform = static_cast<engine::HeadlessPlatform&>(eng().platform());
  EXPECT_TRUE(platform.screenKeptOn);
  // Pairs each button method with the page it must open, so a new button needs only a new row.
  const std::pair<void (MainMenuController::*)(), const char*> pages[] = {
      {&MainMenuController::more, game::outside_pages::kMoreGames},
      {&MainMenuController::share, game::outside_pages::kPrivacyPolicy},
      {&MainMenuController::Rate, game::outside_pages::kPromoA},
      {&MainMenuController::openPromoPageA, game::outside_pages::kPromoA},
      {&MainMenuController::openPromoPageB, game::outside_pages::kPromoB},
      {&MainMenuController::openPromoPageC, game::outside_pages::kPromoC},
  };
  MainMenuController& controller = *menu;
  // The pointer-to-member operator binds more loosely than a call, so the parentheses around
  // controller.*page.first are required.
  for (const auto& page : pages) {
    (controller.*page.first)();
    EXPECT_EQ(platform.lastURL, page.second);
  }
  // Quitting only raises a request that the engine reports. Frames can still be stepped
  // afterwards, which lets the same test go on to play().
  menu->QuitApp();
  EXPECT_TRUE(eng().quitRequested());
  menu->play();
  step();
  EXPECT_EQ(scene().name(), "store");
}

TEST_F(MainMenuTest, OtherScenesTakeTheStoredVolumesAbsoluteOrScalingTheirOwn) {
  // Stored before the load, because the components take their volumes from here as the scene
  // starts.
  prefs->setFloat(game::keys::kSound, 0.5f);
  prefs->setFloat(game::keys::kMusic, 0.25f);
  engine::AudioSource *click = nullptr, *tune = nullptr, *cameraMusic = nullptr, *engineHum = nullptr;
  load("Scene1", [&](engine::Scene& s) {
    GameObject& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>();
    cameraMusic = &cam.addComponent<engine::AudioSource>();
    // A volume of its own other than 1 tells scaling from replacing: scaled it becomes 0.8 * 0.25
    // = 0.2, replaced it would be 0.25. The hum's 0.4 serves the same purpose for the sound
    // volume.
    cameraMusic->volume = 0.8f;
    GameObject& a = s.createObject("click");
    click = &a.addComponent<engine::AudioSource>();
    a.addComponent<game::SoundController>();
    GameObject& b = s.createObject("tune");
    tune = &b.addComponent<engine::AudioSource>();
    b.addComponent<game::MusicController>();
    GameObject& hum = s.createObject("hum");
    engineHum = &hum.addComponent<engine::AudioSource>();
    engineHum->volume = 0.4f;
    s.createObject("levelsound").addComponent<game::LevelSoundmanger>().Soundaudio.emplace_back(*engineHum);
    // A source without one is left alone.
    s.createObject("silent").addComponent<game::SoundController>();
  });
  step();
  EXPECT_FLOAT_EQ(click->volume, 0.5f);
  EXPECT_FLOAT_EQ(tune->volume, 0.25f);
  EXPECT_FLOAT_EQ(cameraMusic->volume, 0.8f * 0.25f);
  EXPECT_FLOAT_EQ(engineHum->volume, 0.4f * 0.5f);
}

}  // namespace
