// Draw commands gathered into few draws: every pixel still sees the same
// triangles in the same order, and a callback keeps its place.
#include "engine/gui/gui_batches.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::GuiBatches;
using engine::GuiDraw;

ImTextureID tex(int n) { return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(n)); }

// Hand-made draw lists on a small screen; every triangle has vertices of its
// own, so an index tells which triangle it came from.
struct Frame {
  ImDrawListSharedData shared;
  std::vector<std::unique_ptr<ImDrawList>> lists;
  ImVec2 size{64, 64};

  ImDrawList& list() {
    lists.push_back(std::make_unique<ImDrawList>(&shared));
    return *lists.back();
  }
  static void command(ImDrawList& l, ImTextureID texture, ImVec4 clip) {
    ImDrawCmd cmd;
    cmd.ClipRect = clip;
    cmd.TextureId = texture;
    cmd.IdxOffset = static_cast<unsigned>(l.IdxBuffer.Size);
    l.CmdBuffer.push_back(cmd);
  }
  static void triangle(ImDrawList& l, ImVec2 a, ImVec2 b, ImVec2 c) {
    for (ImVec2 p : {a, b, c}) {
      l.IdxBuffer.push_back(static_cast<ImDrawIdx>(l.VtxBuffer.Size));
      ImDrawVert v{};
      v.pos = p;
      l.VtxBuffer.push_back(v);
    }
    l.CmdBuffer.back().ElemCount += 3;
  }
  static void quad(ImDrawList& l, float x0, float y0, float x1, float y1) {
    triangle(l, {x0, y0}, {x1, y0}, {x1, y1});
    triangle(l, {x0, y0}, {x1, y1}, {x0, y1});
  }
  // One command of one quad.
  void rect(ImDrawList& l, int texture, float x0, float y0, float x1, float y1) {
    command(l, tex(texture), ImVec4(0, 0, size.x, size.y));
    quad(l, x0, y0, x1, y1);
  }
  ImDrawData data() {
    ptrs.clear();
    total = 0;
    for (auto& l : lists) {
      ptrs.push_back(l.get());
      total += l->VtxBuffer.Size;
    }
    ImDrawData d;
    d.Valid = true;
    d.CmdLists = ptrs.data();
    d.CmdListsCount = static_cast<int>(ptrs.size());
    d.TotalVtxCount = total;
    d.DisplayPos = ImVec2(0, 0);
    d.DisplaySize = size;
    d.FramebufferScale = ImVec2(1, 1);
    return d;
  }
  std::vector<ImDrawList*> ptrs;
  int total = 0;
};

struct Vertex {
  ImVec2 pos;
  ImVec4 clip;
};

bool covers(const ImVec2& a, const ImVec2& b, const ImVec2& c, float x, float y) {
  auto edge = [&](const ImVec2& p, const ImVec2& q) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
  const float e0 = edge(a, b), e1 = edge(b, c), e2 = edge(c, a);
  return (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
}

// For every pixel centre, the triangles (by their first vertex, counted over
// all lists) that cover it within their clip, in the order given.
std::vector<std::vector<unsigned>> perPixel(const std::vector<unsigned>& firstVertices,
                                            const std::vector<Vertex>& vertices, ImVec2 size) {
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  std::vector<std::vector<unsigned>> out(static_cast<std::size_t>(w * h));
  for (unsigned first : firstVertices) {
    const Vertex& a = vertices[first];
    const ImVec2 &p = a.pos, &q = vertices[first + 1].pos, &r = vertices[first + 2].pos;
    const int x0 = std::clamp(static_cast<int>(std::min({p.x, q.x, r.x})) - 1, 0, w);
    const int x1 = std::clamp(static_cast<int>(std::max({p.x, q.x, r.x})) + 1, 0, w - 1);
    const int y0 = std::clamp(static_cast<int>(std::min({p.y, q.y, r.y})) - 1, 0, h);
    const int y1 = std::clamp(static_cast<int>(std::max({p.y, q.y, r.y})) + 1, 0, h - 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        if (px < a.clip.x || px >= a.clip.z || py < a.clip.y || py >= a.clip.w) continue;
        if (covers(a.pos, vertices[first + 1].pos, vertices[first + 2].pos, px, py))
          out[static_cast<std::size_t>(y * w + x)].push_back(first);
      }
  }
  return out;
}

// The same pixels see the same triangles in the same order after batching;
// returns the number of draws.
std::size_t expectSamePicture(Frame& frame) {
  const ImDrawData data = frame.data();
  std::vector<Vertex> vertices;
  std::vector<unsigned> original;
  for (auto& l : frame.lists) {
    const unsigned base = static_cast<unsigned>(vertices.size());
    for (const ImDrawCmd& cmd : l->CmdBuffer)
      for (unsigned i = 0; i < cmd.ElemCount; ++i) {
        const unsigned v = base + l->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)];
        if (i % 3 == 0 && !cmd.UserCallback) original.push_back(v);
      }
    for (const ImDrawVert& v : l->VtxBuffer) vertices.push_back({v.pos, ImVec4()});
    for (const ImDrawCmd& cmd : l->CmdBuffer)
      for (unsigned i = 0; i < cmd.ElemCount; ++i)
        vertices[base + l->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)]].clip = cmd.ClipRect;
  }
  GuiBatches batches;
  batches.build(data);
  std::vector<unsigned> drawn;
  for (const GuiDraw& d : batches.draws()) {
    if (d.callback) continue;
    EXPECT_EQ(d.count % 3, 0u);
    for (std::size_t i = 0; i < d.count; i += 3) {
      const unsigned v = batches.indices()[d.firstIndex + i];
      EXPECT_EQ(vertices[v].clip.x, d.clip.x);  // drawn with its own clip
      EXPECT_EQ(vertices[v].clip.z, d.clip.z);
      drawn.push_back(v);
    }
  }
  EXPECT_EQ(drawn.size(), original.size());
  EXPECT_EQ(perPixel(drawn, vertices, frame.size), perPixel(original, vertices, frame.size));
  return batches.draws().size();
}

