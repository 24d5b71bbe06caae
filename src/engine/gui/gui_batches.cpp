/*
 * Regroups a frame's draw commands into fewer draws and writes one index array for them. build
 * takes the commands in order, measures the pixels each may cover, looks back for a draw of the
 * same state and tests the pieces placed after it, then joins that draw or opens a new one. The
 * tests go from coarse to fine: triangle boxes are worked out only when two whole bounds meet, and
 * are kept until the next callback. Indices are gathered per draw and joined at the end, since an
 * earlier draw can still grow while later commands are read.
 */
#include "engine/gui/gui_batches.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clips are compared exactly; a tiny difference costs one more draw but does not change the
// picture.
bool sameState(const GuiDraw& d, ImTextureID texture, const ImVec4& clip) {
  return !d.callback && d.texture == texture && d.clip.x == clip.x && d.clip.y == clip.y && d.clip.z == clip.z &&
         d.clip.w == clip.w;
}

bool contains(const GuiBatches::Box& outer, const GuiBatches::Box& inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// Bounds are inclusive: a box ending at column 9 meets one starting at 9, but not one starting at
// 10.
bool overlap(const GuiBatches::Box& a, const GuiBatches::Box& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

}  // namespace

// Pieces refer to boxes_ by position, so both are emptied together. runStart_ keeps the search for
// a matching draw from going back past a callback.
void GuiBatches::startRun() {
  pieces_.clear();
  boxes_.clear();
  runStart_ = draws_.size();
}

// The pixels, by their centres, that a triangle between these bounds may
// cover within the clip; false when none.
bool GuiBatches::pixelsOf(float x0, float y0, float x1, float y1, const Piece& p, Box& out) const {
  x0 = std::max(x0, p.clipX0), y0 = std::max(y0, p.clipY0), x1 = std::min(x1, p.clipX1), y1 = std::min(y1, p.clipY1);
  if (!(x0 <= x1 && y0 <= y1)) return false;  // also when a bound is not a number
  // Pixel i has its centre at i + 0.5. Bounds 10.2 to 12.4 give columns 10 and 11; 10.6 to 11.4
  // give 11 to 10, which is empty, as no centre lies between them.
  out = {static_cast<int>(std::ceil(x0 - 0.5f)), static_cast<int>(std::ceil(y0 - 0.5f)),
         static_cast<int>(std::floor(x1 - 0.5f)), static_cast<int>(std::floor(y1 - 0.5f))};
  return out.x0 <= out.x1 && out.y0 <= out.y1;
}

template <typename Fn>
void GuiBatches::eachTriangle(const Piece& p, Fn&& fn) const {
  const ImDrawIdx* idx = p.list->IdxBuffer.Data + p.cmd->IdxOffset;
  const ImDrawVert* vtx = p.list->VtxBuffer.Data;
  const unsigned count = static_cast<unsigned>(p.list->VtxBuffer.Size);
  // One or two indices left over at the end make no triangle and are ignored.
  for (unsigned t = 0; t + 2 < p.cmd->ElemCount; t += 3) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool readable = true;
    for (unsigned k = 0; k < 3; ++k) {
      const unsigned v = p.cmd->VtxOffset + idx[t + k];
      if (v >= count) {
        readable = false;
        break;
      }
      const float x = (vtx[v].pos.x - origin_.x) * scale_.x, y = (vtx[v].pos.y - origin_.y) * scale_.y;
      // Tracked apart from the bounds, because min and max can drop a value that is not a number.
      readable = readable && std::isfinite(x) && std::isfinite(y);
      x0 = k ? std::min(x0, x) : x, x1 = k ? std::max(x1, x) : x;
      y0 = k ? std::min(y0, y) : y, y1 = k ? std::max(y1, y) : y;
    }
    // Something unreadable might cover anything within the clip.
    if (!readable) x0 = p.clipX0, y0 = p.clipY0, x1 = p.clipX1, y1 = p.clipY1;
    Box box;
    if (pixelsOf(x0, y0, x1, y1, p, box)) fn(box);
  }
}

// Scans the vertex range from the lowest to the highest index, not each index's vertex. Unused
// vertices in between can enlarge the box, which costs a finer test at most. The command must have
// indices, which build checks first.
bool GuiBatches::vertexBounds(const Piece& p, Box& out) const {
  const ImDrawIdx* idx = p.list->IdxBuffer.Data + p.cmd->IdxOffset;
  unsigned lo = ~0u, hi = 0;
  for (unsigned i = 0; i < p.cmd->ElemCount; ++i) {
    lo = std::min<unsigned>(lo, idx[i]);
    hi = std::max<unsigned>(hi, idx[i]);
  }
  lo += p.cmd->VtxOffset;
  hi += p.cmd->VtxOffset;
  float x0 = p.clipX0, y0 = p.clipY0, x1 = p.clipX1, y1 = p.clipY1;  // what it cannot be read from
  if (hi < static_cast<unsigned>(p.list->VtxBuffer.Size)) {
    const ImDrawVert* v = p.list->VtxBuffer.Data;
    float ax = v[lo].pos.x, ay = v[lo].pos.y, bx = ax, by = ay;
    for (unsigned i = lo + 1; i <= hi; ++i) {
      ax = std::min(ax, v[i].pos.x), bx = std::max(bx, v[i].pos.x);
      ay = std::min(ay, v[i].pos.y), by = std::max(by, v[i].pos.y);
    }
    ax = (ax - origin_.x) * scale_.x, bx = (bx - origin_.x) * scale_.x;
    ay = (ay - origin_.y) * scale_.y, by = (by - origin_.y) * scale_.y;
    if (std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by)) x0 = ax, y0 = ay, x1 = bx, y1 = by;
  }
  return pixelsOf(x0, y0, x1, y1, p, out);
}

