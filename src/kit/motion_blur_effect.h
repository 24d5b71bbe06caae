// The boost's speed blur: the picture smeared outward from the screen centre,
// as if rushing forward, by an amount from 0 (none) to 1 (full). At 0 the
// effect costs nothing: the camera draws straight to the screen.
#pragma once
#include "engine/render/post_effect.h"
#include "engine/render/shader.h"

namespace kit {

class MotionBlurEffect : public engine::PostEffect {
 public:
  float blurAmount = 0.0f;  // 0..1; values outside are clamped when drawn

  void apply(engine::PostContext& context) override;
  bool changesPicture() const override;

 private:
  engine::ShaderProgram program_;
  bool buildTried_ = false;
};

}  // namespace kit
