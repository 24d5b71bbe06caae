/*
 * Builds one frame of GUI in render and hands it to the renderer in draw. Input goes to the ImGui
 * context first, then UiSystem's queued commands become vertices in one layer, then the
 * components' GUI code runs in two passes and adds to further layers. GuiState carries everything
 * between these steps, together with the window rectangles and depths that one frame leaves for
 * the next. The draw lists live from one render to the next, so draw must follow the render whose
 * lists it submits. Both methods make this Gui's ImGui context current for their own duration.
 */
#include "engine/gui/gui.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/gui/fonts.h"
#include "engine/gui/gui_renderer.h"
#include "engine/gui/gui_state.h"
#include "engine/gui/sprite_atlas.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace gui_detail {
namespace {
// runGui sets this before its two passes and clears it afterwards. There is one slot for the whole
// process, so the passes of two Guis must not overlap.
GuiState* g_current = nullptr;
// A 16-bit index reaches 65535, so stopping at 60000 leaves room for a caller that adds somewhat
// more than it announced.
constexpr unsigned kMaxVerticesPerList = 60000;  // ImGui indices are 16 bit
}  // namespace

GuiState* current() { return g_current; }
void setCurrent(GuiState* state) { g_current = state; }

// Gives the layer's last list, or a new one when the announced vertices would pass the limit: at
// 59990 vertices, asking for 20 opens another list. The lists are held by pointer, so a reference
// stays good when the vector grows, until resetLayers.
ImDrawList& GuiState::list(Layer& layer, int verticesNeeded) {
  if (layer.lists.empty() || layer.lists.back()->_VtxCurrentIdx + static_cast<unsigned>(std::max(verticesNeeded, 0)) > kMaxVerticesPerList) {
    auto dl = std::make_unique<ImDrawList>(sharedData);
    dl->_ResetForNewFrame();
    // A new list has no clip and no texture yet, and GuiBatches drops commands with an empty clip,
    // so both are pushed before the first primitive.
    if (layer.clip.width > 0.0f && layer.clip.height > 0.0f)
      dl->PushClipRect(ImVec2(layer.clip.x, layer.clip.y), ImVec2(layer.clip.xMax(), layer.clip.yMax()));
    else
      dl->PushClipRectFullScreen();
    dl->PushTextureID(atlasTexture);
    layer.lists.push_back(std::move(dl));
  }
  return *layer.lists.back();
}

// Windows are matched by id and other layers by depth; the remaining argument is only stored. The
// clip counts when the layer is created: a later call with another clip gets the existing layer
// unchanged.
Layer& GuiState::layerFor(bool isWindow, int layerDepth, int id, const Rect& clip) {
  for (auto& l : layers)
    if (l->isWindow == isWindow && (isWindow ? l->windowId == id : l->depth == layerDepth)) return *l;
  auto l = std::make_unique<Layer>();
  l->isWindow = isWindow;
  l->depth = layerDepth;
  l->windowId = id;
  l->clip = clip;
  layers.push_back(std::move(l));
  return *layers.back();
}

// Inside a window that has a layer, drawing goes to the innermost window's; otherwise to the layer
// shared by callers of the same depth.
Layer& GuiState::currentLayer() {
  if (!windows.empty() && windows.back().layer) return *windows.back().layer;
  return layerFor(false, depth, -1);
}

// uiLayer points into layers, so it has to be cleared along with them.
void GuiState::resetLayers() {
  layers.clear();
  uiLayer = nullptr;
}

}  // namespace gui_detail

using gui_detail::GuiState;
using gui_detail::Pass;

// There is no default case, so a compiler that checks switches can report a kind added without a
// name. A value outside the enumerators gives an empty string.
const char* guiElementKindName(GuiElementKind kind) {
  switch (kind) {
    case GuiElementKind::Label: return "label";
    case GuiElementKind::Box: return "box";
    case GuiElementKind::Button: return "button";
    case GuiElementKind::Toggle: return "toggle";
    case GuiElementKind::HorizontalSlider: return "horizontalSlider";
    case GuiElementKind::VerticalSlider: return "verticalSlider";
    case GuiElementKind::TextField: return "textField";
    case GuiElementKind::Texture: return "texture";
    case GuiElementKind::Window: return "window";
  }
  return "";
}

