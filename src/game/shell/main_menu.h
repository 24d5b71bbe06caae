// The main menu "menu2": Play into the hangar, the settings panel with the
// sound and music bars, the outside pages, and the quit dialog that the back
// key (Escape) opens and closes. It also writes the first-run volumes.
#pragma once
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
}

namespace game {

class MainMenuController : public engine::Component {
 public:
  static constexpr float kStep = 0.071f;  // one press of a volume button

  engine::Ref<engine::GameObject> quitdialog;
  engine::Ref<engine::GameObject> Setting;
  engine::Ref<engine::GameObject> Menu;
  bool Quit = false;  // the quit dialog is open (by the back key or QUIT)
  engine::AudioClipPtr click;
  engine::Ref<engine::Image> soundBar;
  engine::Ref<engine::Image> musicBar;
  std::vector<engine::Ref<engine::AudioSource>> Soundaudio;

  void play();
  // The arcade range, flown with the keyboard and mouse.
  void arcade();
  // The holographic status panel and its control window.
  void holoPanel();
  void settings();
  void back();
  void Dissmissquit();
  // The menu's QUIT: asks first, in the dialog the back key opens.
  void openQuitDialog();
  void QuitApp();
  void more();
  void share();
  void Rate();
  void openPromoPageA();
  void openPromoPageB();
  void openPromoPageC();
  void soundIncrease(engine::Image* bar);
  void soundDecrease(engine::Image* bar);
  void MusicIncrease(engine::Image* bar);
  void MusicDecrease(engine::Image* bar);

 protected:
  void awake() override;
  void start() override { Quit = false; }
  void update() override;

 private:
  void clickSound();
  void showQuitDialog(bool shown);
  void open(const char* url);
  void setEffectsVolume(float volume);
  void setMusicVolume(float volume);
  // Moves the bar by delta within 0..1 and returns its new fill.
  static float stepBar(engine::Image* bar, float delta);
};

}  // namespace game
