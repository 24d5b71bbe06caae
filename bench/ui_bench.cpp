// Costs of the HUD per frame at 1280 x 720: the UI showcase (a HUD canvas of
// images, fills, texts, a button, a slider and gauges, plus a GUI window of
// every control) drawn offscreen and headless; laying out and hit-testing a
// big canvas with a finger dragging over it; and a status-panel-like GUI
// window of layout controls.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_calls.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "frame_timing.h"
#include "support/ui_showcase.h"

namespace {

using namespace engine;

// The range arguments are gauges, GUI window and sky, in that order. The GL handle is declared
// outside the inner block, so the engine and its subsystems are destroyed before it. When openGl
// reports failure the function returns before an engine is built.
void runShowcase(benchmark::State& state, bool withGl) {
  bool failed = false;
  const auto gl = bench_support::openGl(state, withGl, 1280, 720, failed);
  if (failed) return;
  {
    Engine eng({}, std::make_unique<HeadlessPlatform>(1280, 720));
    const bool sky = state.range(2) != 0;
    // The render system exists only in the sky variant, so comparing {8, 1, 1} with {8, 1, 0}
    // gives the price of the world under the same HUD.
    if (sky) eng.addSubsystem<RenderSystem>(withGl);
    auto& ui = eng.addSubsystem<UiSystem>();
    auto& gui = eng.addSubsystem<Gui>(withGl);
    testing_support::UiShowcaseOptions options;
    options.gauges = static_cast<int>(state.range(0));
    options.gui = state.range(1) != 0;
    eng.catalogue().add("hud", [options](Scene& s) { testing_support::buildUiShowcase(s, options); });
    eng.loadSceneNow("hud");
    for (int i = 0; i < 5; ++i) eng.step(1.0f / 60.0f);  // textures uploaded, buffers warm
    if (withGl) glFinish();
    for (auto _ : state) {
      eng.step(1.0f / 60.0f);
      if (withGl) glFinish();  // offscreen drivers draw lazily: wait for the frame
    }
    // A rate counter is divided by the measured time, so 120 iterations in 2 seconds read as 60.
    // The draw and vertex counts below are read once after the loop and are not summed over
    // frames.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ui_draws"] = static_cast<double>(ui.drawList().size());
    state.counters["gui_draws"] = static_cast<double>(gui.drawnLastFrame().size());
    state.counters["vertices"] = gui.vertexCountLastFrame();
  }
}

void BM_UiShowcaseFrame(benchmark::State& state) { runShowcase(state, true); }
void BM_UiShowcaseHeadless(benchmark::State& state) { runShowcase(state, false); }

// Wall time is measured because waiting in glFinish may use little CPU time. The headless runs
// keep the default CPU clock, so their fps counter is a rate per CPU second.
BENCHMARK(BM_UiShowcaseFrame)
    ->ArgNames({"gauges", "gui", "sky"})
    ->Args({8, 1, 0})   // the HUD of ~40 elements and the GUI window
    ->Args({8, 0, 0})   // the HUD alone
    ->Args({8, 1, 1})   // over the sky, as in a game
    ->Args({60, 1, 0})  // a crowded HUD
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK(BM_UiShowcaseHeadless)->ArgNames({"gauges", "gui", "sky"})->Args({8, 1, 0})->Args({60, 1, 0})->Unit(benchmark::kMicrosecond);

// A finger that goes down on the first poll and is then dragged without ever lifting. It swings
// around x = 640 by 300 pixels, so between 340 and 940, at a fixed height of 360. The flag makes
// sure touch 0 goes down only once.
class Finger : public InputSource {
 public:
  void poll(InputState& s, double now) override {
    const glm::vec2 p(640.0f + 300.0f * static_cast<float>(std::sin(now)), 360.0f);
    if (first_) s.touchDown(0, p);
    else s.touchMove(0, p);
    first_ = false;
  }

