/*
 * Turns immediate-mode GUI calls into ImGui draw-list geometry, input results and draw records. A
 * call fetches the shared GuiState and resolves its style against the current skin; the layout
 * variants also ask the layout for a rectangle. Only the drawing pass then tests the pointer,
 * emits vertices and appends a record. Controls have no objects of their own: an id built from the
 * component and the call order ties a press in one frame to its release in a later one, through
 * hotControl or keyboardControl. Callers therefore need a steady order of calls and must keep the
 * values returned to them.
 */
#include "engine/gui/gui_calls.h"

#include <glad/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/gui/fonts.h"
#include "engine/gui/gui_renderer.h"
#include "engine/gui/gui_state.h"
#include "engine/gui/sprite_atlas.h"
#include "engine/math/mathf.h"
#include "engine/ui/sprites.h"

namespace engine::gui {

using gui_detail::GuiState;
using gui_detail::LayoutNode;
using gui_detail::Pass;

LayoutOptions width(float px) { LayoutOptions o; o.width = px; return o; }
LayoutOptions height(float px) { LayoutOptions o; o.height = px; return o; }
LayoutOptions size(float w, float h) { LayoutOptions o; o.width = w; o.height = h; return o; }
LayoutOptions expandWidth(bool on) { LayoutOptions o; o.expandWidth = on ? 1 : 0; return o; }
LayoutOptions expandHeight(bool on) { LayoutOptions o; o.expandHeight = on ? 1 : 0; return o; }

namespace {

// The GUI pass under way; outside onGUI calls do nothing (the first few say so on the log).
GuiState* state(const char* what) {
  GuiState* s = gui_detail::current();
  if (!s) {
    // One counter serves all callers, so five warnings are logged in total, not five for each
    // function.
    static int warnings = 0;
    if (warnings++ < 5) log::warn("gui::", what, " called outside onGUI; ignored");
  }
  return s;
}

bool drawing(const GuiState& s) { return s.pass == Pass::Draw; }
// Vertices go into the draw lists (not headless when nothing reads them).
bool emitting() {
  // With no pass under way this answers true; only a current state that builds no lists turns
  // vertex output off.
  const GuiState* s = gui_detail::current();
  return !s || s->buildsLists;
}

// The id mixes the component's slot and generation with a running count of the controls so far. A
// control that appears or vanishes shifts the ids of those after it in the same component, which
// can break off a drag or a text edit. Callers take the id before testing the pass, so the layout
// pass advances the count as well.
std::uint64_t nextId(GuiState& s) {
  const Component* c = s.component.get();
  const std::uint64_t slot = c ? c->handleSlot() : 0u, gen = c ? c->handleGeneration() : 0u;
  return (slot * 0x9E3779B97F4A7C15ull) ^ (gen * 0xC2B2AE3D27D4EB4Full) ^ (++s.controlCounter);
}

// Rests on the window's own id and not on the call count, so controls added before the drag handle
// don't disturb a drag. The cast to 32 bits stops a negative id from sign-extending over the
// prefix: -1 fills only the low half.
std::uint64_t windowDragId(int id) { return 0xD7A9000000000000ull ^ static_cast<std::uint32_t>(id); }

ImU32 toColor(const glm::vec4& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
ImTextureID textureId(const TexturePtr& t) {
  return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(t ? t->glHandle() : 0u));
}

// A rectangle given in the current window's coordinates, on screen (before the matrix).
Rect toScreen(const GuiState& s, const Rect& r) { return Rect(r.x + s.origin().x, r.y + s.origin().y, r.width, r.height); }

// The pointer in the untransformed space of what is drawn next.
glm::vec2 pointer(const GuiState& s) {
  // The identity is the usual case and needs no inverse. Otherwise the pointer is carried back
  // through the matrix, because rectangles are compared before Element transforms their vertices.
  if (s.matrix == glm::mat3(1.0f)) return s.mouse;
  return glm::vec2(glm::inverse(s.matrix) * glm::vec3(s.mouse, 1.0f));
}

// Being inside the rectangle is not enough: pressWindow must also name the window being drawn, so
// a control does not react through another window lying over it.
bool hovering(const GuiState& s, const Rect& screen) {
  return s.pressWindow == s.windowId() && screen.contains(pointer(s));
}

// Claims the pointer on a press inside; returns true while this control holds it.
bool holds(GuiState& s, std::uint64_t id, const Rect& screen) {
  // The first control to claim a press uses it up. Where two controls overlap, the one called
  // earlier in the drawing pass gets it.
  if (s.pressed && !s.pressUsed && hovering(s, screen)) {
    s.hotControl = id;
    s.pressUsed = true;
  }
  // Only the id counts from here on, so a control keeps hold of the pointer even after it has left
  // the rectangle.
  if (s.hotControl != id) return false;
  s.hotSeenThisFrame = true;
  return true;
}

// Everything drawn between begin and end is one element: the matrix and the
// colour tint are applied to its vertices afterwards.
class Element {
 public:
  // Room for a sliced background (9 quads) and a text of this many bytes (a quad each).
  explicit Element(GuiState& s, std::size_t textBytes = 0)
      : s_(s), list_(s.list(static_cast<int>(std::min<std::size_t>(textBytes, 1u << 20)) * 4 + 64)), start_(list_.VtxBuffer.Size) {}
  // Runs over the vertices added since construction, so an Element has to stay in scope until its
  // last draw call. The start is kept as an index because the vertex buffer may be reallocated as
  // it grows.
  ~Element() {
    const bool move = s_.matrix != glm::mat3(1.0f);
    const bool tint = s_.tint != glm::vec4(1.0f);
    if (!move && !tint) return;
    for (int i = start_; i < list_.VtxBuffer.Size; ++i) {
      ImDrawVert& v = list_.VtxBuffer[i];
      if (move) {
        const glm::vec3 p = s_.matrix * glm::vec3(v.pos.x, v.pos.y, 1.0f);
        v.pos = ImVec2(p.x, p.y);
      }
      if (tint) {
        // The tint multiplies the packed 8-bit colour channel by channel: white under a tint of
        // (1, 0.5, 0, 1) comes out orange. Packing saturates, so a tint above 1 cannot push a
        // channel past full.
        const ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
        v.col = toColor(glm::vec4(c.x, c.y, c.z, c.w) * s_.tint);
      }
    }
  }
  // A copy would transform and tint the same vertices a second time when destroyed.
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;
  ImDrawList& list() { return list_; }

