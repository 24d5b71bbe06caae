/*
 * Ages an opacity on the GUI's drawing passes and stretches a texture over the screen with it.
 */
#include "game/shell/fade.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/gui/gui_calls.h"

namespace game {

void FadeInOut_new::start() {
  alpha = 1.0f;
  fadeOut();
}

void FadeInOut_new::onGUI() {
  engine::gui::setDepth(drawDepth);
  if (!engine::gui::drawingPass()) return;  // the layout pass draws nothing and must not age the fade
  alpha = std::clamp(alpha + fadeSpeed * static_cast<float>(fadeDir) * time().deltaTime, 0.0f, 1.0f);
  // Caps alpha itself, so the opening 1.0 falls to 0.8 on the first drawing pass.
  alpha = std::min(alpha, kCeiling);
  const glm::vec4 before = engine::gui::color();
  engine::gui::setColor({before.r, before.g, before.b, alpha});
  const auto w = static_cast<float>(engine().platform().screenWidth());
  const auto h = static_cast<float>(engine().platform().screenHeight());
  if (fadeOutTexture) engine::gui::drawTexture({0.0f, 0.0f, w, h}, fadeOutTexture);
  // The GUI colour outlives this call; later drawing would inherit the fade's alpha.
  engine::gui::setColor(before);
}

}  // namespace game
