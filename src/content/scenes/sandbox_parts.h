// The pieces of the sandbox scene, built by buildSandbox.
#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/gui/gui_skin.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace content::sandbox {

// What of the world the control panel drives.
struct SandboxWorld {
  engine::Ref<engine::AudioSource> engineSound;
  engine::Ref<engine::TextMesh> sign;
};

// Sky, terrain, the camera, the formation with its exhaust and smoke, the sign
// and the engine sound.
SandboxWorld buildWorld(engine::Scene& scene);

// The retained HUD: a canvas with sprite, colour and tinted images, the three
// fill methods, texts, a smoke button and a slider that sets the gauges.
void buildHud(engine::Scene& scene);

// Gently rocks an aircraft about its rest pose, as if riding light turbulence.
class Bob : public engine::Component {
 public:
  float phase = 0.0f;

 protected:
  void start() override;
  void update() override;

 private:
  glm::vec3 restPosition_{0.0f};
  glm::vec3 restEuler_{0.0f};
};

// Keeps the HUD alive: the radial gauge pulses and the readouts follow the slider.
class HudReadouts : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Image> horizontalFill, verticalFill, radialFill;
  engine::Ref<engine::Text> sliderValue, radialValue;

 protected:
  void update() override;
};

// The immediate-mode panel: a draggable window with a label, a toggle and a
// slider for the engine sound, a text field for the sign and a button that
// sends the formation through a barrel roll.
class ControlPanel : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> engineSound;
  engine::Ref<engine::TextMesh> sign;

 protected:
  void awake() override;
  void onGUI() override;

 private:
  void contents();
  void roll(bool on);

  std::shared_ptr<engine::GuiSkin> skin_;
  engine::Rect rect_{0, 0, 0, 0};
  int rolls_ = 0;
};

}  // namespace content::sandbox