 private:
  GuiState& s_;
  ImDrawList& list_;
  // Must stay declared after list_: members are initialised in declaration order and this one
  // reads the list's vertex count.
  int start_;
};

// Draws one textured quad. The texture must not be null, since its size and filtering are read
// here; callers check before they call.
void image(ImDrawList& dl, const TexturePtr& tex, const Rect& r, glm::vec2 uv0, glm::vec2 uv1, ImU32 col) {
  if (!emitting()) return;
  // Compares with the last entry only. The nine quads of a sliced background add their texture
  // once, while drawing A, B, A adds three entries.
  if (GuiState* s = gui_detail::current(); s && (s->frameTextures.empty() || s->frameTextures.back() != tex))
    s->frameTextures.push_back(tex);
  // A sprite shown at about its painted size or larger draws from its copy
  // in the font atlas (texels a pixel as a mipmap's level is chosen: up to
  // 1.41 reads the top level, the only one the copy has).
  if (GuiState* s = gui_detail::current(); s && tex->smooth && r.width > 0.0f && r.height > 0.0f) {
    const glm::mat3& m = s->matrix;
    // The lengths of the matrix columns are its scale along x and y. They have to be counted in
    // here because the vertices are not transformed until Element ends.
    const float sx = glm::length(glm::vec2(m[0])) * r.width, sy = glm::length(glm::vec2(m[1])) * r.height;
    // Texels per screen pixel; fabs allows for a mirrored uv range. A 64 pixel wide texture drawn
    // 50 wide gives 1.28 and may use the atlas, drawn 40 wide it gives 1.6 and keeps its own
    // texture.
    const float along = std::fabs(uv1.x - uv0.x) * static_cast<float>(tex->width()) / sx;
    const float down = std::fabs(uv1.y - uv0.y) * static_cast<float>(tex->height()) / sy;
    sprite_atlas::Place p{};
    // The limit stays a little under the 1.41 named above. The atlas is asked for a place only
    // once both directions pass, and if it has none the texture itself is drawn below.
    if (along <= 1.3f && down <= 1.3f && sprite_atlas::place(*tex, p)) {
      // Maps uv over the whole texture to uv inside the atlas copy, so 0 lands on p.u0 and 1 on
      // p.u1; a partial range, such as one slice, stays partial.
      auto at = [&](glm::vec2 uv) { return ImVec2(p.u0 + (p.u1 - p.u0) * uv.x, p.v0 + (p.v1 - p.v0) * uv.y); };
      dl.AddImage(s->atlasTexture, ImVec2(r.x, r.y), ImVec2(r.xMax(), r.yMax()), at(uv0), at(uv1), col);
      return;
    }
  }
  dl.AddImage(textureId(tex), ImVec2(r.x, r.y), ImVec2(r.xMax(), r.yMax()), ImVec2(uv0.x, uv0.y), ImVec2(uv1.x, uv1.y), col);
}

// A background nine-sliced by border (texture pixels, drawn at the same size).
void sliced(ImDrawList& dl, const TexturePtr& tex, const Rect& r, const RectOffset& b, ImU32 col) {
  if (b.left + b.right + b.top + b.bottom <= 0.0f) {
    image(dl, tex, r, {0, 0}, {1, 1}, col);
    return;
  }
  const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  // Borders that don't fit are shrunk until they meet. Left 10 and right 10 in a rectangle 15 wide
  // give a scale of 0.75, so each is drawn 7.5 wide and the middle column vanishes.
  const float sx = b.left + b.right > r.width ? r.width / (b.left + b.right) : 1.0f;
  const float sy = b.top + b.bottom > r.height ? r.height / (b.top + b.bottom) : 1.0f;
  const float xs[] = {r.x, r.x + b.left * sx, r.xMax() - b.right * sx, r.xMax()};
  const float ys[] = {r.y, r.y + b.top * sy, r.yMax() - b.bottom * sy, r.yMax()};
  // The uv cuts use the unscaled borders, so shrunken corners still show their whole artwork.
  const float us[] = {0.0f, b.left / tw, 1.0f - b.right / tw, 1.0f};
  const float vs[] = {0.0f, b.top / th, 1.0f - b.bottom / th, 1.0f};
  // Cells of no width or height are skipped, which covers borders of zero and a middle squeezed
  // out by the scaling above.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        image(dl, tex, Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]), {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, col);
}

void background(ImDrawList& dl, const GuiStyle& style, const GuiStyleState& st, const Rect& r) {
  if (!emitting() || r.width <= 0.0f || r.height <= 0.0f) return;
  if (st.background) {
    // An all-zero colour means that no tint was set, so the image is drawn as it is. Hiding an
    // image through alpha takes a colour such as (1, 1, 1, 0), which is not all zero.
    const glm::vec4 tint = st.backgroundColor == glm::vec4(0.0f) ? glm::vec4(1.0f) : st.backgroundColor;
    sliced(dl, st.background, r, style.border, toColor(tint));
  } else if (st.backgroundColor.a > 0.0f) {
    // The plain fill needs its own texture id in the draw command; the pop puts the previous one
    // back for whatever is drawn next.
    dl.PushTextureID(kSolidTexture);
    dl.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.xMax(), r.yMax()), toColor(st.backgroundColor));
    dl.PopTextureID();
  }
}

