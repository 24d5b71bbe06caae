// The looks of the arcade range's overlay: its GUI skin (the game's own, with
// the "Backdrop" behind the pause and game-over screens and their "Title"), the emblem over
// those screens, and the icons of the jet's gun and missiles. All are drawn
// here, once, and shared.
#pragma once
#include <memory>

#include "engine/gui/gui_skin.h"
#include "engine/render/texture.h"

namespace content {

const std::shared_ptr<engine::GuiSkin>& arcadeSkin();
engine::TexturePtr arcadeEmblem();
engine::TexturePtr gunIcon();
engine::TexturePtr missileIcon();

}  // namespace content
