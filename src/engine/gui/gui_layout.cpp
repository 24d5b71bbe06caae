// Layout groups of the immediate-mode GUI. The layout pass records one node
// per control, space and group; at the end of the scope sizes are measured
// bottom up and rectangles placed top down; the drawing pass then reads the
// rectangles back in the same call order.
#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/gui/gui_state.h"

namespace engine::gui_detail {
namespace {

bool isGap(const LayoutNode& n) { return n.kind == LayoutNode::Space || n.kind == LayoutNode::Flexible; }

float gapBetween(const LayoutNode& a, const LayoutNode& b, bool horizontal) {
  if (isGap(a) || isGap(b)) return 0.0f;
  return horizontal ? std::max(a.margin.right, b.margin.left) : std::max(a.margin.bottom, b.margin.top);
}

// The room a group's children need along it: their least sizes and the gaps between them.
float lengthAlong(const LayoutScope& sc, const LayoutNode& group) {
  float along = 0.0f;
  for (std::size_t i = 0; i < group.children.size(); ++i) {
    const LayoutNode& c = sc.nodes[static_cast<std::size_t>(group.children[i])];
    along += group.horizontal ? c.minW : c.minH;
    if (i + 1 < group.children.size())
      along += gapBetween(c, sc.nodes[static_cast<std::size_t>(group.children[i + 1])], group.horizontal);
  }
  return along;
}

void measure(LayoutScope& sc, int index) {
  LayoutNode& g = sc.nodes[static_cast<std::size_t>(index)];  // measuring adds no nodes, so this stays valid
  if (g.kind != LayoutNode::Group) return;
  float across = 0.0f;
  for (int ci : g.children) {
    measure(sc, ci);
    const LayoutNode& c = sc.nodes[static_cast<std::size_t>(ci)];
    across = std::max(across, g.horizontal ? c.minH : c.minW);
  }
  const float along = lengthAlong(sc, g);
  // A group keeps the widest room its children ask of their neighbours.
  for (int ci : g.children) {
    const RectOffset& m = sc.nodes[static_cast<std::size_t>(ci)].margin;
    g.margin.left = std::max(g.margin.left, m.left);
    g.margin.right = std::max(g.margin.right, m.right);
    g.margin.top = std::max(g.margin.top, m.top);
    g.margin.bottom = std::max(g.margin.bottom, m.bottom);
  }
  if (!g.fixedW) g.minW = g.horizontal ? along : across;
  if (!g.fixedH) g.minH = g.horizontal ? across : along;
}

void place(LayoutScope& sc, int index, const Rect& r) {
  sc.nodes[static_cast<std::size_t>(index)].rect = r;
  const LayoutNode n = sc.nodes[static_cast<std::size_t>(index)];
  if (n.kind != LayoutNode::Group || n.children.empty()) return;
  // Spare room is shared evenly by the children that stretch along the group.
  int stretchers = 0;
  for (int ci : n.children) {
    const LayoutNode& c = sc.nodes[static_cast<std::size_t>(ci)];
    stretchers += (n.horizontal ? c.stretchW : c.stretchH) ? 1 : 0;
  }
  const float spare = std::max(0.0f, (n.horizontal ? r.width : r.height) - lengthAlong(sc, n));
  const float share = stretchers > 0 ? spare / static_cast<float>(stretchers) : 0.0f;
  float at = n.horizontal ? r.x : r.y;
  for (std::size_t i = 0; i < n.children.size(); ++i) {
    const int ci = n.children[i];
    const LayoutNode c = sc.nodes[static_cast<std::size_t>(ci)];
    if (n.horizontal) {
      const float w = c.minW + (c.stretchW ? share : 0.0f);
      place(sc, ci, Rect(at, r.y, w, c.stretchH ? std::max(r.height, c.minH) : c.minH));
      at += w;
    } else {
      const float h = c.minH + (c.stretchH ? share : 0.0f);
      place(sc, ci, Rect(r.x, at, c.stretchW ? std::max(r.width, c.minW) : c.minW, h));
      at += h;
    }
    if (i + 1 < n.children.size()) at += gapBetween(c, sc.nodes[static_cast<std::size_t>(n.children[i + 1])], n.horizontal);
  }
}

ScopeKey keyOf(const GuiState& s) {
  const Component* c = s.component.get();
  return {c ? c->handleSlot() : 0u, c ? c->handleGeneration() : 0u, s.windowId()};
}

}  // namespace

LayoutScope& openScope(GuiState& s, const Rect& area) {
  if (s.windows.empty()) s.rootScopePending = false;
  LayoutScope& sc = s.layouts[keyOf(s)];
  if (s.pass == Pass::Layout) {
    sc = LayoutScope{};
    LayoutNode root;
    root.kind = LayoutNode::Group;
    root.stretchW = true;
    sc.nodes.push_back(root);
    sc.open.push_back(0);
  }
  sc.area = area;
  sc.cursor = 0;
  s.scopes.push_back(&sc);
  return sc;
}

void closeScope(GuiState& s) {
  if (s.scopes.empty()) return;
  LayoutScope& sc = *s.scopes.back();
  s.scopes.pop_back();
  if (s.pass != Pass::Layout) return;
  if (sc.open.size() > 1)
    log::warn("GUI: ", sc.open.size() - 1, " layout group(s) were begun but not ended in one onGUI");
  measure(sc, 0);
  place(sc, 0, sc.area);
  // Wrapped text knows its height only once its width is placed: measure and place again.
  bool wrapped = false;
  for (LayoutNode& n : sc.nodes)
    if (n.heightForWidth && !n.fixedH) {
      n.minH = n.heightForWidth(n.rect.width);
      wrapped = true;
    }
  if (!wrapped) return;
  measure(sc, 0);
  place(sc, 0, sc.area);
}

Rect layoutItem(GuiState& s, const LayoutNode& node) {
  if (s.scopes.empty() && s.rootScopePending) openScope(s, Rect(0, 0, s.screenW, s.screenH));
  if (s.scopes.empty()) return {};
  LayoutScope& sc = *s.scopes.back();
  if (s.pass == Pass::Layout) {
    LayoutNode n = node;
    const bool parentHorizontal = sc.nodes[static_cast<std::size_t>(sc.open.back())].horizontal;
    if (n.kind == LayoutNode::Space) {
      // A space's amount (held in minW) runs along its group.
      const float amount = n.minW;
      n.minW = parentHorizontal ? amount : 0.0f;
      n.minH = parentHorizontal ? 0.0f : amount;
    } else if (n.kind == LayoutNode::Flexible) {
      n.stretchW = parentHorizontal;
      n.stretchH = !parentHorizontal;
    }
    const int index = static_cast<int>(sc.nodes.size());
    sc.nodes.push_back(n);
    sc.nodes[static_cast<std::size_t>(sc.open.back())].children.push_back(index);
    sc.sequence.push_back(index);
    return {};
  }
  if (sc.cursor < sc.sequence.size()) {
    const LayoutNode& placed = sc.nodes[static_cast<std::size_t>(sc.sequence[sc.cursor])];
    if (placed.kind == node.kind) {
      ++sc.cursor;
      return placed.rect;
    }
  }
  if (!sc.warned) {
    sc.warned = true;
    log::warn("GUI: layout calls differ between the layout and the drawing pass; extra controls get an empty rectangle");
  }
  return {};
}

Rect beginGroup(GuiState& s, bool horizontal, LayoutNode node) {
  node.kind = LayoutNode::Group;
  node.horizontal = horizontal;
  const Rect r = layoutItem(s, node);
  if (s.pass == Pass::Layout && !s.scopes.empty()) s.scopes.back()->open.push_back(s.scopes.back()->sequence.back());
  return r;
}

void endGroup(GuiState& s, bool horizontal) {
  if (s.scopes.empty() || s.pass != Pass::Layout) return;
  LayoutScope& sc = *s.scopes.back();
  if (sc.open.size() <= 1) {
    log::warn("GUI: ", horizontal ? "endHorizontal" : "endVertical", " without a matching begin; ignored");
    return;
  }
  sc.open.pop_back();
}

}  // namespace engine::gui_detail
