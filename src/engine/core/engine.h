// The engine: clocks, input, the scene catalogue and the current scene,
// subsystems, the platform, and the frame loop (see docs/ARCHITECTURE.md).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"
#include "engine/input/input_state.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

// The scenes a game can load, by name, in a fixed list order.
class SceneCatalogue {
 public:
  void add(const std::string& name, SceneBuilder builder);
  // A scene built in stages, run in order on the one scene. A background load
  // builds one stage a frame, so no frame carries the whole build.
  void add(const std::string& name, std::vector<SceneBuilder> stages);
  int indexOf(const std::string& name) const;  // -1 when unknown
  int size() const { return static_cast<int>(entries_.size()); }
  const std::string& nameAt(int index) const { return entries_[static_cast<std::size_t>(index)].name; }
  const std::vector<SceneBuilder>& stagesAt(int index) const { return entries_[static_cast<std::size_t>(index)].stages; }

 private:
  struct Entry {
    std::string name;
    std::vector<SceneBuilder> stages;
  };
  std::vector<Entry> entries_;
};

// A scene load running in the background. Progress runs from 0 to 1 and
// reaches 1 when the new scene takes over. The new scene is built meanwhile,
// a stage a frame, beside the running one; its components wake at the switch.
class AsyncSceneLoad {
 public:
  explicit AsyncSceneLoad(std::string scene) : scene_(std::move(scene)) {}
  float progress() const { return progress_; }
  bool isDone() const { return done_; }

 private:
  friend class Engine;
  std::string scene_;
  float progress_ = 0.0f;
  bool done_ = false;
};

struct EngineConfig {
  std::uint64_t seed = 1;
  float fixedDeltaTime = 1.0f / 50.0f;
  float maxDeltaTime = 1.0f / 3.0f;
  int maxFixedStepsPerFrame = 8;
  float asyncLoadSeconds = 1.0f;  // how long a background load takes to fill its bar
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {}, std::unique_ptr<Platform> platform = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const Time& time() const { return time_; }
  void setTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }
  InputState& input() { return input_; }
  Random& random() { return random_; }
  // Assets by path; they outlive scene switches.
  Resources& resources() { return resources_; }
  Platform& platform() { return *platform_; }
  SceneCatalogue& catalogue() { return catalogue_; }
  const EngineConfig& config() const { return config_; }

  // The input source fed at the start of each frame (the window or a script).
  void setInputSource(InputSource* source) { inputSource_ = source; }

  template <class T, class... Args>
  T& addSubsystem(Args&&... args) {
    return adoptSubsystem(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // Takes over a subsystem made by its own factory (such as PrefsStore::open).
  template <class T>
  T& adoptSubsystem(std::unique_ptr<T> owned) {
    T& ref = *owned;
    subsystems_.push_back(std::move(owned));
    return ref;
  }
  template <class T>
  T* subsystem() const {
    for (const auto& s : subsystems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // The current scene. Before any load it is an empty scene named "".
  Scene& scene() { return *scene_; }

  // Immediate load: the switch happens at the end of the current frame.
  // An unknown name logs one line, loads nothing and returns false.
  bool loadScene(const std::string& name);
  bool loadScene(int catalogueIndex);
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(const std::string& name);
  bool reloadScene() { return loadScene(scene_->catalogueIndex()); }
  // Builds the named scene at once, outside any frame (start-up and tests).
  bool loadSceneNow(const std::string& name);
  bool sceneSwitchPending() const { return pendingIndex_ >= 0; }

  // One frame of realDt seconds of real time: prepareFrame, then drawFrame.
  void step(float realDt);
  // The frame's CPU work: input, components, physics, and every subsystem's
  // render (culling, the UI's layout, the GUI's lists, sound).
  void prepareFrame(float realDt);
  // Its draw calls (every subsystem's draw), then deferred destruction and a
  // scene switch. A window may show the frame before between the two, so
  // that this frame's CPU work runs while the GPU still draws that one.
  void drawFrame();
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Shortcut to the current scene's destroy.
  void destroy(GameObject& object, float delay = 0.0f) { scene_->destroy(object, delay); }

 private:
  // Replaces the current scene with `built` (all its stages run), or with the
  // scene at index built now.
  void switchScene(int index, std::unique_ptr<Scene> built = nullptr);
  // Builds the next stage of the background load's scene, if one is left.
  void buildNextStage(int index);
  void dropStaged();
  // The scene's index in the catalogue; -1, with a log line, when it is not there.
  int knownScene(const std::string& name) const;
  void forEachSubsystem(const std::function<void(Subsystem&)>& fn);

  EngineConfig config_;
  std::unique_ptr<Platform> platform_;
  Time time_;
  InputState input_;
  InputSource* inputSource_ = nullptr;
  Random random_;
  Resources resources_;
  SceneCatalogue catalogue_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::vector<Subsystem*> inRenderOrder_;  // this frame's, for its draw
  std::unique_ptr<Scene> scene_;
  int pendingIndex_ = -1;
  std::shared_ptr<AsyncSceneLoad> pendingAsync_;
  std::unique_ptr<Scene> staged_;  // the background load's scene, stagesBuilt_ stages in
  std::size_t stagesBuilt_ = 0;
  double fixedAccumulator_ = 0.0;
  bool quitRequested_ = false;
};

}  // namespace engine