// A style size of zero or less defers to the current skin's size.
float fontSizeOf(const GuiState& s, const GuiStyle& style) {
  return static_cast<float>(style.fontSize > 0 ? style.fontSize : s.currentSkin().fontSize);
}

// Text and image inside the padded rectangle; an image sits left of its text.
void content(ImDrawList& dl, const GuiState& s, const GuiStyle& style, const GuiStyleState& st, const Rect& r,
             const GuiContent& c) {
  if (!emitting()) return;
  Rect area = style.padding.shrink(r);
  area.x += style.contentOffset.x;
  area.y += style.contentOffset.y;
  if (c.image) {
    const float iw = static_cast<float>(c.image->width()), ih = static_cast<float>(c.image->height());
    // Next to text the image is held to a square as high as the area. In an area of 100 by 20 a 40
    // by 40 image is scaled by 0.5 to 20 by 20, and the text starts 24 pixels in with 76 left.
    // Alone, the image may use the full width and follows the horizontal alignment.
    const float boxW = c.text.empty() ? area.width : std::min(area.width, area.height);
    const float k = std::min(boxW / iw, area.height / ih);
    const float w = iw * k, h = ih * k;
    const float x = c.text.empty() ? area.x + (area.width - w) * horizontalFraction(style.alignment) : area.x;
    const float y = area.y + (area.height - h) * verticalFraction(style.alignment);
    // White leaves the image's own colours alone: the style's text colour does not touch it,
    // though the tint in GuiState still does.
    if (w > 0.0f && h > 0.0f) image(dl, c.image, Rect(x, y, w, h), {0, 0}, {1, 1}, IM_COL32_WHITE);
    if (!c.text.empty()) {
      area.x += w + 4.0f;
      area.width -= w + 4.0f;
    }
  }
  if (!c.text.empty() && st.textColor.a > 0.0f)
    gui_fonts::drawText(dl, c.text, fontSizeOf(s, style), style.bold, area, style.alignment, style.wordWrap,
                        toColor(st.textColor));
}

void recordDraw(GuiState& s, GuiElementKind kind, const Rect& screen, const std::string& text) {
  // The rectangle is stored before the matrix is applied. Records are kept even when no vertices
  // are emitted, so a run without draw lists still shows what was drawn.
  s.records.push_back({kind, screen, text, s.depth, s.windowId()});
}

const GuiStyleState& pickState(const GuiStyle& st, bool on, bool hover, bool active) {
  // Active wins over hover, and hover over normal; the on set is chosen first.
  if (on) return active ? st.onActive : hover ? st.onHover : st.onNormal;
  return active ? st.active : hover ? st.hover : st.normal;
}

// A state that has nothing of its own falls back to normal.
const GuiStyleState& withFallback(const GuiStyleState& st, const GuiStyleState& normal) {
  // Opaque black text counts as not set, so a state whose only setting is opaque black text also
  // falls back to normal.
  return st.background || st.backgroundColor.a > 0.0f || st.textColor != glm::vec4(0, 0, 0, 1) ? st : normal;
}

// Sizes and stretches the caller asked for win over what the style or the content wants.
void applyOptions(LayoutNode& n, const LayoutOptions& o) {
  if (o.width >= 0.0f) { n.minW = o.width; n.stretchW = false; n.fixedW = true; }
  if (o.height >= 0.0f) { n.minH = o.height; n.stretchH = false; n.fixedH = true; }
  // Comes after the explicit sizes, which switch stretching off, so a caller that gives both a
  // width and expandWidth gets that width as a minimum that may still grow.
  if (o.expandWidth >= 0) n.stretchW = o.expandWidth == 1;
  if (o.expandHeight >= 0) n.stretchH = o.expandHeight == 1;
}

