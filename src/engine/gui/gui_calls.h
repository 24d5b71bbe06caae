// Immediate-mode GUI calls, valid only inside Component::onGUI. Rectangles are
// pixels with the origin at the top left, y down; inside a window they are
// relative to the window. onGUI runs twice a frame, a layout pass (nothing is
// drawn, controls report no clicks) and then the drawing pass, so that layout
// groups know their sizes before anything is placed.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/gui/gui_skin.h"
#include "engine/render/texture.h"
#include "engine/ui/rect.h"

namespace engine::gui {

// Text, an image, or both.
struct GuiContent {
  std::string text;
  TexturePtr image;
  GuiContent() = default;
  GuiContent(const char* t) : text(t ? t : "") {}
  GuiContent(std::string t) : text(std::move(t)) {}
  GuiContent(TexturePtr i) : image(std::move(i)) {}
  GuiContent(std::string t, TexturePtr i) : text(std::move(t)), image(std::move(i)) {}
};

// Layout size overrides; negative means "from the content".
struct LayoutOptions {
  float width = -1.0f, height = -1.0f;
  int expandWidth = -1, expandHeight = -1;  // -1 from the style, 0 no, 1 yes
};
LayoutOptions width(float px);
LayoutOptions height(float px);
LayoutOptions size(float w, float h);
LayoutOptions expandWidth(bool on);
LayoutOptions expandHeight(bool on);

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

// --- State (reset at the start of every component's onGUI) ---
void setSkin(const GuiSkin* skin);  // null: the default skin
void setSkin(const std::shared_ptr<GuiSkin>& skin);
const GuiSkin& skin();
// Lower depth draws on top (and gets the pointer first) among components.
void setDepth(int depth);
int depth();
// Tints everything drawn after it.
void setColor(const glm::vec4& color);
glm::vec4 color();
// Turns what is drawn next about pivot (GUI pixels) by degrees, clockwise on
// screen, until resetMatrix() or the end of this onGUI.
void rotateAroundPivot(float degrees, const glm::vec2& pivot);
void setMatrix(const glm::mat3& m);
glm::mat3 matrix();
void resetMatrix();
// Whether the GUI can be used here (inside onGUI).
bool active();
// Inside onGUI's drawing pass (false in the layout pass, where nothing is
// drawn): free-placed drawing may skip its work in the layout pass.
bool drawingPass();

// --- Controls at explicit rectangles ---
void label(const Rect& r, const GuiContent& content, GuiStyleRef style = {});
void box(const Rect& r, const GuiContent& content, GuiStyleRef style = {});
bool button(const Rect& r, const GuiContent& content, GuiStyleRef style = {});
bool toggle(const Rect& r, bool value, const GuiContent& content, GuiStyleRef style = {});
float horizontalSlider(const Rect& r, float value, float leftValue, float rightValue);
float verticalSlider(const Rect& r, float value, float topValue, float bottomValue);
std::string textField(const Rect& r, const std::string& text, GuiStyleRef style = {});
// Blends by the texture's alpha; with alphaBlend false the texture covers its
// rectangle opaquely (its alpha is ignored).
void drawTexture(const Rect& r, const TexturePtr& texture, ScaleMode mode = ScaleMode::StretchToFill,
                 bool alphaBlend = true);

// A movable window: fn(id) draws its contents (rectangles relative to it).
// Returns the rectangle, moved when dragWindow() inside was dragged.
Rect window(int id, const Rect& r, const std::function<void(int)>& fn, const std::string& title,
            GuiStyleRef style = {});
// Inside a window: the whole window (or the given part) becomes a drag handle.
void dragWindow();
void dragWindow(const Rect& handle);

// --- Layout versions: placed by the enclosing group (top level, a window or a group) ---
void label(const GuiContent& content, GuiStyleRef style = {}, const LayoutOptions& opts = {});
void box(const GuiContent& content, GuiStyleRef style = {}, const LayoutOptions& opts = {});
bool button(const GuiContent& content, GuiStyleRef style = {}, const LayoutOptions& opts = {});
bool toggle(bool value, const GuiContent& content, GuiStyleRef style = {}, const LayoutOptions& opts = {});
float horizontalSlider(float value, float leftValue, float rightValue, const LayoutOptions& opts = {});
float verticalSlider(float value, float topValue, float bottomValue, const LayoutOptions& opts = {});
std::string textField(const std::string& text, const LayoutOptions& opts = {});
void beginHorizontal(GuiStyleRef style = {}, const LayoutOptions& opts = {});
void endHorizontal();
void beginVertical(GuiStyleRef style = {}, const LayoutOptions& opts = {});
void endVertical();
void space(float pixels);
void flexibleSpace();

}  // namespace engine::gui
