// Looks of the immediate-mode GUI: a GuiSkin holds a style per control kind
// plus any number of named custom styles ("ShortLabel", "Divider", ...).
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_align.h"

namespace engine {

struct RectOffset {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
  Rect shrink(const Rect& r) const { return Rect(r.x + left, r.y + top, r.width - left - right, r.height - top - bottom); }
};

// One visual state. A background texture is nine-sliced by the style's border
// and tinted by backgroundColor (a zero colour leaves it untinted); without a
// texture, a backgroundColor with alpha fills the rectangle.
struct GuiStyleState {
  TexturePtr background;
  glm::vec4 backgroundColor{0.0f};
  glm::vec4 textColor{0.0f, 0.0f, 0.0f, 1.0f};
};

struct GuiStyle {
  std::string name;
  GuiStyleState normal, hover, active;        // off
  GuiStyleState onNormal, onHover, onActive;  // toggles that are on, focused windows
  RectOffset border;   // slice border of the backgrounds, texture pixels
  RectOffset padding;  // content inset
  RectOffset margin;   // room kept to neighbours in layout groups
  int fontSize = 0;    // 0: the skin's font size
  bool bold = false;
  TextAlign alignment = TextAlign::UpperLeft;
  bool wordWrap = false;
  bool stretchWidth = false, stretchHeight = false;  // layout: take spare room
  float fixedWidth = 0.0f, fixedHeight = 0.0f;       // layout and thumbs: 0 = from content
  glm::vec2 contentOffset{0.0f};
};

class GuiSkin {
 public:
  int fontSize = 16;
  GuiStyle box, button, label, toggle, window, textField;
  GuiStyle horizontalSlider, horizontalSliderThumb, verticalSlider, verticalSliderThumb;
  std::vector<GuiStyle> customStyles;

  // A built-in style by its name ("box", "button", "label", "toggle", "window",
  // "textfield", "horizontalslider", ...) or a custom style; null when unknown.
  const GuiStyle* find(const std::string& name) const;
  // Adds (or replaces) a custom style and returns it for editing.
  GuiStyle& addStyle(GuiStyle style);

  // The engine's clean default look (dark translucent panels, white text).
  static std::shared_ptr<GuiSkin> makeDefault();
  static const GuiSkin& builtin();
};

// A style argument: a style itself, or the name of one in the current skin.
class GuiStyleRef {
 public:
  GuiStyleRef() = default;
  GuiStyleRef(const GuiStyle& style) : style_(&style) {}
  GuiStyleRef(const char* name) : name_(name ? name : "") {}
  GuiStyleRef(std::string name) : name_(std::move(name)) {}

  bool empty() const { return !style_ && name_.empty(); }
  // The style in skin; fallback when unset, or (with one warning per name) when unknown.
  const GuiStyle& resolve(const GuiSkin& skin, const GuiStyle& fallback) const;

 private:
  const GuiStyle* style_ = nullptr;
  std::string name_;
};

}  // namespace engine