// Works out the size a control asks of the layout: its content plus padding, then the style's
// fixed sizes in place of that, then the caller's options over both.
LayoutNode controlNode(const GuiState& s, const GuiStyle& style, const GuiContent& c, const LayoutOptions& o) {
  LayoutNode n;
  const auto t = gui_fonts::measure(c.text, fontSizeOf(s, style), style.bold);
  float w = t.width, h = c.text.empty() ? 0.0f : t.height;
  if (c.image) {
    // The 4 pixel gap matches the one content() leaves between image and text; change the two
    // together.
    w += static_cast<float>(c.image->width()) + (c.text.empty() ? 0.0f : 4.0f);
    h = std::max(h, static_cast<float>(c.image->height()));
  }
  const float padW = style.padding.left + style.padding.right, padH = style.padding.top + style.padding.bottom;
  n.minW = style.fixedWidth > 0.0f ? style.fixedWidth : w + padW;
  n.minH = style.fixedHeight > 0.0f ? style.fixedHeight : h + padH;
  n.stretchW = style.stretchWidth && style.fixedWidth <= 0.0f;
  // Applies only while the width is still open. A fixed width from the style or the caller, or an
  // image beside the text, keeps the single-line measurement.
  if (style.wordWrap && !c.text.empty() && !c.image && style.fixedWidth <= 0.0f && o.width < 0.0f) {
    // Wrapped text asks only for its longest word and takes the room it is given.
    n.minW = gui_fonts::widestWord(c.text, fontSizeOf(s, style), style.bold) + padW;
    n.stretchW = true;
    // The height of wrapped text is unknown until the layout settles a width, so the node carries
    // a function for it. It holds copies of the text and sizes, so it does not depend on the
    // caller's content staying alive.
    if (style.fixedHeight <= 0.0f)
      n.heightForWidth = [text = c.text, size = fontSizeOf(s, style), bold = style.bold, padW, padH](float width) {
        // The width handed in includes the padding. At least 1 pixel is left for the text, so a
        // very narrow slot never asks for a zero or negative wrap width.
        return gui_fonts::measure(text, size, bold, std::max(width - padW, 1.0f)).height + padH;
      };
  }
  n.stretchH = style.stretchHeight && style.fixedHeight <= 0.0f;
  n.margin = style.margin;
  // Has to come last, or the wrapping and stretching rules above would overwrite what the caller
  // asked for.
  applyOptions(n, o);
  return n;
}

// The default style is named as a member of GuiSkin, so it is read from whichever skin is current
// at the time of the call.
const GuiStyle& styleOr(const GuiState& s, const GuiStyleRef& ref, const GuiStyle GuiSkin::*builtin) {
  const GuiSkin& skin = s.currentSkin();
  return ref.resolve(skin, skin.*builtin);
}

// Shared by labels and boxes. It takes no id, so adding or removing one does not shift the ids of
// the interactive controls around it.
void plain(GuiState& s, GuiElementKind kind, const Rect& r, const GuiContent& c, const GuiStyle& style) {
  if (!drawing(s)) return;
  const Rect screen = toScreen(s, r);
  Element e(s, c.text.size());
  background(e.list(), style, style.normal, screen);
  content(e.list(), s, style, style.normal, screen, c);
  recordDraw(s, kind, screen, c.text);
}

// Shared by buttons and toggles. It reports the click alone; on only selects the look, and the
// toggle callers flip the value themselves.
bool pressable(GuiState& s, GuiElementKind kind, const Rect& r, const GuiContent& c, const GuiStyle& style, bool on) {
  const std::uint64_t id = nextId(s);
  if (!drawing(s)) return false;
  const Rect screen = toScreen(s, r);
  const bool held = holds(s, id, screen);
  bool clicked = false;
  // A click needs the release to fall inside as well, so sliding off before letting go cancels it.
  // The hold ends either way. A press and release seen in the same frame still count, since
  // holds() has just claimed the press.
  if (held && s.released) {
    s.hotControl = 0;
    clicked = hovering(s, screen);
  }
  const bool hover = hovering(s, screen);
  // On the frame of the click the control already drops its pressed look and shows hover.
  const GuiStyleState& st = withFallback(pickState(style, on, hover, held && !clicked), on ? style.onNormal : style.normal);
  Element e(s, c.text.size());
  if (kind == GuiElementKind::Toggle) {
    // The background is the check box at the left; the text sits in the padding's room.
    const float side = std::min(screen.height, 18.0f);
    const Rect boxRect(screen.x + 2.0f, screen.y + (screen.height - side) * 0.5f, side, side);
    background(e.list(), style, st, boxRect);
    if (on) {
      // Made once, when the first checked toggle is drawn, and shared by all toggles after that.
      static const TexturePtr check = sprites::checkIcon(32);
      image(e.list(), check, boxRect, {0, 0}, {1, 1}, IM_COL32_WHITE);
    }
  } else {
    background(e.list(), style, st, screen);
  }
  content(e.list(), s, style, st, screen, c);
  recordDraw(s, kind, screen, c.text);
  return clicked;
}

