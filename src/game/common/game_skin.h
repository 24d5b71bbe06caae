// The game's own immediate-mode GUI look: dark glass panels with a cyan edge
// glow and chamfered corners, shared by every GUI window and overlay of the
// game. Besides the built-in control styles it defines "ShortLabel" (a
// heading that keeps to its text's width), "ShortButton" (a button of fixed
// width that does not stretch) and "Divider" (a thin glowing rule).
#pragma once
#include <memory>

#include "engine/gui/gui_skin.h"

namespace game {

// One skin for the process, built on first use; its textures are shared.
const std::shared_ptr<engine::GuiSkin>& gameSkin();

}  // namespace game