namespace {

// Keeps the caller's ImGui context current again when a scope ends.
class ContextScope {
 public:
  explicit ContextScope(ImGuiContext* ctx) : previous_(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(ctx); }
  ~ContextScope() { ImGui::SetCurrentContext(previous_); }
  // A copy would restore the previous context a second time, possibly over one set in between.
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  ImGuiContext* previous_;
};

// The GL name itself travels in ImGui's pointer-sized id; nothing is pointed to. A null texture
// gives name 0.
ImTextureID textureId(const TexturePtr& t) {
  return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(t ? t->glHandle() : 0u));
}

ImU32 toColor(const glm::vec4& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Whether every sampled triangle of an image (its first `count` vertices)
// shows its texels at about their own size or larger: its texture's top level
// is then what is read, which the font atlas's copy of it holds (it keeps no
// smaller levels). Texels a pixel, as a mipmap's level is chosen: up to 1.41
// reads the top level; 1.3 keeps clear of the turn.
bool drawnAtPaintedSize(const UiDrawCommand& cmd, std::size_t count) {
  // Texture coordinates times this size are texels, so the gradients below come out in texels per
  // pixel.
  const glm::vec2 size(static_cast<float>(cmd.texture->width()), static_cast<float>(cmd.texture->height()));
  for (std::size_t i = 0; i + 2 < count; i += 3) {
    const UiVertex& a = cmd.vertices[i];
    const glm::vec2 e1 = cmd.vertices[i + 1].pos - a.pos, e2 = cmd.vertices[i + 2].pos - a.pos;
    const glm::vec2 t1 = (cmd.vertices[i + 1].uv - a.uv) * size, t2 = (cmd.vertices[i + 2].uv - a.uv) * size;
    const float det = e1.x * e2.y - e2.x * e1.y;
    // An infinite area would divide the gradients down to zero and pass for a magnified image.
    if (!std::isfinite(det)) return false;
    if (std::fabs(det) < 1e-6f) continue;  // covers no pixel
    // Inverts the triangle's two edges to get the texel step for one pixel right and one pixel
    // down. A 64 texel sprite drawn 50 pixels wide steps 64 / 50 = 1.28 and passes; at 40 pixels
    // it steps 1.6 and fails. The negated comparison below also refuses a step that is not a
    // number.
    const glm::vec2 dx = (t1 * e2.y - t2 * e1.y) / det, dy = (t2 * e1.x - t1 * e2.x) / det;
    if (!(std::max(glm::length(dx), glm::length(dy)) <= 1.3f)) return false;
  }
  return true;
}

}  // namespace

// Makes no GL renderer yet: withGl is only remembered, and the first render starts it.
Gui::Gui(bool withGl) : withGl_(withGl), state_(std::make_unique<GuiState>()) {
  ImFontAtlas* atlas = gui_fonts::sharedAtlas();
  ImGuiContext* previous = ImGui::GetCurrentContext();
  // A context given an atlas does not own it, so destroying this context leaves the atlas to the
  // other Guis.
  context_ = ImGui::CreateContext(atlas);
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing is written next to the executable
  io.LogFilename = nullptr;
  io.DisplaySize = ImVec2(1280, 720);
  io.FontDefault = gui_fonts::pick(16.0f, false);
  ImGui::StyleColorsDark();
  // With no earlier context this one stays current; otherwise the caller's comes back.
  ImGui::SetCurrentContext(previous ? previous : context_);
}

Gui::~Gui() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  // Released here because the members' own destructors run after this body, when the context is
  // already gone.
  renderer_.reset();
  state_.reset();  // its draw lists refer to the context's shared data
  ImGui::DestroyContext(context_);
  // Another Gui's context stays current; this one's must not, or the next Gui
  // made in the process would start from freed memory.
  ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
  context_ = nullptr;
}

// The end of the next runGui overwrites these records, so a caller that needs them longer must
// copy them.
const std::vector<GuiDrawRecord>& Gui::drawnLastFrame() const { return state_->lastRecords; }

// Takes y from the bottom and flips it to match the window rectangles: on a 720 pixel screen, y =
// 700 is 20 from the top.
bool Gui::coversScreenPoint(float x, float y) const {
  const glm::vec2 p(x, state_->screenH - y);
  for (const auto& [id, r] : state_->lastWindows)
    if (r.contains(p)) return true;
  return false;
}

void Gui::sceneUnloading(Engine&, Scene&) {
  // Left set, these ids could match a control of the next scene, which would then start out held
  // or focused.
  state_->hotControl = 0;
  state_->keyboardControl = 0;
  state_->componentDepth.clear();
  state_->layouts.clear();
  // The old scene's windows neither cover the new scene's UI nor keep their stacking.
  state_->lastWindows.clear();
  state_->windowOrder.clear();
}