// The ends may run either way, with a at the left or top and b at the right or bottom. The whole
// rectangle takes the press, not only the thumb, and the thumb then jumps to the pointer.
float slider(GuiState& s, const Rect& r, float value, float a, float b, bool horizontal) {
  const std::uint64_t id = nextId(s);
  const float lo = std::min(a, b), hi = std::max(a, b);
  // A NaN would pass through the clamp, so it becomes the lower end first. Both happen ahead of
  // the pass test, so the layout pass also returns a value in range.
  if (std::isnan(value)) value = lo;
  value = clamp(value, lo, hi);
  if (!drawing(s)) return value;
  const GuiSkin& skin = s.currentSkin();
  const GuiStyle& track = horizontal ? skin.horizontalSlider : skin.verticalSlider;
  const GuiStyle& thumb = horizontal ? skin.horizontalSliderThumb : skin.verticalSliderThumb;
  const Rect screen = toScreen(s, r);
  const float length = horizontal ? screen.width : screen.height;
  // At least 8 pixels so that the thumb can be seen, but never longer than the slider itself.
  const float thumbLen = std::min(length, std::max(horizontal ? thumb.fixedWidth : thumb.fixedHeight, 8.0f));
  const bool held = holds(s, id, screen);
  // The release frame still moves the value, so the last pointer position is not lost. Requiring
  // length above thumbLen keeps the division below from being by zero.
  if (held && (s.held || s.released) && length > thumbLen && a != b) {
    const glm::vec2 p = pointer(s);
    const float along = horizontal ? p.x - screen.x : p.y - screen.y;
    // Puts the middle of the thumb under the pointer. With length 108, a thumb of 8 and a range of
    // 0 to 10, a pointer 54 along gives (54 - 4) / 100 = 0.5, so the value is 5.
    const float t = clamp01((along - thumbLen * 0.5f) / (length - thumbLen));
    value = clamp(a + (b - a) * t, lo, hi);
  }
  if (held && s.released) s.hotControl = 0;
  // Holds for reversed ends too: a = 10, b = 0 and value 2 give -8 / -10 = 0.8. Equal ends would
  // divide by zero, so the thumb rests at the start.
  const float t = a == b ? 0.0f : clamp01((value - a) / (b - a));
  Rect bar = screen;  // the track keeps its own thickness, centred across
  if (horizontal && track.fixedHeight > 0.0f && track.fixedHeight < bar.height) {
    bar.y += (bar.height - track.fixedHeight) * 0.5f;
    bar.height = track.fixedHeight;
  } else if (!horizontal && track.fixedWidth > 0.0f && track.fixedWidth < bar.width) {
    bar.x += (bar.width - track.fixedWidth) * 0.5f;
    bar.width = track.fixedWidth;
  }
  const Rect knob = horizontal ? Rect(screen.x + (length - thumbLen) * t, bar.y, thumbLen, bar.height)
                               : Rect(bar.x, screen.y + (length - thumbLen) * t, bar.width, thumbLen);
  Element e(s);
  background(e.list(), track, track.normal, bar);
  background(e.list(), thumb, withFallback(pickState(thumb, false, hovering(s, knob), held), thumb.normal), knob);
  recordDraw(s, horizontal ? GuiElementKind::HorizontalSlider : GuiElementKind::VerticalSlider, screen, "");
  return value;
}

void popCodepoint(std::string& text) {
  if (text.empty()) return;
  // Steps back to the lead byte and cuts from there. The bytes 61 C3 A9 lose C3 A9 together and
  // leave 61, where removing one byte would leave broken UTF-8.
  std::size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;  // UTF-8 continuation bytes
  text.erase(i);
}

}  // namespace

// --- State ---

void setSkin(const GuiSkin* s) {
  // Keeps the bare pointer, so the skin has to outlive the calls that draw with it.
  if (GuiState* st = state("setSkin")) st->skin = s;
}
// Takes no share in the ownership: the caller must hold on to its shared_ptr while the skin is in
// use.
void setSkin(const std::shared_ptr<GuiSkin>& s) { setSkin(s.get()); }
// The getters ask for the current state directly, so reading outside onGUI gives a default without
// a warning on the log.
const GuiSkin& skin() {
  GuiState* st = gui_detail::current();
  return st ? st->currentSkin() : GuiSkin::builtin();
}
void setDepth(int d) {
  if (GuiState* st = state("setDepth")) st->depth = d;
}
int depth() {
  GuiState* st = gui_detail::current();
  return st ? st->depth : 0;
}
void setColor(const glm::vec4& c) {
  if (GuiState* st = state("setColor")) st->tint = c;
}
glm::vec4 color() {
  GuiState* st = gui_detail::current();
  return st ? st->tint : glm::vec4(1.0f);
}
void rotateAroundPivot(float degrees, const glm::vec2& pivot) {
  GuiState* st = state("rotateAroundPivot");
  if (!st || !std::isfinite(degrees)) return;
  // The pivot is given relative to the window, but the matrix works on screen positions.
  const glm::vec2 p = pivot + st->origin();
  // The matrix below is written column by column. Its third column is the pivot minus the turned
  // pivot, which leaves the pivot where it was. At 90 degrees about (0, 0) the point (1, 0) goes
  // to (0, 1), which is down.
  const float r = degrees * kDeg2Rad, c = std::cos(r), sn = std::sin(r);
  // y runs down, so this turns clockwise on screen.
  const glm::mat3 turn(c, sn, 0, -sn, c, 0, p.x - c * p.x + sn * p.y, p.y - sn * p.x - c * p.y, 1);
  // Multiplying from the left applies the new turn after the existing matrix, so turns add up and
  // the pivot is a point of the already transformed picture.
  st->matrix = turn * st->matrix;
}
// Replaces the matrix outright. No window origin is added, so inside a window it still acts on
// whole-screen positions.
void setMatrix(const glm::mat3& m) {
  if (GuiState* st = state("setMatrix")) st->matrix = m;
}
glm::mat3 matrix() {
  GuiState* st = gui_detail::current();
  return st ? st->matrix : glm::mat3(1.0f);
}
void resetMatrix() { setMatrix(glm::mat3(1.0f)); }
bool active() { return gui_detail::current() != nullptr; }

