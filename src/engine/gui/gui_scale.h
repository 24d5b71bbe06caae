// How screens drawn with the immediate-mode GUI grow with the screen: as a
// canvas laid out for 1280x720 that keeps the height (the retained UI's rule,
// screenScale), so a 2400x1080 phone shows them half as large again as a
// 1280x720 window, text included. A screen lays itself out in those reference
// pixels and multiplies by guiScale; its skin comes from a ScaledSkin, whose
// type, spacing and fixed sizes follow the same factor.
#pragma once
#include <memory>

#include "engine/gui/gui_skin.h"
#include "engine/ui/rect.h"

namespace engine {

class Platform;

// Screen pixels per reference pixel for this screen.
float guiScale(const Platform& platform);
float guiScale(int screenWidth, int screenHeight);

Rect scaled(const Rect& r, float s);

// `base` with every size in it times `s` (the slice borders stay: they are texture pixels).
std::shared_ptr<GuiSkin> scaleSkin(const GuiSkin& base, float s);

// A scaled copy of a skin (none: the engine's default), made again only when
// the skin or the scale changes.
class ScaledSkin {
 public:
  const std::shared_ptr<GuiSkin>& get(const std::shared_ptr<GuiSkin>& base, float s);

 private:
  std::shared_ptr<GuiSkin> base_, scaled_;
  float scale_ = 0.0f;
};

}  // namespace engine
