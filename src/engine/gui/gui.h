// The GUI subsystem: one Dear ImGui context per engine. Each frame it feeds
// ImGui from the engine's InputState (so windowed and headless runs behave the
// same), draws the retained UI queued by UiSystem, runs every active
// component's onGUI (layout pass, then drawing pass) and, with GL, renders.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/ui/rect.h"

struct ImGuiContext;

namespace engine {

enum class GuiElementKind { Label, Box, Button, Toggle, HorizontalSlider, VerticalSlider, TextField, Texture, Window };
const char* guiElementKindName(GuiElementKind kind);

// One element drawn by the immediate-mode GUI (screen pixels, top left origin).
struct GuiDrawRecord {
  GuiElementKind kind = GuiElementKind::Label;
  Rect rect;
  std::string text;
  int depth = 0;
  int window = -1;  // id of the enclosing window, -1 outside windows
};

namespace gui_detail { struct GuiState; }
class GuiRenderer;

class Gui : public Subsystem {
 public:
  explicit Gui(bool withGl = false);
  ~Gui() override;
  Gui(const Gui&) = delete;
  Gui& operator=(const Gui&) = delete;

  int renderOrder() const override { return 20; }
  void render(Engine& engine) override;  // onGUI and the draw lists
  void draw(Engine& engine) override;    // the lists' draw calls
  void sceneUnloading(Engine& engine, Scene& scene) override;

  // What onGUI drew in the last frame, in call order.
  const std::vector<GuiDrawRecord>& drawnLastFrame() const;
  // Vertices submitted for the last frame (retained UI and GUI together).
  int vertexCountLastFrame() const { return vertexCount_; }
  // GL draw calls the last frame took (0 without GL).
  int drawCallsLastFrame() const { return drawCalls_; }
  // True when a window drawn last frame covers this screen point (pixels, bottom left).
  bool coversScreenPoint(float x, float y) const;
  // Without GL nothing reads the draw lists, so a headless run may leave them
  // unbuilt: onGUI still runs with its layout, hit tests and records, and the
  // retained UI still takes the pointer; only the vertices and text layout go.
  void setDrawListsWithoutGl(bool built) { drawListsWithoutGl_ = built; }

 private:
  void feedInput(Engine& engine);
  void drawRetainedUi(Engine& engine);
  void runGui(Engine& engine);
  void submit(Engine& engine);

  bool withGl_;
  bool glReady_ = false;
  bool drawListsWithoutGl_ = true;
  ImGuiContext* context_ = nullptr;
  std::unique_ptr<gui_detail::GuiState> state_;
  std::unique_ptr<GuiRenderer> renderer_;
  int vertexCount_ = 0;
  int drawCalls_ = 0;
};

}  // namespace engine
