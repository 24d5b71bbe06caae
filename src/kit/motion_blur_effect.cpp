#include "kit/motion_blur_effect.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// Eight taps along the line to the centre: the centre stays sharp, the edges
// streak most, as the world rushes past the canopy.
constexpr const char* kBlurShader = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_source;
uniform float u_amount;
out vec4 o_color;
void main() {
  vec2 toCentre = vec2(0.5) - v_uv;
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 8; ++i) {
    float k = float(i) / 7.0;
    sum += texture(u_source, v_uv + toCentre * (k * 0.09 * u_amount)).rgb;
  }
  o_color = vec4(sum / 8.0, 1.0);
}
)";

float clampedAmount(float amount) { return std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

}  // namespace

// A shader that failed to build is skipped too, so the picture still reaches the screen.
bool MotionBlurEffect::changesPicture() const {
  return clampedAmount(blurAmount) > 0.001f && (!buildTried_ || program_.valid());
}

void MotionBlurEffect::apply(engine::PostContext& context) {
  if (!buildTried_) {
    buildTried_ = true;  // a failed build is logged once
    program_.buildFullScreen("motion blur", kBlurShader);
  }
  const float amount = clampedAmount(blurAmount);
  context.drawFullScreen(program_, [amount](engine::ShaderProgram& p) { p.set("u_amount", amount); });
}

}  // namespace kit
