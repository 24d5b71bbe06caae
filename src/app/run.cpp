/*
 * Carries out one run of the game, from options to exit status. run() loads the input script,
 * starts the early work and opens the window or the headless platform; runEngine then builds the
 * engine, connects the input, loops over the frames and writes the recording and the report. The
 * engine is local to runEngine, so it is gone before run() closes the window and shuts SDL down.
 * Failures after the loop starts are gathered in the status, so the remaining output is still
 * written.
 */
#include "app/run.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "app/early_start.h"
#include "app/report.h"
#include "app/subsystems.h"
#include "app/window_events.h"
#include "content/scenes.h"
#include "engine/core/log.h"
#include "engine/input/input_recorder.h"
#include "engine/input/input_script.h"
#include "engine/platform/sdl_input_source.h"
#include "engine/platform/sdl_platform.h"
#include "engine/platform/sdl_window.h"
#include "engine/ui/control_point.h"
#include "game/autopilot/autopilot.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;
// About 16.7 ms, the shortest frame a minimised window is given.
constexpr auto kMinimizedFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));

// A signal handler may portably write only this kind of variable, so it just sets the flag and the
// loop reads it once a frame.
volatile std::sig_atomic_t g_stopSignal = 0;
void onStopSignal(int) { g_stopSignal = 1; }

// The window's events feed the input state; a script, when given, plays after them.
class InputChain : public engine::InputSource {
 public:
  // Either source may be null, and neither is owned: a headless run has no window input, and
  // second is null without a script or autopilot.
  InputChain(engine::InputSource* first, engine::InputSource* second) : first_(first), second_(second) {}
  void poll(engine::InputState& state, double now) override {
    if (first_) first_->poll(state, now);
    if (second_) second_->poll(state, now);
  }

 private:
  engine::InputSource* first_;
  engine::InputSource* second_;
};

// What differs between a run in a window and a headless one.
struct Display {
  std::unique_ptr<engine::SdlWindow> window;
  engine::SdlPlatform* platform = nullptr;  // owned by the engine
  std::unique_ptr<engine::SdlInputSource> input;
};

// What a recording says about itself: how to play it back.
std::string recordingHeader(const Options& options, const std::string& scene) {
  // Frame times are not named here because the script itself carries them.
  const std::string size = std::to_string(options.width) + "x" + std::to_string(options.height);
  return "Skystrike input, recorded in scene '" + scene + "' with seed " + std::to_string(options.seed) + " at " +
         size + ".\nPlay it back with: skystrike --input FILE --scene " + scene + " --seed " +
         std::to_string(options.seed) + " --size " + size;
}

std::string sceneList(const engine::SceneCatalogue& catalogue) {
  std::string names;
  for (int i = 0; i < catalogue.size(); ++i) names += (i ? ", " : "") + catalogue.nameAt(i);
  return names;
}