 private:
  bool first_ = true;
};

// Lays n panels on a grid of 10 columns and 16 rows. Panel 37 is in column 7, row 3, at (275,
// -205). After 160 panels the rows wrap, so panel 160 lies exactly on panel 0, and with 400 panels
// each cell holds two or three stacked buttons.
void hud(Scene& s, int n) {
  GameObject& canvas = s.createObject("Canvas");
  canvas.addComponent<Canvas>();
  for (int i = 0; i < n; ++i) {
    GameObject& panel = s.createObject("panel", &canvas);
    auto& rt = panel.addComponent<RectTransform>();
    rt.sizeDelta = {120, 40};
    rt.setAnchoredPosition({static_cast<float>(i % 10) * 125.0f - 600.0f, static_cast<float>(i / 10 % 16) * 45.0f - 340.0f});
    auto& img = panel.addComponent<Image>();
    img.type = ImageType::Filled;
    img.fillAmount = 0.7f;
    panel.addComponent<Button>();
    GameObject& label = s.createObject("label", &panel);
    label.addComponent<RectTransform>().stretchToParent();
    label.addComponent<Text>().text = "ALT " + std::to_string(i * 100) + "ft";
  }
}

void BM_UiPointerFrame(benchmark::State& state) {
  Engine eng;
  Finger finger;
  eng.setInputSource(&finger);
  eng.addSubsystem<UiSystem>();
  const bool withGui = state.range(1) != 0;
  if (withGui) eng.addSubsystem<Gui>(false);
  const int n = static_cast<int>(state.range(0));
  eng.catalogue().add("hud", [n](Scene& s) { hud(s, n); });
  eng.loadSceneNow("hud");
  // One untimed frame keeps first-time work, such as the finger going down, out of the
  // measurement.
  eng.step(1.0f / 60.0f);
  for (auto _ : state) eng.step(1.0f / 60.0f);
  // Counting panels as items gives a throughput that can be compared between 50 and 400 panels:
  // 1000 frames of 400 panels are 400000 items.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UiPointerFrame)->ArgNames({"panels", "gui"})->Args({50, 0})->Args({50, 1})->Args({400, 1})->Unit(benchmark::kMicrosecond);

// The controls take the current value and return the new one, so whatever must last from one call
// to the next is kept in members, including the window's rectangle, which dragging can change.
struct StatusWindow : Component {
  Rect rect{50, 10, 450, 520};
  float health = 100;
  bool preview = false, robo = true;
  void onGUI() override {
    rect = gui::window(1, rect, [this](int) {
      gui::beginHorizontal();
      // The flexible spaces on both sides share the spare width, which centres the title.
      gui::flexibleSpace();
      gui::label("INTERFACE");
      gui::flexibleSpace();
      gui::endHorizontal();
      for (int i = 0; i < 3; ++i) {
        gui::label("HEALTH: " + std::to_string(static_cast<int>(health)));
        gui::beginHorizontal();
        gui::space(80);
        // All three sliders edit the same health, so a change made by one already shows in the
        // labels after it. The cast cuts off the fraction: 99.7 reads as 99.
        health = gui::horizontalSlider(health, 0, 100);
        gui::space(80);
        gui::endHorizontal();
      }
      gui::beginHorizontal();
      // The results are ignored, as the buttons are here only for their layout and drawing cost.
      for (int i = 1; i <= 4; ++i) gui::button("Weapon " + std::to_string(i));
      gui::endHorizontal();
      gui::beginHorizontal();
      preview = gui::toggle(preview, "SKIN PREVIEW");
      robo = gui::toggle(robo, "ROBO-INTERFACE");
      gui::endHorizontal();
      gui::dragWindow();
    }, "");
  }
};

void BM_GuiWindowFrame(benchmark::State& state) {
  Engine eng;
  eng.addSubsystem<Gui>(false);
  eng.catalogue().add("panel", [](Scene& s) { s.createObject("sliders").addComponent<StatusWindow>(); });
  eng.loadSceneNow("panel");
  eng.step(1.0f / 60.0f);
  for (auto _ : state) eng.step(1.0f / 60.0f);
}
BENCHMARK(BM_GuiWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
