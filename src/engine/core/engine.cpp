/*
 * Runs the frame loop and moves the game between catalogue scenes. prepareFrame advances the
 * clocks, feeds input, steps physics and components and lets subsystems render; drawFrame then
 * draws, processes destruction and carries out a requested load. Load requests are only recorded,
 * so the running scene stays valid until the frame ends, except with loadSceneNow, which switches
 * at once. Both kinds of load end in switchScene.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

// Where a background load's bar waits while stages of its scene are still to build.
constexpr float kUnbuiltProgress = 0.99f;

}  // namespace

void SceneCatalogue::add(const std::string& name, SceneBuilder builder) {
  std::vector<SceneBuilder> stages;
  stages.push_back(std::move(builder));
  add(name, std::move(stages));
}

void SceneCatalogue::add(const std::string& name, std::vector<SceneBuilder> stages) {
  if (indexOf(name) >= 0) {
    log::warn("Scene '", name, "' is already in the scene list; keeping the first");
    return;
  }
  entries_.push_back({name, std::move(stages)});
}

int SceneCatalogue::indexOf(const std::string& name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Without a platform the engine runs headless. The empty scene at index -1 gives scene() something
// to return before any load, and reloadScene on it is refused as out of range.
Engine::Engine(EngineConfig config, std::unique_ptr<Platform> platform)
    : config_(config), platform_(platform ? std::move(platform) : std::make_unique<HeadlessPlatform>()),
      random_(config.seed) {
  time_.fixedDeltaTime = config_.fixedDeltaTime;
  time_.maxDeltaTime = config_.maxDeltaTime;
  scene_ = std::make_unique<Scene>(*this, "", -1);
}

// Subsystems hear of the unloading while the scene still exists, and are destroyed only after it.
Engine::~Engine() {
  dropStaged();
  if (scene_) {
    forEachSubsystem([&](Subsystem& s) { s.sceneUnloading(*this, *scene_); });
    scene_->unload();
    scene_.reset();
  }
  subsystems_.clear();
}

void Engine::forEachSubsystem(const std::function<void(Subsystem&)>& fn) {
  for (auto& s : subsystems_) fn(*s);
}

int Engine::knownScene(const std::string& name) const {
  const int index = catalogue_.indexOf(name);
  if (index < 0) log::warn("Scene '", name, "' is not in the scene list; staying in '", scene_->name(), "'");
  return index;
}

bool Engine::loadScene(const std::string& name) {
  const int index = knownScene(name);
  if (index < 0) return false;
  return loadScene(index);
}

bool Engine::loadScene(int index) {
  if (index < 0 || index >= catalogue_.size()) {
    log::warn("Scene number ", index, " is not in the scene list; staying in '", scene_->name(), "'");
    return false;
  }
  // The latest request wins: this one cancels a background load and discards its partly built
  // scene, just as loadSceneAsync clears pendingIndex_.
  pendingIndex_ = index;
  pendingAsync_.reset();
  dropStaged();
  return true;
}

std::shared_ptr<AsyncSceneLoad> Engine::loadSceneAsync(const std::string& name) {
  if (knownScene(name) < 0) return nullptr;
  pendingAsync_ = std::make_shared<AsyncSceneLoad>(name);
  pendingIndex_ = -1;
  dropStaged();
  return pendingAsync_;
}

bool Engine::loadSceneNow(const std::string& name) {
  const int index = knownScene(name);
  if (index < 0) return false;
  switchScene(index);
  return true;
}

void Engine::switchScene(int index, std::unique_ptr<Scene> built) {
  forEachSubsystem([&](Subsystem& s) { s.sceneUnloading(*this, *scene_); });
  scene_->unload();
  scene_.reset();
  // Without a prebuilt scene all stages run here, after the old scene is gone. scene_ is null
  // meanwhile, so a stage must use the Scene it is handed, not Engine::scene().
  if (!built) {
    built = std::make_unique<Scene>(*this, catalogue_.nameAt(index), index);
    built->building_ = true;
    for (const SceneBuilder& stage : catalogue_.stagesAt(index)) stage(*built);
  }
  scene_ = std::move(built);
  time_.sceneStartTime = time_.time;
  fixedAccumulator_ = 0.0;
  scene_->building_ = false;
  forEachSubsystem([&](Subsystem& s) { s.sceneLoaded(*this, *scene_); });
  scene_->flushPending();
}

void Engine::step(float realDt) {
  prepareFrame(realDt);
  drawFrame();
}

void Engine::prepareFrame(float realDt) {
  if (realDt < 0.0f) realDt = 0.0f;
  time_.realDeltaTime = realDt;
  time_.realTime += realDt;
  // The cap applies before the scale: with a 0.5 s frame, a cap of 1/3 and a scale of 0.5, game
  // time advances by about 0.167 s while realTime gains the full 0.5.
  const float frameDt = std::min(realDt, time_.maxDeltaTime) * time_.timeScale;
  time_.deltaTime = frameDt;
  time_.time += frameDt;
  ++time_.frameCount;

  input_.beginFrame(time_.realTime);
  if (inputSource_) inputSource_->poll(input_, time_.realTime);
  input_.endFeed(realDt);
  forEachSubsystem([&](Subsystem& s) { s.beginFrame(*this); });

  Scene& scene = *scene_;
  scene.flushPending();
  scene.runStarts();

  // Physics steps at a fixed rate on game time.
  fixedAccumulator_ += frameDt;
  int steps = 0;
  // Time short of a whole step carries over: 0.05 s at a step of 0.02 runs two steps and leaves
  // 0.01 for the next frame.
  while (fixedAccumulator_ >= time_.fixedDeltaTime && steps < config_.maxFixedStepsPerFrame) {
    // Hooks in a physics step read the fixed step as deltaTime; the frame's value is restored
    // after the loop.
    time_.deltaTime = time_.fixedDeltaTime;
    scene.runFixedUpdate();
    forEachSubsystem([&](Subsystem& s) { s.fixedStep(*this, time_.fixedDeltaTime); });
    scene.flushPending();
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++steps;
  }
  // With the defaults, eight steps cover 0.16 s, so a frame of 1/3 s loses the remaining 0.17 s or
  // so of physics time.
  if (steps == config_.maxFixedStepsPerFrame) fixedAccumulator_ = 0.0;  // do not spiral after a stall
  time_.deltaTime = frameDt;

  scene.runUpdate();
  scene.runScheduled();
  scene.runRoutines();
  scene.runLateUpdate();

  inRenderOrder_.clear();
  for (auto& s : subsystems_) inRenderOrder_.push_back(s.get());
  // The stable sort keeps subsystems of equal renderOrder in the order they were added; drawFrame
  // reuses this list.
  std::stable_sort(inRenderOrder_.begin(), inRenderOrder_.end(),
                   [](Subsystem* a, Subsystem* b) { return a->renderOrder() < b->renderOrder(); });
  for (Subsystem* s : inRenderOrder_) s->render(*this);
}

void Engine::drawFrame() {
  for (Subsystem* s : inRenderOrder_) s->draw(*this);
  Scene& scene = *scene_;
  scene.flushPending();

  scene.processDestroys();
  forEachSubsystem([&](Subsystem& s) { s.endFrame(*this); });

  if (pendingAsync_) {
    // The bar fills over asyncLoadSeconds while the scene is built a stage a
    // frame, and stays short of full until the last stage is in; the scene
    // that asked sees it full for one frame, then the new scene takes over.
    AsyncSceneLoad& load = *pendingAsync_;
    const int index = catalogue_.indexOf(load.scene_);
    if (load.progress_ >= 1.0f) {
      load.done_ = true;
      // Cleared before the switch, so a load requested by a component waking in the new scene is
      // kept.
      pendingAsync_.reset();
      switchScene(index, std::move(staged_));
      stagesBuilt_ = 0;
    } else {
      buildNextStage(index);
      const bool built = stagesBuilt_ >= catalogue_.stagesAt(index).size();
      // Real time drives the bar, so it fills even at time scale 0. At 0.25 s a frame over 1 s, a
      // one-stage scene reaches 1 on the fourth frame and switches on the fifth.
      const float rate = config_.asyncLoadSeconds > 0.0f ? time_.realDeltaTime / config_.asyncLoadSeconds : 1.0f;
      load.progress_ = std::min(built ? 1.0f : kUnbuiltProgress, load.progress_ + rate);
    }
  } else if (pendingIndex_ >= 0) {
    const int index = pendingIndex_;
    pendingIndex_ = -1;
    switchScene(index);
  }
}

void Engine::buildNextStage(int index) {
  const std::vector<SceneBuilder>& stages = catalogue_.stagesAt(index);
  // With an empty stage list staged_ stays null, and switchScene creates the scene itself.
  if (stagesBuilt_ >= stages.size()) return;
  if (!staged_) {
    staged_ = std::make_unique<Scene>(*this, catalogue_.nameAt(index), index);
    staged_->building_ = true;  // nothing wakes before the switch
  }
  stages[stagesBuilt_++](*staged_);
}

void Engine::dropStaged() {
  if (staged_) staged_->unload();
  staged_.reset();
  stagesBuilt_ = 0;
}

}  // namespace engine