bool drawingPass() {
  const GuiState* s = gui_detail::current();
  return s && drawing(*s);
}

// --- Controls at rectangles ---

void label(const Rect& r, const GuiContent& c, GuiStyleRef style) {
  if (GuiState* s = state("label")) plain(*s, GuiElementKind::Label, r, c, styleOr(*s, style, &GuiSkin::label));
}

void box(const Rect& r, const GuiContent& c, GuiStyleRef style) {
  if (GuiState* s = state("box")) plain(*s, GuiElementKind::Box, r, c, styleOr(*s, style, &GuiSkin::box));
}

bool button(const Rect& r, const GuiContent& c, GuiStyleRef style) {
  GuiState* s = state("button");
  return s && pressable(*s, GuiElementKind::Button, r, c, styleOr(*s, style, &GuiSkin::button), false);
}

bool toggle(const Rect& r, bool value, const GuiContent& c, GuiStyleRef style) {
  GuiState* s = state("toggle");
  if (!s) return value;
  return pressable(*s, GuiElementKind::Toggle, r, c, styleOr(*s, style, &GuiSkin::toggle), value) ? !value : value;
}

float horizontalSlider(const Rect& r, float value, float leftValue, float rightValue) {
  GuiState* s = state("horizontalSlider");
  return s ? slider(*s, r, value, leftValue, rightValue, true) : value;
}

float verticalSlider(const Rect& r, float value, float topValue, float bottomValue) {
  GuiState* s = state("verticalSlider");
  return s ? slider(*s, r, value, topValue, bottomValue, false) : value;
}

std::string textField(const Rect& r, const std::string& text, GuiStyleRef styleRef) {
  GuiState* s = state("textField");
  if (!s) return text;
  const std::uint64_t id = nextId(*s);
  if (!drawing(*s)) return text;
  const GuiStyle& style = styleOr(*s, styleRef, &GuiSkin::textField);
  const Rect screen = toScreen(*s, r);
  // Focus sits in keyboardControl and not in hotControl, so it lasts after the button is released,
  // until a press elsewhere or a submit.
  if (s->pressed && !s->pressUsed) {
    if (hovering(*s, screen)) {
      s->keyboardControl = id;
      s->pressUsed = true;
    } else if (s->keyboardControl == id) {
      s->keyboardControl = 0;  // a press elsewhere ends the edit
    }
  }
  std::string out = text;
  // Read after the press handling, so a click focuses the field in the same frame, and before
  // submit clears the control, so the caret is still drawn on that last frame.
  const bool focused = s->keyboardControl == id;
  if (focused) {
    // Typed text goes in before the backspace: with "x" in the field, "ab" typed and a backspace
    // in one frame leave "xa". The field stores nothing, so the caller has to pass the result back
    // next time.
    out += s->typed;
    if (s->backspace) popCodepoint(out);
    if (s->submit) s->keyboardControl = 0;
  }
  Element e(*s, out.size());
  const GuiStyleState& st = withFallback(focused ? style.onNormal : hovering(*s, screen) ? style.hover : style.normal, style.normal);
  background(e.list(), style, st, screen);
  content(e.list(), *s, style, st, screen, GuiContent(out));
  if (focused && emitting()) {
    // A caret after the text.
    const float size = fontSizeOf(*s, style);
    const float w = gui_fonts::measure(out, size, style.bold).width;
    const Rect area = style.padding.shrink(screen);
    // The caret stops at the inner right edge when the text is wider than the field.
    const float x = std::min(area.x + w + 1.0f, area.xMax());
    const float y = area.y + (area.height - size) * verticalFraction(style.alignment);
    e.list().AddLine(ImVec2(x, y), ImVec2(x, y + size), toColor(st.textColor), 1.5f);
  }
  recordDraw(*s, GuiElementKind::TextField, screen, out);
  return out;
}

void drawTexture(const Rect& r, const TexturePtr& tex, ScaleMode mode, bool alphaBlend) {
  GuiState* s = state("drawTexture");
  if (!s || !drawing(*s)) return;
  if (!tex) {
    static int warnings = 0;
    if (warnings++ < 5) log::warn("gui::drawTexture: no texture; nothing drawn");
    return;
  }
  const Rect screen = toScreen(*s, r);
  const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  Rect dst = screen;
  glm::vec2 uv0(0.0f), uv1(1.0f);
  if (mode != ScaleMode::StretchToFill && screen.width > 0.0f && screen.height > 0.0f) {
    const float rectAspect = screen.width / screen.height, texAspect = tw / th;
    if (mode == ScaleMode::ScaleToFit) {
      // Fits the whole texture and centres it. A 2:1 texture in a 100 by 100 rectangle becomes 100
      // by 50, moved 25 pixels down.
      if (texAspect > rectAspect) dst.height = screen.width / texAspect;
      else dst.width = screen.height * texAspect;
      dst.x += (screen.width - dst.width) * 0.5f;
      dst.y += (screen.height - dst.height) * 0.5f;
    } else if (texAspect > rectAspect) {  // crop the sides
      // The rectangle stays full and the uv range narrows instead. A 2:1 texture in a square keeps
      // 0.5 of its width, from u 0.25 to 0.75.
      const float keep = rectAspect / texAspect;
      uv0.x = (1.0f - keep) * 0.5f;
      uv1.x = 1.0f - uv0.x;
    } else {  // crop top and bottom
      const float keep = texAspect / rectAspect;
      uv0.y = (1.0f - keep) * 0.5f;
      uv1.y = 1.0f - uv0.y;
    }
  }
  Element e(*s);
  // The renderer runs these when it reaches them; the reset turns blending back on.
  const bool opaque = !alphaBlend && emitting();
  if (opaque) e.list().AddCallback([](const ImDrawList*, const ImDrawCmd*) { glDisable(GL_BLEND); }, nullptr);
  image(e.list(), tex, dst, uv0, uv1, IM_COL32_WHITE);
  if (opaque) e.list().AddCallback(ImDrawCallback_ResetRenderState, nullptr);
  // Records the rectangle asked for, not the smaller one ScaleToFit may have drawn into.
  recordDraw(*s, GuiElementKind::Texture, screen, tex->name());
}