// Needs this Gui's context to be current, as GetIO answers for the current one; render sees to
// that.
void Gui::feedInput(Engine& engine) {
  GuiState& s = *state_;
  const InputState& in = engine.input();
  s.screenW = static_cast<float>(std::max(engine.platform().screenWidth(), 1));
  s.screenH = static_cast<float>(std::max(engine.platform().screenHeight(), 1));
  const glm::vec2 m = in.mousePosition();
  const glm::vec2 mouse(m.x, s.screenH - m.y);  // GUI pixels run down from the top
  // Taken before s.mouse is overwritten, while it still holds last frame's position.
  s.mouseDelta = mouse - s.mouse;
  s.mouse = mouse;
  s.held = in.mouseButton(0);
  s.pressed = in.mouseButtonDown(0);
  s.released = in.mouseButtonUp(0);
  s.typed = in.textInput();
  s.backspace = in.keyDown(Key::Backspace);
  s.submit = in.keyDown(Key::Return);

  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(s.screenW, s.screenH);
  // ImGui requires a time step above zero, which a frame of no measured length would break.
  io.DeltaTime = std::max(engine.time().realDeltaTime, 1e-4f);
  io.MousePos = ImVec2(mouse.x, mouse.y);
  for (int b = 0; b < 3; ++b) io.MouseDown[b] = in.mouseButton(b);
  io.MouseWheel = in.axis("Mouse ScrollWheel") * 10.0f;
  if (!s.typed.empty()) io.AddInputCharactersUTF8(s.typed.c_str());
}