// Runs once per piece: boxesFrom stays at -1 until then, so a piece that yields no boxes still
// counts as done. Its boxes lie side by side in boxes_.
void GuiBatches::fineBoxes(Piece& p) {
  if (p.boxesFrom >= 0) return;
  p.boxesFrom = static_cast<int>(boxes_.size());
  eachTriangle(p, [&](const Box& box) {
    // A quad's two triangles have one box: a box within the last one (or
    // holding it) needs no test of its own.
    if (static_cast<int>(boxes_.size()) > p.boxesFrom) {
      Box& last = boxes_.back();
      if (contains(last, box)) return;
      if (contains(box, last)) {
        last = box;
        return;
      }
    }
    boxes_.push_back(box);
  });
  p.boxesTo = static_cast<int>(boxes_.size());
}

bool GuiBatches::piecesOverlap(Piece& a, Piece& b) {
  if (!a.any || !b.any || !overlap(a.bounds, b.bounds)) return false;
  // Boxes are kept as positions, not pointers, because the second call can grow the vector and
  // move those of the first.
  fineBoxes(a);
  fineBoxes(b);
  // Only the boxes of each within the other's bounds can meet.
  near_.clear();
  for (int j = b.boxesFrom; j < b.boxesTo; ++j)
    if (overlap(boxes_[static_cast<std::size_t>(j)], a.bounds)) near_.push_back(boxes_[static_cast<std::size_t>(j)]);
  if (near_.empty()) return false;
  // The pairs multiply, so the filter pays: 100 boxes here against 3 in near_ take at most 300
  // tests, where 100 against 100 could take 10000.
  for (int i = a.boxesFrom; i < a.boxesTo; ++i) {
    const Box& box = boxes_[static_cast<std::size_t>(i)];
    if (overlap(box, b.bounds))
      for (const Box& other : near_)
        if (overlap(box, other)) return true;
  }
  return false;
}

// Callback draws keep pointers to the list and command, so data's lists must stay alive while the
// draws are in use.
void GuiBatches::build(const ImDrawData& data) {
  draws_.clear();
  indices_.clear();
  origin_ = data.DisplayPos;
  scale_ = data.FramebufferScale;
  const float width = data.DisplaySize.x * scale_.x, height = data.DisplaySize.y * scale_.y;
  startRun();

  // Turns a list's own numbering into one for all lists: after a first list of 500 vertices, index
  // 3 of the second becomes 503, plus the command's VtxOffset.
  std::uint32_t vertexBase = 0;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) {
        GuiDraw call;
        call.list = &list;
        call.callback = &cmd;
        draws_.push_back(call);
        startRun();
        continue;
      }
      if (cmd.ElemCount == 0 || cmd.ClipRect.z <= cmd.ClipRect.x || cmd.ClipRect.w <= cmd.ClipRect.y) continue;
      Piece piece;
      piece.list = &list;
      piece.cmd = &cmd;
      // The clip in the framebuffer, within the screen.
      piece.clipX0 = std::max((cmd.ClipRect.x - origin_.x) * scale_.x, 0.0f);
      piece.clipY0 = std::max((cmd.ClipRect.y - origin_.y) * scale_.y, 0.0f);
      piece.clipX1 = std::min((cmd.ClipRect.z - origin_.x) * scale_.x, width);
      piece.clipY1 = std::min((cmd.ClipRect.w - origin_.y) * scale_.y, height);
      // All of it first, as the bounds of the vertices it draws from; its
      // triangles' own bounds only where that meets another's.
      piece.any = vertexBounds(piece, piece.bounds);

      // The latest draw of this state, if nothing drawn after it is under this command.
      int target = -1;
      // Tests before it decrements, so the unsigned counter stops at runStart_ even when that is
      // 0.
      for (std::size_t d = draws_.size(); d-- > runStart_;)
        if (sameState(draws_[d], cmd.TextureId, cmd.ClipRect)) {
          target = static_cast<int>(d);
          break;
        }
      // Only pieces in later draws matter, since joining moves this command ahead of those. With a
      // disc in draw 0 and an icon in draw 1, a second disc is tested against the icon alone;
      // within draw 0 it still comes last.
      if (target >= 0)
        for (Piece& earlier : pieces_)
          if (earlier.draw > target && piecesOverlap(piece, earlier)) {
            target = -1;
            break;
          }
      if (target < 0) {
        GuiDraw draw;
        draw.texture = cmd.TextureId;
        draw.clip = cmd.ClipRect;
        target = static_cast<int>(draws_.size());
        draws_.push_back(draw);
        if (drawIndices_.size() < draws_.size()) drawIndices_.resize(draws_.size());
        // The slot may hold a previous frame's indices.
        drawIndices_[static_cast<std::size_t>(target)].clear();
      }
      std::vector<std::uint32_t>& out = drawIndices_[static_cast<std::size_t>(target)];
      const std::uint32_t first = vertexBase + cmd.VtxOffset;
      const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
      for (unsigned i = 0; i < cmd.ElemCount; ++i) out.push_back(first + idx[i]);
      piece.draw = target;
      pieces_.push_back(piece);
    }
    // Added even when the list's commands were skipped, because its vertices still take their
    // place in the numbering.
    vertexBase += static_cast<std::uint32_t>(list.VtxBuffer.Size);
  }

  for (std::size_t d = 0; d < draws_.size(); ++d) {
    // A callback has no indices; its slot in drawIndices_ may be stale or may not exist.
    if (draws_[d].callback) continue;
    const std::vector<std::uint32_t>& in = drawIndices_[d];
    draws_[d].firstIndex = indices_.size();
    draws_[d].count = in.size();
    indices_.insert(indices_.end(), in.begin(), in.end());
  }
}

}  // namespace engine