// --- Windows ---

Rect window(int id, const Rect& r, const std::function<void(int)>& fn, const std::string& title, GuiStyleRef styleRef) {
  GuiState* s = state("window");
  if (!s) return r;
  const GuiStyle& style = styleOr(*s, styleRef, &GuiSkin::window);
  // A window seen for the first time goes to the back of the order, and the back entry is the one
  // drawn as focused below.
  if (std::find(s->windowOrder.begin(), s->windowOrder.end(), id) == s->windowOrder.end()) s->windowOrder.push_back(id);
  gui_detail::WindowFrame frame;
  frame.id = id;
  frame.rect = toScreen(*s, r);
  if (drawing(*s)) {
    frame.layer = &s->layerFor(true, 0, id, frame.rect);
    s->thisWindows.emplace_back(id, frame.rect);
  }
  // Pushed before fn runs, because dragWindow() works on the last entry. This is a copy, so a drag
  // changes the entry on the stack and not the local frame.
  s->windows.push_back(frame);
  if (drawing(*s)) {
    const bool focused = !s->windowOrder.empty() && s->windowOrder.back() == id;
    const GuiStyleState& st = withFallback(focused ? style.onNormal : style.normal, style.normal);
    Element e(*s, title.size());
    background(e.list(), style, st, frame.rect);
    if (!title.empty() && st.textColor.a > 0.0f && emitting()) {
      // The title is centred in a strip as high as the top padding, so a style's top padding
      // doubles as its title bar height.
      const Rect bar(frame.rect.x + style.padding.left, frame.rect.y, frame.rect.width - style.padding.left - style.padding.right,
                     std::max(style.padding.top, 1.0f));
      gui_fonts::drawText(e.list(), title, fontSizeOf(*s, style), style.bold, bar, TextAlign::MiddleCenter, false,
                          toColor(st.textColor));
    }
    recordDraw(*s, GuiElementKind::Window, frame.rect, title);
  }
  // The layout area starts from (0, 0) and not from the window's screen position, since rectangles
  // inside a window are relative to it.
  gui_detail::openScope(*s, style.padding.shrink(Rect(0, 0, r.width, r.height)));
  if (fn) fn(id);
  gui_detail::closeScope(*s);
  // The drag has to be read before the pop removes it. Only the returned position changes; the
  // window stays put next frame unless the caller passes that rectangle back in.
  const glm::vec2 moved = s->windows.back().drag;
  s->windows.pop_back();
  return Rect(r.x + moved.x, r.y + moved.y, r.width, r.height);
}

void dragWindow() {
  GuiState* s = state("dragWindow");
  if (!s || s->windows.empty()) return;
  dragWindow(Rect(0, 0, s->windows.back().rect.width, s->windows.back().rect.height));
}

// The handle competes for the press like a control does. Called after the window's buttons it gets
// only the presses they left; called before them it would take theirs too.
void dragWindow(const Rect& handle) {
  GuiState* s = state("dragWindow");
  if (!s) return;
  if (s->windows.empty()) {
    log::warn("gui::dragWindow outside a window; ignored");
    return;
  }
  if (!drawing(*s)) return;
  gui_detail::WindowFrame& w = s->windows.back();
  const std::uint64_t id = windowDragId(w.id);
  // Must be read before holds(), which marks the press as used.
  const bool grabbed = s->pressed && !s->pressUsed;
  if (!holds(*s, id, toScreen(*s, handle))) return;
  const glm::vec2 corner(w.rect.x, w.rect.y);
  if (grabbed) s->dragGrab = s->mouse - corner;
  // With the corner at (100, 50) and a press at (110, 60) the grab is (10, 10). A pointer now at
  // (130, 65) gives a drag of (20, 5), and once the caller has stored the moved rectangle the next
  // drag is measured from there.
  w.drag = s->mouse - s->dragGrab - corner;  // the window follows the pointer where it was grabbed
  if (s->released) s->hotControl = 0;
}

// --- Layout versions ---