void Gui::drawRetainedUi(Engine& engine) {
  GuiState& s = *state_;
  auto* ui = engine.subsystem<UiSystem>();
  if (!ui) return;
  // Set before the early return below, so windows block the pointer even in a run that builds no
  // lists.
  ui->setPointerBlocker([this](const glm::vec2& p) { return coversScreenPoint(p.x, p.y); });
  if (!s.buildsLists) return;
  s.layers.push_back(std::make_unique<gui_detail::Layer>());
  s.uiLayer = s.layers.back().get();
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  const float h = s.screenH;
  for (const UiDrawCommand& cmd : ui->drawList()) {
    if (cmd.kind == UiDrawKind::Image) {
      // Vertices before plainFrom are textured and the rest solid: with 12 vertices and plainFrom
      // 6, two triangles of each. Without a texture the whole command is solid.
      const std::size_t plainFrom = cmd.texture ? std::min(cmd.plainFrom, cmd.vertices.size()) : 0;
      ImDrawList& dl = s.list(*s.uiLayer, static_cast<int>(cmd.vertices.size()));
      sprite_atlas::Place place{0.0f, 0.0f, 1.0f, 1.0f};  // the texture's own coordinates, unless in the atlas
      auto emit = [&](std::size_t from, std::size_t to, ImTextureID texture) {
        if (from >= to) return;
        const int n = static_cast<int>(to - from);
        dl.PushTextureID(texture);
        dl.PrimReserve(n, n);
        // Vertices are not shared, so each gets one index. The index is written first because
        // PrimWriteVtx advances _VtxCurrentIdx.
        for (std::size_t i = from; i < to; ++i) {
          const UiVertex& v = cmd.vertices[i];
          *dl._IdxWritePtr++ = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
          // Maps the sprite's 0 to 1 range into its place in the atlas: with u0 = 0.25 and u1 =
          // 0.5, a u of 0.5 becomes 0.375.
          const ImVec2 uv = texture == kSolidTexture ? white
                                                     : ImVec2(place.u0 + (place.u1 - place.u0) * v.uv.x,
                                                              place.v0 + (place.v1 - place.v0) * v.uv.y);
          dl.PrimWriteVtx(ImVec2(v.pos.x, h - v.pos.y), uv, toColor(v.color));
        }
        dl.PopTextureID();
      };
      // A sprite shown near its painted size draws from its copy in the font atlas.
      if (plainFrom > 0 && cmd.texture->smooth && drawnAtPaintedSize(cmd, plainFrom) &&
          sprite_atlas::place(*cmd.texture, place))
        emit(0, plainFrom, s.atlasTexture);
      else
        emit(0, plainFrom, textureId(cmd.texture));
      emit(plainFrom, cmd.vertices.size(), kSolidTexture);
    } else {
      // Lay the text out unrotated at its on-screen pixel size, then map each
      // vertex through the element's frame (rotation, scale, mirroring).
      const glm::mat3& m = cmd.frame.toScreen;
      // The root of the determinant is the frame's mean scale: doubling both axes gives 4, so k =
      // 2. Mirroring makes the determinant negative, hence the absolute value.
      const float k = std::sqrt(std::fabs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
      // Positions are divided by k below, so a collapsed frame or one that is not a number is
      // skipped.
      if (!(k > 1e-4f) || !std::isfinite(k)) continue;
      const Rect& r = cmd.frame.rect;
      // A character takes at least one byte and a glyph four vertices, so four per byte is enough
      // for the glyphs.
      ImDrawList& dl = s.list(*s.uiLayer, static_cast<int>(cmd.text.size()) * 4 + 4);
      const int start = dl.VtxBuffer.Size;
      gui_fonts::drawText(dl, cmd.text, cmd.fontSize * k, cmd.bold, Rect(0, 0, r.width * k, r.height * k),
                          cmd.alignment, cmd.wrap, toColor(cmd.color));
      for (int i = start; i < dl.VtxBuffer.Size; ++i) {
        ImDrawVert& v = dl.VtxBuffer[i];
        // Undoes k and turns y up from the box's top edge: with k = 2, a vertex at (20, 10) lies
        // 10 right of the left edge and 5 below the top.
        const glm::vec2 local(r.x + v.pos.x / k, r.yMax() - v.pos.y / k);
        const glm::vec2 sp = glm::vec2(m * glm::vec3(local, 1.0f));
        v.pos = ImVec2(sp.x, h - sp.y);
      }
    }
  }
}

void Gui::runGui(Engine& engine) {
  GuiState& s = *state_;
  s.engine = &engine;
  s.records.clear();
  s.frameTextures.clear();
  s.thisWindows.clear();
  s.pressUsed = false;
  s.hotSeenThisFrame = false;

  // The topmost window of last frame under the pointer takes it; a press raises it.
  s.pressWindow = -1;
  // windowOrder runs from back to front, so the search starts at its end. With order {3, 7} and
  // both under the pointer, 7 takes it; a press where only 3 lies makes the order {7, 3}.
  for (auto it = s.windowOrder.rbegin(); it != s.windowOrder.rend() && s.pressWindow < 0; ++it)
    for (const auto& [id, r] : s.lastWindows)
      if (id == *it && r.contains(s.mouse)) {
        s.pressWindow = id;
        break;
      }
  if (s.pressed && s.pressWindow >= 0) {
    s.windowOrder.erase(std::remove(s.windowOrder.begin(), s.windowOrder.end(), s.pressWindow), s.windowOrder.end());
    s.windowOrder.push_back(s.pressWindow);
  }

  // Lower depth goes first: it is drawn on top and gets the pointer first.
  std::vector<std::pair<int, Ref<Component>>> order;
  bool anyDepth = false;
  for (Component* c : engine.scene().components()) {
    if (!c) continue;
    auto it = s.componentDepth.find({c->handleSlot(), c->handleGeneration()});
    const int d = it == s.componentDepth.end() ? 0 : it->second;
    anyDepth |= d != 0;
    // Held as Ref and looked up again before and after each call, because GUI code may destroy
    // components, its own included.
    order.emplace_back(d, Ref<Component>(c));
  }
  // The stable sort keeps scene order among equal depths; with every depth 0 that order already
  // stands.
  if (anyDepth)
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  gui_detail::setCurrent(&s);
  // Layout finishes for the whole scene before Draw starts, and layouts is cleared only ahead of
  // Layout, so Draw can use what Layout stored.
  for (Pass pass : {Pass::Layout, Pass::Draw}) {
    s.pass = pass;
    if (pass == Pass::Layout) s.layouts.clear();
    for (const auto& [d, ref] : order) {
      Component* c = ref.get();
      if (!c || !c->isActiveAndEnabled() || !Dispatch::started(*c)) continue;
      s.component = ref;
      // Counting restarts for each component and pass, so a component making the same calls twice
      // numbers its controls alike.
      s.controlCounter = 0;
      s.depth = d;
      s.skin = nullptr;
      s.tint = glm::vec4(1.0f);
      s.matrix = glm::mat3(1.0f);
      s.windows.clear();
      s.scopes.clear();
      s.rootScopePending = true;  // opened by the first layout call, if any
      Dispatch::gui(*c);
      while (!s.scopes.empty()) gui_detail::closeScope(s);
      // Remembers a depth set by the GUI code for the next frame's order. This frame keeps the
      // order it was sorted in.
      if (s.depth != d || d != 0)
        if (Component* still = ref.get()) s.componentDepth[{still->handleSlot(), still->handleGeneration()}] = s.depth;
    }
  }
  gui_detail::setCurrent(nullptr);
  s.component.reset();

  // A control that vanished while held lets go.
  if (!s.hotSeenThisFrame) s.hotControl = 0;
  s.lastWindows = s.thisWindows;
  s.lastRecords = s.records;
}

// Orders the layers from back to front: retained UI, then depths from high to low (10, 0, -5
// leaves -5 on top), then windows by stacking.
void Gui::submit(Engine&) {
  GuiState& s = *state_;
  std::vector<gui_detail::Layer*> ordered;
  if (s.uiLayer) ordered.push_back(s.uiLayer);
  std::vector<gui_detail::Layer*> base, windows;
  for (auto& l : s.layers)
    if (l.get() != s.uiLayer) (l->isWindow ? windows : base).push_back(l.get());
  std::stable_sort(base.begin(), base.end(), [](auto* a, auto* b) { return a->depth > b->depth; });
  // A window missing from windowOrder gets the order's size as its place, and so goes on top.
  auto z = [&](int id) {
    auto it = std::find(s.windowOrder.begin(), s.windowOrder.end(), id);
    return static_cast<int>(it - s.windowOrder.begin());
  };
  std::stable_sort(windows.begin(), windows.end(), [&](auto* a, auto* b) { return z(a->windowId) < z(b->windowId); });
  ordered.insert(ordered.end(), base.begin(), base.end());
  ordered.insert(ordered.end(), windows.begin(), windows.end());

  std::vector<ImDrawList*> lists;
  int vertices = 0, indices = 0;
  for (gui_detail::Layer* l : ordered)
    for (auto& dl : l->lists) {
      // ImGui tidies its own windows' lists in Render, but not these; a trailing empty command is
      // removed here.
      dl->_PopUnusedDrawCmd();
      if (dl->CmdBuffer.Size == 0) continue;
      lists.push_back(dl.get());
      vertices += dl->VtxBuffer.Size;
      indices += dl->IdxBuffer.Size;
    }
  // ImGui's own windows (debug tools) go over everything.
  if (ImDrawData* own = ImGui::GetDrawData())
    for (int i = 0; i < own->CmdListsCount; ++i) {
      lists.push_back(own->CmdLists[i]);
      vertices += own->CmdLists[i]->VtxBuffer.Size;
      indices += own->CmdLists[i]->IdxBuffer.Size;
    }
  // Counted before the return below, so a run without GL still reports its vertices.
  vertexCount_ = vertices;
  drawCalls_ = 0;
  if (!glReady_) return;
  ImDrawData data;
  data.Valid = true;
  // Borrowed from the local vector, which must outlive the render call below.
  data.CmdLists = lists.data();
  data.CmdListsCount = static_cast<int>(lists.size());
  data.TotalVtxCount = vertices;
  data.TotalIdxCount = indices;
  data.DisplayPos = ImVec2(0, 0);
  data.DisplaySize = ImVec2(s.screenW, s.screenH);
  data.FramebufferScale = ImVec2(1, 1);
  drawCalls_ = renderer_->render(data);
}

void Gui::render(Engine& engine) {
  ContextScope scope(context_);
  feedInput(engine);
  // Tried once: after a failure withGl_ is off, so later frames neither retry nor warn again.
  if (withGl_ && !glReady_) {
    renderer_ = std::make_unique<GuiRenderer>();
    glReady_ = renderer_->init();
    if (!glReady_) {
      log::warn("GUI: the OpenGL renderer did not start; the GUI runs without drawing");
      renderer_.reset();
      withGl_ = false;
    }
  }
  // Set each frame before NewFrame, because ImGui's own lists take the id there, and the atlas is
  // shared with other Guis.
  if (glReady_) ImGui::GetIO().Fonts->TexID = renderer_->fontTexture(*ImGui::GetIO().Fonts);
  ImGui::NewFrame();
  GuiState& s = *state_;
  s.sharedData = ImGui::GetDrawListSharedData();
  s.atlasTexture = ImGui::GetIO().Fonts->TexID;
  s.resetLayers();
  s.buildsLists = glReady_ || drawListsWithoutGl_;
  drawRetainedUi(engine);
  runGui(engine);
  // Finishes ImGui's own lists, which submit then reads through GetDrawData.
  ImGui::Render();
}

void Gui::draw(Engine& engine) {
  ContextScope scope(context_);
  submit(engine);
}

}  // namespace engine