// Builds the engine on the given platform, runs the frames and writes the report.
int runEngine(const Options& options, engine::ScriptInput* script, Display& display,
              std::unique_ptr<engine::Platform> platform, EarlyStart& early) {
  engine::EngineConfig config;
  config.seed = options.seed;
  int status = kExitOk;
  // Declared before the window events, autopilot, input chain and recorder, so that it outlives
  // them: they are destroyed in reverse order.
  engine::Engine engine(config, std::move(platform));
  // early.finish() waits for both threads, so nothing is added to the engine while they still
  // work.
  addSubsystems(engine, display.window != nullptr, options, early.finish());
  content::registerScenes(engine.catalogue());
  if (engine.catalogue().size() == 0) {
    engine::log::error("The game has no scenes");
    return kExitFailure;
  }
  const std::string scene = options.scene.empty() ? engine.catalogue().nameAt(0) : options.scene;
  if (engine.catalogue().indexOf(scene) < 0) {
    engine::log::error("Unknown scene '", scene, "'; the scenes are: ", sceneList(engine.catalogue()));
    return kExitUsage;
  }

  std::optional<WindowEvents> windowEvents;
  if (display.window) {
    display.input = std::make_unique<engine::SdlInputSource>(*display.platform);
    display.input->setDeviceInput(!script && !options.autopilot);  // a played run ignores the player's hands
    windowEvents.emplace(*display.window, engine);
    display.platform->addEventListener([&](const SDL_Event& e) { windowEvents->handle(e); });
  }
  if (script)
    script->setControlLocator([&engine](const std::string& name) { return engine::controlPoint(engine.scene(), name); });
  std::optional<game::autopilot::Autopilot> autopilot;
  if (options.autopilot) autopilot.emplace(engine);
  // The autopilot takes the script's place; parseOptions refuses the two together.
  InputChain input(display.input.get(), autopilot ? static_cast<engine::InputSource*>(&*autopilot) : script);
  std::unique_ptr<engine::InputRecorder> recorder;
  if (!options.recordFile.empty()) {
    recorder = engine::InputRecorder::open(options.recordFile, input, recordingHeader(options, scene));
    if (!recorder) return kExitFailure;
  }
  // The recorder wraps the chain, so the engine polls through it whichever source is playing.
  engine.setInputSource(recorder ? static_cast<engine::InputSource*>(recorder.get()) : &input);
  engine.loadSceneNow(scene);
  // A recorded run's script holds its frame times: the replay runs with them.
  const std::vector<float> recordedSteps = script ? script->frameSteps() : std::vector<float>{};

  // Clears a signal left from an earlier run in this process, which would otherwise end this one
  // after its first frame.
  g_stopSignal = 0;
  const bool handleSignals = !display.window;  // SDL turns them into a quit event itself
  if (handleSignals) {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
  }

  // A cap of 50 gives 20 ms a frame; 0 gives a zero budget, which skips the waiting below.
  const auto frameBudget = options.fpsCap > 0 ? std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(1.0 / options.fpsCap))
                                              : Clock::duration::zero();
  auto last = Clock::now();
  auto nextFrame = last + frameBudget;
  long frames = 0;
  bool captured = false;
  // A frame's draw calls are flushed, and the next frame's CPU work runs
  // while the driver draws them; the frame is shown (swapped) only then.
  bool unshown = false;
  // With --frames 0 the body never runs, yet the report is still written.
  while (!options.frames || frames < *options.frames) {
    const auto now = Clock::now();
    float realDt = options.fixedDt ? *options.fixedDt : std::chrono::duration<float>(now - last).count();
    // Recorded steps win over --dt; once they run out, --dt or the clock takes over again.
    if (static_cast<std::size_t>(frames) < recordedSteps.size()) realDt = recordedSteps[static_cast<std::size_t>(frames)];
    last = now;
    if (recorder) recorder->frameStep(realDt);
    engine.prepareFrame(realDt);
    // The previous frame has to be shown before drawFrame, which would otherwise draw over it in
    // the back buffer.
    if (unshown) {
      display.window->swap();
      unshown = false;
    }
    engine.drawFrame();
    ++frames;
    if ((script && script->quitRequested()) || (display.input && display.input->quitRequested()) || g_stopSignal ||
        (autopilot && autopilot->finished()))
      engine.requestQuit();
    // A quit asked for during this frame ends the run after it, so the frame is still counted and
    // can be captured. With --frames 3 this turns true once the third frame is drawn.
    const bool lastFrame = engine.quitRequested() || (options.frames && frames >= *options.frames);

    if (display.window) {
      // Taken before the swap, since the back buffer's contents are undefined after it.
      if (lastFrame && !options.screenshotFile.empty()) {
        // Set even when saving fails: a frame was drawn, so the warning after the loop would be
        // wrong, and the status tells of the failure.
        captured = true;
        if (!display.window->saveScreenshot(options.screenshotFile)) status = kExitFailure;
      }
      // No later pass would show this frame, so it is swapped at once.
      if (lastFrame) {
        display.window->swap();
      } else {
        display.window->flush();
        unshown = true;
      }
    }
    if (lastFrame) break;
    // A minimised window may swap without waiting: hold it near the display's
    // rate rather than spin.
    const auto budget = display.window && display.window->minimized() ? std::max(frameBudget, kMinimizedFrame)
                                                                      : frameBudget;
    if (budget > Clock::duration::zero()) {
      if (Clock::now() < nextFrame) std::this_thread::sleep_until(nextFrame);
      // With a 20 ms budget and nextFrame at 20, a frame done at 5 sleeps until 20 and the next is
      // due at 40. If that one ends at 90, the due time becomes 90 rather than 60, so a slow frame
      // is not followed by a burst of hurried ones.
      nextFrame = std::max(nextFrame + budget, Clock::now());
    }
  }
  // From here on a signal ends the process in the default way, as no loop is left to read the
  // flag.
  if (handleSignals) {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
  }
  if (!options.screenshotFile.empty() && !captured)
    engine::log::warn(display.window ? "No frame was drawn, so no screenshot was taken"
                                     : "--screenshot needs a window; a headless run takes none");

  if (recorder && !recorder->finish()) status = kExitFailure;
  if (script && script->missedClicks() > 0) {
    engine::log::error(script->missedClicks(), " scripted click(s) found no control");
    // A missed click never hides an earlier failure, but a report that cannot be written below
    // still replaces its code.
    if (status == kExitOk) status = kExitMissedClick;
  }
  if (!options.reportFile.empty() && !writeReport(engine, options.reportFile)) status = kExitFailure;
  if (options.headless) {
    std::size_t active = 0;
    for (const auto& object : engine.scene().objects()) active += object->activeInHierarchy() ? 1 : 0;
    std::printf("skystrike: scene '%s', %lld frames, %.4f s of game time, %zu active objects\n",
                engine.scene().name().c_str(), static_cast<long long>(engine.time().frameCount),
                engine.time().time, active);
  }
  // The engine keeps a plain pointer to the chain or recorder, and both are destroyed before it.
  engine.setInputSource(nullptr);
  if (script) script->setControlLocator({});  // it reads this engine's scene
  return status;
}

}  // namespace

int run(const Options& options) {
  // The whole script is checked before anything starts.
  std::unique_ptr<engine::ScriptInput> script;
  if (!options.inputScript.empty()) {
    std::vector<std::string> errors;
    script = engine::ScriptInput::load(options.inputScript, errors);
    if (!script) {
      for (const std::string& e : errors) engine::log::error(e);
      return kExitUsage;
    }
  }

  EarlyStart early(options);
  Display display;
  std::unique_ptr<engine::Platform> platform;
  if (options.headless) {
    platform = std::make_unique<engine::HeadlessPlatform>(options.width, options.height);
  } else {
    engine::WindowConfig wc;
    wc.width = options.width;
    wc.height = options.height;
    wc.fullscreen = options.fullscreen;
    wc.vsync = options.vsync;
    display.window = engine::SdlWindow::open(wc);
    if (!display.window) {
      SDL_Quit();
      return kExitFailure;
    }
    auto sdl = std::make_unique<engine::SdlPlatform>(*display.window);
    // Taken before the move below, as runEngine still needs the SDL type for events and input.
    display.platform = sdl.get();
    platform = std::move(sdl);
  }

  const int status = runEngine(options, script.get(), display, std::move(platform), early);
  // The input source goes before the window, and the window before SDL_Quit, which must come last.
  display.input.reset();
  display.window.reset();
  if (!options.headless) SDL_Quit();
  return status;
}

}  // namespace app
