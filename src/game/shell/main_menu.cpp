/*
 * Runs the menu's panels, volumes and links. At awake the stored volumes set the bars and the
 * audio sources; from then on a volume button moves its bar, and the bar's new fill is what gets
 * stored and played. The back key and the buttons switch the same panels, with Quit recording
 * whether the dialog is open.
 */
#include "game/shell/main_menu.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/stored_volume.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/shell/outside_pages.h"
#include "game/shell/pref_keys.h"
#include "game/shell/ui_sound.h"

namespace game {

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->setActive(on);
}

// A missing object counts as inactive, so without a settings panel the back key goes straight to
// the quit dialog.
bool active(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* o = object.get();
  return o && o->activeSelf();
}

}  // namespace

void MainMenuController::awake() {
  engine().platform().keepScreenOn(true);
  // The defaults go in before the volumes are read below, so a first run already shows and plays
  // them. A key that exists is kept, even at 0.
  if (auto* prefs = engine().subsystem<engine::PrefsStore>()) {
    if (!prefs->hasKey(keys::kSound)) prefs->setFloat(keys::kSound, 0.6f);
    if (!prefs->hasKey(keys::kMusic)) prefs->setFloat(keys::kMusic, 0.3f);
  }
  const float sound = kit::soundVolume(engine());
  const float music = engine::storedVolume(engine(), keys::kMusic);
  if (engine::Image* bar = soundBar.get()) bar->fillAmount = sound;
  // Music is stored at a third of its bar: 0.3 fills it to 0.9. The cap holds the bar at full for
  // stored values above 1/3.
  if (engine::Image* bar = musicBar.get()) bar->fillAmount = std::min(music * 3.0f, 1.0f);
  setMusicVolume(music);
  setEffectsVolume(sound);
}

// One press does one thing: it closes the settings if they are open, and otherwise opens or closes
// the quit dialog.
void MainMenuController::update() {
  if (!input().keyDown(engine::Key::Escape)) return;
  clickSound();
  if (active(Setting)) {
    setActive(Setting, false);
    setActive(Menu, true);
    return;
  }
  showQuitDialog(!Quit);
}

// Quit and both panels have to change together, because the back key toggles from Quit and not
// from what is visible.
void MainMenuController::showQuitDialog(bool shown) {
  Quit = shown;
  setActive(quitdialog, shown);
  setActive(Menu, !shown);
}

void MainMenuController::clickSound() { playUiClip(*this, click); }

void MainMenuController::open(const char* url) { engine().platform().openURL(url); }

void MainMenuController::setEffectsVolume(float volume) {
  for (const auto& source : Soundaudio)
    if (engine::AudioSource* s = source.get()) s->volume = volume;
}

// The music source is looked up on the main camera's object; when either is absent, nothing is
// set.
void MainMenuController::setMusicVolume(float volume) {
  if (engine::Camera* cam = engine::Camera::main(scene()))
    if (auto* music = cam->gameObject().getComponent<engine::AudioSource>()) music->volume = volume;
}

// The bar's fill is the current volume, so steps build on it and not on the store. With no bar the
// result is 0, which the callers store and apply.
float MainMenuController::stepBar(engine::Image* bar, float delta) {
  if (!bar) return 0.0f;
  bar->fillAmount = std::clamp(bar->fillAmount + delta, 0.0f, 1.0f);
  return bar->fillAmount;
}

void MainMenuController::play() {
  clickSound();
  engine().loadScene("store");
}

void MainMenuController::arcade() {
  clickSound();
  engine().loadScene("arcade");
}

void MainMenuController::holoPanel() {
  clickSound();
  engine().loadScene("holopanel");
}

void MainMenuController::settings() {
  clickSound();
  setActive(Setting, true);
  setActive(Menu, false);
}

void MainMenuController::back() {
  clickSound();
  setActive(Menu, true);
  setActive(Setting, false);
}

void MainMenuController::Dissmissquit() {
  clickSound();
  showQuitDialog(false);
}

void MainMenuController::openQuitDialog() {
  clickSound();
  showQuitDialog(true);
}

void MainMenuController::QuitApp() {
  clickSound();
  engine().requestQuit();
}

void MainMenuController::more() {
  clickSound();
  open(outside_pages::kMoreGames);
}

void MainMenuController::share() {
  clickSound();
  open(outside_pages::kPrivacyPolicy);
}

void MainMenuController::Rate() { open(outside_pages::kRate); }
void MainMenuController::openPromoPageA() { open(outside_pages::kPromoA); }
void MainMenuController::openPromoPageB() { open(outside_pages::kPromoB); }
void MainMenuController::openPromoPageC() { open(outside_pages::kPromoC); }

// From the first-run 0.6, one press gives 0.671 for the bar, the store and the effects alike.
void MainMenuController::soundIncrease(engine::Image* bar) {
  clickSound();
  const float sound = stepBar(bar, kStep);
  if (auto* prefs = engine().subsystem<engine::PrefsStore>()) prefs->setFloat(keys::kSound, sound);
  setEffectsVolume(sound);
}

void MainMenuController::soundDecrease(engine::Image* bar) {
  clickSound();
  const float sound = stepBar(bar, -kStep);
  if (auto* prefs = engine().subsystem<engine::PrefsStore>()) prefs->setFloat(keys::kSound, sound);
  // The menu's effects play louder than the stored value after a step down,
  // until the next step up sets them back to it.
  setEffectsVolume(sound / 0.7f);
}

// The bar moves by the full step and the volume by a third of it: a fill of 0.9 becomes 0.971,
// stored as about 0.324. A full bar is therefore a volume of 1/3.
void MainMenuController::MusicIncrease(engine::Image* bar) {
  clickSound();
  const float music = stepBar(bar, kStep) / 3.0f;
  if (auto* prefs = engine().subsystem<engine::PrefsStore>()) prefs->setFloat(keys::kMusic, music);
  setMusicVolume(music);
}

void MainMenuController::MusicDecrease(engine::Image* bar) {
  clickSound();
  const float music = stepBar(bar, -kStep) / 3.0f;
  if (auto* prefs = engine().subsystem<engine::PrefsStore>()) prefs->setFloat(keys::kMusic, music);
  setMusicVolume(music);
}

}  // namespace game