TEST(GuiBatches, ButtonsSideBySideDrawInOneCallAState) {
  // Each button: a plain disc, an icon over it, a label under the icon: nine
  // commands, three states, nothing of one button over another.
  Frame frame;
  ImDrawList& l = frame.list();
  for (int b = 0; b < 3; ++b) {
    const float x = 20.0f * static_cast<float>(b);
    frame.rect(l, -1, x, 0, x + 18, 18);
    frame.rect(l, 7, x + 4, 2, x + 14, 10);
    frame.rect(l, 3, x + 4, 11, x + 14, 16);
  }
  EXPECT_EQ(expectSamePicture(frame), 3u);
}

TEST(GuiBatches, OverlapsKeepTheirOrder) {
  Frame frame;
  ImDrawList& l = frame.list();
  frame.rect(l, -1, 0, 0, 20, 20);
  frame.rect(l, 7, 10, 10, 30, 30);   // over the first
  frame.rect(l, -1, 25, 25, 40, 40);  // over the second: stays after it
  frame.rect(l, -1, 50, 0, 60, 10);   // over nothing drawn since: joins the one before
  frame.rect(l, 7, 30, 0, 40, 10);    // touching the second's box only along an edge: joins it
  EXPECT_EQ(expectSamePicture(frame), 3u);
}

TEST(GuiBatches, CallbacksAndClipsKeepTheirPlace) {
  Frame frame;
  ImDrawList& l = frame.list();
  frame.rect(l, -1, 0, 0, 10, 10);
  l.AddCallback([](const ImDrawList*, const ImDrawCmd*) {}, nullptr);
  frame.rect(l, -1, 20, 0, 30, 10);  // nothing moves across the callback
  Frame::command(l, tex(-1), ImVec4(0, 30, 64, 64));
  Frame::quad(l, 0, 20, 40, 40);  // another clip: a draw of its own
  frame.rect(l, -1, 40, 0, 50, 10);
  GuiBatches batches;
  batches.build(frame.data());
  ASSERT_EQ(batches.draws().size(), 4u);
  EXPECT_NE(batches.draws()[1].callback, nullptr);
  EXPECT_EQ(batches.draws()[2].count, 12u);  // the two after the callback with the same clip
  EXPECT_EQ(batches.draws()[3].clip.y, 30.0f);
  EXPECT_EQ(expectSamePicture(frame), 4u);
}

TEST(GuiBatches, RandomScenesLookTheSame) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> coord(-8.0f, 72.0f);
  std::uniform_int_distribution<int> state(0, 3), shapes(1, 4), kind(0, 2);
  for (int round = 0; round < 60; ++round) {
    Frame frame;
    for (int n = 0; n < 2; ++n) {  // two lists, so the second's indices are moved on
      ImDrawList& l = frame.list();
      for (int c = 0; c < 12; ++c) {
        const int s = state(rng);
        const ImVec4 clip = s == 3 ? ImVec4(8, 8, 40, 48) : ImVec4(0, 0, 64, 64);
        Frame::command(l, tex(s == 0 ? -1 : s), clip);
        for (int k = shapes(rng); k > 0; --k) {
          const float x = coord(rng), y = coord(rng);
          const float w = coord(rng) * 0.3f + 2.0f, h = coord(rng) * 0.3f + 2.0f;
          if (kind(rng) == 0)
            Frame::triangle(l, {x, y}, {coord(rng), coord(rng)}, {coord(rng), coord(rng)});
          else
            Frame::quad(l, x, y, x + w, y + h);
        }
      }
    }
    expectSamePicture(frame);
  }
}

TEST(GuiBatches, UnreadableVerticesCoverTheirWholeClip) {
  Frame frame;
  ImDrawList& l = frame.list();
  frame.rect(l, -1, 0, 0, 10, 10);
  Frame::command(l, tex(7), ImVec4(0, 0, 64, 64));
  Frame::triangle(l, {NAN, 0}, {50, 50}, {60, 0});
  frame.rect(l, -1, 40, 40, 50, 50);  // might lie under the damaged triangle
  GuiBatches batches;
  batches.build(frame.data());
  EXPECT_EQ(batches.draws().size(), 3u);
}

}  // namespace
