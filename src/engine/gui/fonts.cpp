#include "engine/gui/fonts.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/font.h"

namespace engine::gui_fonts {
namespace {

// Rasterised sizes; text between them is scaled from the next size up.
constexpr float kSizes[] = {14.0f, 22.0f, 34.0f, 52.0f};

// The sprites' room: the flight HUD's images near their painted size fill
// about a third of it.
constexpr int kSpriteRoomWidth = 512, kSpriteRoomHeight = 256;

struct Library {
  std::unique_ptr<ImFontAtlas> atlas = std::make_unique<ImFontAtlas>();
  std::vector<ImFont*> regular, bold;
  AtlasArea spriteRoom{};

  Library() {
    ImFontConfig cfg;
    // Text is placed on whole pixels, so glyphs oversampled for sub-pixel
    // positions would only double the atlas (and its start-up and memory).
    cfg.OversampleH = 1;
    cfg.OversampleV = 1;
    // The same font files as the 3D text's atlases.
    auto load = [&](const std::string& path, std::vector<ImFont*>& into) {
      if (path.empty()) return;
      for (float s : kSizes)
        if (ImFont* f = atlas->AddFontFromFileTTF(path.c_str(), s, &cfg)) into.push_back(f);
    };
    load(defaultFontPath(false), regular);
    if (regular.empty()) {
      log::warn("GUI font DejaVu Sans could not be loaded (install fonts-dejavu-core); using the built-in font");
      ImFontConfig def;
      def.SizePixels = 13.0f;
      regular.push_back(atlas->AddFontDefault(&def));
    } else {
      load(defaultFontPath(true), bold);
    }
    if (bold.empty()) bold = regular;
    const int room = atlas->AddCustomRectRegular(kSpriteRoomWidth, kSpriteRoomHeight);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas->GetTexDataAsAlpha8(&pixels, &w, &h);  // builds the atlas (the GUI draws it as alpha)
    if (const ImFontAtlasCustomRect* r = room >= 0 ? atlas->GetCustomRectByIndex(room) : nullptr; r && r->IsPacked())
      spriteRoom = {r->X, r->Y, r->Width, r->Height};
    // The glyphs are placed and rasterised: the font files' copies (one per
    // size, 6 MB) are not needed again, the pixels (1 MB) are kept for every
    // GL context that uploads them.
    atlas->ClearInputData();
  }
};

Library& library() {
  static Library lib;
  return lib;
}

}  // namespace

ImFontAtlas* sharedAtlas() { return library().atlas.get(); }

AtlasArea spriteArea() { return library().spriteRoom; }

ImFont* pick(float pixelSize, bool bold) {
  const auto& set = bold ? library().bold : library().regular;
  for (ImFont* f : set)
    if (f->FontSize >= pixelSize * 0.95f) return f;
  return set.back();
}

float lineHeight(float pixelSize) { return std::ceil(pixelSize * 1.2f); }

namespace {

struct Line {
  const char* begin;
  const char* end;
  float width;
};

std::vector<Line> splitLines(ImFont* font, float size, const std::string& text, float wrapWidth) {
  std::vector<Line> lines;
  const float scale = size / font->FontSize;
  const char* p = text.data();
  const char* end = text.data() + text.size();
  while (true) {
    const char* nl = p;
    while (nl < end && *nl != '\n') ++nl;
    const char* s = p;
    do {
      const char* e = nl;
      if (wrapWidth > 0.0f && s < nl) {
        e = font->CalcWordWrapPositionA(scale, s, nl, wrapWidth);
        if (e <= s) e = s + 1;  // always make progress
      }
      const ImVec2 sz = font->CalcTextSizeA(size, FLT_MAX, 0.0f, s, e);
      lines.push_back({s, e, sz.x});
      s = e;
      while (s < nl && *s == ' ') ++s;  // a wrapped line does not start with its separator
    } while (s < nl);
    if (nl >= end) break;
    p = nl + 1;
  }
  return lines;
}

}  // namespace

TextSize measure(const std::string& text, float size, bool bold, float wrapWidth) {
  if (text.empty() || size <= 0.0f) return {0.0f, 0.0f};
  ImFont* font = pick(size, bold);
  float w = 0.0f;
  const auto lines = splitLines(font, size, text, wrapWidth);
  for (const Line& l : lines) w = std::max(w, l.width);
  return {std::ceil(w), lineHeight(size) * static_cast<float>(lines.size())};
}

float widestWord(const std::string& text, float size, bool bold) {
  if (text.empty() || size <= 0.0f) return 0.0f;
  ImFont* font = pick(size, bold);
  float widest = 0.0f;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const char* e = p;
    while (e < end && *e != ' ' && *e != '\n') ++e;
    if (e > p) widest = std::max(widest, font->CalcTextSizeA(size, FLT_MAX, 0.0f, p, e).x);
    p = e + 1;
  }
  return std::ceil(widest);
}

void drawText(ImDrawList& list, const std::string& text, float size, bool bold, const Rect& box, TextAlign align,
              bool wrap, ImU32 color) {
  if (text.empty() || size <= 0.0f || !std::isfinite(size)) return;
  ImFont* font = pick(size, bold);
  const auto lines = splitLines(font, size, text, wrap ? std::max(box.width, 1.0f) : 0.0f);
  const float lh = lineHeight(size);
  const float blockH = lh * static_cast<float>(lines.size());
  float y = box.y + (box.height - blockH) * verticalFraction(align) + (lh - size) * 0.5f;
  const ImVec4 noClip(-FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX);
  for (const Line& l : lines) {
    const float x = box.x + (box.width - l.width) * horizontalFraction(align);
    if (l.end > l.begin) font->RenderText(&list, size, ImVec2(std::round(x), std::round(y)), color, noClip, l.begin, l.end);
    y += lh;
  }
}

}  // namespace engine::gui_fonts