namespace {
// The next rectangle of the layout, sized for this content in this style.
Rect placeControl(GuiState& s, const GuiStyle& style, const GuiContent& c, const LayoutOptions& o) {
  // Runs in both passes, ahead of any pass test, so that each control claims its slot in the
  // layout as well as in the drawing.
  return gui_detail::layoutItem(s, controlNode(s, style, c, o));
}

void plainInLayout(const char* what, GuiElementKind kind, const GuiStyle GuiSkin::*builtin, const GuiContent& c,
                   const GuiStyleRef& style, const LayoutOptions& o) {
  GuiState* s = state(what);
  if (!s) return;
  const GuiStyle& st = styleOr(*s, style, builtin);
  plain(*s, kind, placeControl(*s, st, c, o), c, st);
}
}  // namespace

void label(const GuiContent& c, GuiStyleRef style, const LayoutOptions& o) {
  plainInLayout("label", GuiElementKind::Label, &GuiSkin::label, c, style, o);
}

void box(const GuiContent& c, GuiStyleRef style, const LayoutOptions& o) {
  plainInLayout("box", GuiElementKind::Box, &GuiSkin::box, c, style, o);
}

bool button(const GuiContent& c, GuiStyleRef style, const LayoutOptions& o) {
  GuiState* s = state("button");
  if (!s) return false;
  const GuiStyle& st = styleOr(*s, style, &GuiSkin::button);
  return pressable(*s, GuiElementKind::Button, placeControl(*s, st, c, o), c, st, false);
}

bool toggle(bool value, const GuiContent& c, GuiStyleRef style, const LayoutOptions& o) {
  GuiState* s = state("toggle");
  if (!s) return value;
  const GuiStyle& st = styleOr(*s, style, &GuiSkin::toggle);
  return pressable(*s, GuiElementKind::Toggle, placeControl(*s, st, c, o), c, st, value) ? !value : value;
}

namespace {
// A slider in the layout is at least 40 pixels long unless the options say otherwise.
float layoutSlider(GuiState& s, float value, float a, float b, bool horizontal, const LayoutOptions& o) {
  const GuiSkin& skin = s.currentSkin();
  LayoutNode n = controlNode(s, horizontal ? skin.horizontalSlider : skin.verticalSlider, {}, o);
  const float asked = horizontal ? o.width : o.height;
  float& length = horizontal ? n.minW : n.minH;
  // A length the caller gave is already in the node, so the minimum leaves it alone: 20 stays 20,
  // while a slider with nothing asked and a smaller style size grows to 40.
  length = std::max(length, asked >= 0.0f ? asked : 40.0f);
  return slider(s, gui_detail::layoutItem(s, n), value, a, b, horizontal);
}
}  // namespace

float horizontalSlider(float value, float leftValue, float rightValue, const LayoutOptions& o) {
  GuiState* s = state("horizontalSlider");
  return s ? layoutSlider(*s, value, leftValue, rightValue, true, o) : value;
}

float verticalSlider(float value, float topValue, float bottomValue, const LayoutOptions& o) {
  GuiState* s = state("verticalSlider");
  return s ? layoutSlider(*s, value, topValue, bottomValue, false, o) : value;
}

std::string textField(const std::string& text, const LayoutOptions& o) {
  GuiState* s = state("textField");
  if (!s) return text;
  // The single space below is used for measuring only, as controlNode() gives empty text no
  // height; the field itself still receives the real text.
  const GuiStyle& st = s->currentSkin().textField;
  // An empty field is still one line high.
  return textField(placeControl(*s, st, GuiContent(text.empty() ? std::string(" ") : text), o), text, st);
}

namespace {
void beginGroup(const char* what, bool horizontal, const GuiStyleRef& style, const LayoutOptions& o) {
  GuiState* s = state(what);
  if (!s) return;
  LayoutNode n;
  // Groups fill the width by default. It is set before the options so that expandWidth(false) or a
  // given width can undo it.
  n.stretchW = true;
  applyOptions(n, o);
  const Rect r = gui_detail::beginGroup(*s, horizontal, n);
  // The group is opened in both passes, but its background is drawn only in the drawing pass and
  // only for a style the caller named. It goes in before the group's contents, so they appear on
  // top.
  if (!style.empty() && drawing(*s)) {
    const GuiSkin& skin = s->currentSkin();
    const GuiStyle& st = style.resolve(skin, skin.box);
    Element e(*s);
    background(e.list(), st, st.normal, toScreen(*s, r));
  }
}
}  // namespace

void beginHorizontal(GuiStyleRef style, const LayoutOptions& o) { beginGroup("beginHorizontal", true, style, o); }
void beginVertical(GuiStyleRef style, const LayoutOptions& o) { beginGroup("beginVertical", false, style, o); }
void endHorizontal() {
  if (GuiState* s = state("endHorizontal")) gui_detail::endGroup(*s, true);
}
void endVertical() {
  if (GuiState* s = state("endVertical")) gui_detail::endGroup(*s, false);
}

void space(float pixels) {
  GuiState* s = state("space");
  if (!s) return;
  LayoutNode n;
  n.kind = LayoutNode::Space;
  // Negative, NaN and infinite amounts all become 0, so a bad value cannot pull later items back
  // or spoil the sums of the layout.
  n.minW = std::isfinite(pixels) ? std::max(pixels, 0.0f) : 0.0f;
  gui_detail::layoutItem(*s, n);
}

void flexibleSpace() {
  GuiState* s = state("flexibleSpace");
  if (!s) return;
  LayoutNode n;
  n.kind = LayoutNode::Flexible;
  gui_detail::layoutItem(*s, n);
}

}  // namespace engine::gui
