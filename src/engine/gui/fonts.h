// The GUI's fonts: DejaVu Sans regular and bold at a few pixel sizes in one
// atlas shared by every GUI context of the process (built once). Dear ImGui
// draws text from its own font atlas, so this one is ImGui's, made from the
// same files as the 3D text's (defaultFontPath). Without the font files
// ImGui's built-in font stands in, with one warning.
#pragma once
#include <string>

#include "engine/ui/rect.h"
#include "engine/ui/text_align.h"

struct ImFont;
struct ImFontAtlas;
struct ImDrawList;
typedef unsigned int ImU32;

namespace engine::gui_fonts {

ImFontAtlas* sharedAtlas();
// The part of the atlas kept free of glyphs for the HUD's sprites
// (engine/gui/sprite_atlas.h), in texels from its top left; empty when the
// atlas had no room.
struct AtlasArea {
  int x, y, width, height;
};
AtlasArea spriteArea();
// The loaded font best suited to draw at this pixel size.
ImFont* pick(float pixelSize, bool bold);

// Text size in pixels (lines of pixelSize each); wraps at wrapWidth when > 0.
float lineHeight(float pixelSize);
struct TextSize { float width; float height; };
TextSize measure(const std::string& text, float pixelSize, bool bold, float wrapWidth = 0.0f);
// The width of the longest word (the narrowest a wrapped text can be).
float widestWord(const std::string& text, float pixelSize, bool bold);

// Lays text out in box (pixels, y down): lines split at '\n' and, with wrap, at
// the box width; aligned horizontally per line and vertically as a block. No
// clipping: text may overflow its box.
void drawText(ImDrawList& list, const std::string& text, float pixelSize, bool bold, const Rect& box,
              TextAlign align, bool wrap, ImU32 color);

}  // namespace engine::gui_fonts
