// The holographic panel's control window and the GUI skin's preview window.
// The control window edits the panel settings every panel element reads (one
// set for the process); the preview window shows one of each control of the
// game's skin and opens with the control window's "SKIN PREVIEW" toggle.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/gui/gui_skin.h"
#include "engine/ui/rect.h"
#include "engine/gui/gui_scale.h"

namespace game {

class sliders : public engine::Component {
 public:
  // The panel settings, kept across scene loads.
  static inline float health = 100.0f;   // 0..100
  static inline float armor = 100.0f;    // 0..100
  static inline float bullets = 1.0f;    // the selected weapon, 1..4
  static inline float opacity = 1.0f;    // 0..1
  static inline bool roboGui = true;     // the interface frame and grid shown
  // Back to the values a new process starts with.
  static void resetSettings();

  std::shared_ptr<engine::GuiSkin> mySkin;  // none: the game's skin
  // The windows in reference pixels (a 1280x720 screen), drawn times the screen's GUI scale.
  engine::Rect windowRect0;  // the preview; placed from the screen width in awake
  engine::Rect windowRect1{50.0f, 10.0f, 450.0f, 520.0f};
  bool ToggleBTN = false;
  bool Window0 = false;
  bool Window1 = true;
  float HorizSliderValue = 0.5f;
  float VertSliderValue = 0.5f;
  float bul = 1.0f;

  void MyWindow0(int windowID);
  void MyWindow1(int windowID);

 protected:
  void awake() override;
  void onGUI() override;

 private:
  float scale_ = 1.0f;     // this frame's GUI scale
  engine::ScaledSkin scaledSkin_;  // the windows' skin at that scale
};

}  // namespace game
