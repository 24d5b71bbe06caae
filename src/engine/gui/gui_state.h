// Working state of the immediate-mode GUI, shared by the Gui subsystem and the
// engine::gui calls. Not for game code.
#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/handle.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_skin.h"
#include "engine/render/texture.h"

struct ImDrawList;
struct ImDrawListSharedData;

namespace engine {
class Component;
class Engine;
}

namespace engine::gui_detail {

enum class Pass { Layout, Draw };

struct LayoutNode {
  enum Kind { Control, Space, Flexible, Group } kind = Control;
  bool horizontal = false;  // groups
  float minW = 0.0f, minH = 0.0f;
  bool stretchW = false, stretchH = false;
  bool fixedW = false, fixedH = false;  // groups keep a size given by options
  RectOffset margin;
  // Wrapped text: the height it needs at a given width (set once widths are placed).
  std::function<float(float)> heightForWidth;
  std::vector<int> children;
  Rect rect;  // placed rectangle, relative to the scope's coordinates
};

// The layout of one onGUI call, or of one window's contents.
struct LayoutScope {
  Rect area;
  std::vector<LayoutNode> nodes;  // node 0 is the root vertical group
  std::vector<int> open;          // groups not yet ended (layout pass)
  std::vector<int> sequence;      // nodes in call order
  std::size_t cursor = 0;         // next node of sequence (drawing pass)
  bool warned = false;
};
using ScopeKey = std::tuple<std::uint32_t, std::uint32_t, int>;  // component slot, generation, window id

// Draw lists of one layer: a depth level of ordinary GUI, or a window.
struct Layer {
  bool isWindow = false;
  int depth = 0;
  int windowId = -1;
  Rect clip;  // screen pixels; empty: the whole screen
  std::vector<std::unique_ptr<ImDrawList>> lists;
};

struct WindowFrame {
  int id = -1;
  Rect rect;             // screen pixels, top left
  glm::vec2 drag{0.0f};  // moved this frame by dragWindow
  Layer* layer = nullptr;
};

struct GuiState {
  Engine* engine = nullptr;
  Pass pass = Pass::Layout;
  float screenW = 0.0f, screenH = 0.0f;

  // Pointer (GUI pixels) and keys of this frame.
  glm::vec2 mouse{0.0f}, mouseDelta{0.0f};
  bool held = false, pressed = false, released = false;
  bool pressUsed = false;
  int pressWindow = -1;  // the topmost window under the press, -1 none
  std::string typed;
  bool backspace = false, submit = false;

  // Per component call.
  Ref<Component> component;
  std::uint32_t controlCounter = 0;
  int depth = 0;
  const GuiSkin* skin = nullptr;
  glm::vec4 tint{1.0f};
  glm::mat3 matrix{1.0f};
  std::vector<WindowFrame> windows;  // open windows (nesting)
  std::vector<LayoutScope*> scopes;
  bool rootScopePending = false;  // the whole-screen scope of this onGUI is not open yet

  // Across frames.
  std::uint64_t hotControl = 0;
  std::uint64_t keyboardControl = 0;
  glm::vec2 dragGrab{0.0f};  // pointer minus window corner when a window drag began
  bool hotSeenThisFrame = false;
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> componentDepth;  // by handle
  std::vector<int> windowOrder;                                          // back to front
  std::vector<std::pair<int, Rect>> lastWindows, thisWindows;            // screen rects
  std::map<ScopeKey, LayoutScope> layouts;

  // Drawing.
  bool buildsLists = true;  // the draw lists are built this frame (not headless when nothing reads them)
  ImDrawListSharedData* sharedData = nullptr;
  void* atlasTexture = nullptr;
  std::vector<std::unique_ptr<Layer>> layers;
  Layer* uiLayer = nullptr;
  std::vector<GuiDrawRecord> records, lastRecords;
  std::vector<TexturePtr> frameTextures;  // kept until drawn, even if the caller's copy was a temporary

  // The list to draw into now (a new one when the current is nearly full).
  ImDrawList& list(int verticesNeeded = 0) { return list(currentLayer(), verticesNeeded); }
  ImDrawList& list(Layer& layer, int verticesNeeded);
  Layer& currentLayer();
  Layer& layerFor(bool isWindow, int depth, int windowId, const Rect& clip = {});
  void resetLayers();

  const GuiSkin& currentSkin() const { return skin ? *skin : GuiSkin::builtin(); }
  glm::vec2 origin() const { return windows.empty() ? glm::vec2(0.0f) : glm::vec2(windows.back().rect.x, windows.back().rect.y); }
  int windowId() const { return windows.empty() ? -1 : windows.back().id; }
};

// The state of the GUI pass under way, or null outside onGUI.
GuiState* current();
void setCurrent(GuiState* state);

// Layout pass bookkeeping (gui_layout.cpp).
LayoutScope& openScope(GuiState& s, const Rect& area);
void closeScope(GuiState& s);
// Adds a node (layout pass) or takes its placed rectangle (drawing pass).
Rect layoutItem(GuiState& s, const LayoutNode& node);
Rect beginGroup(GuiState& s, bool horizontal, LayoutNode node);
void endGroup(GuiState& s, bool horizontal);

}  // namespace engine::gui_detail
