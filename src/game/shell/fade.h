// A full-screen fade drawn over everything by the immediate-mode GUI. It
// starts opaque (shown at its 0.8 ceiling) and fades out; fadeIn() brings it
// back, never above 0.8.
#pragma once
#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace game {

class FadeInOut_new : public engine::Component {
 public:
  static constexpr float kCeiling = 0.8f;

  engine::TexturePtr fadeOutTexture;
  float fadeSpeed = 0.3f;  // opacity change per second
  int drawDepth = -1;
  float alpha = 0.0f;
  int fadeDir = 1;  // +1 fading in, -1 fading out

  void fadeIn() { fadeDir = 1; }
  void fadeOut() { fadeDir = -1; }

 protected:
  void start() override;
  void onGUI() override;
};

}  // namespace game
