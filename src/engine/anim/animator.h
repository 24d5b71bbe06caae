// Runs an AnimatorController on its object: parameter values, the current
// state, transitions with optional exit time and cross-fade, and the pose of
// every property the controller's clips animate. It advances in update() by
// the frame's game time, so a time scale of 0 freezes it.
#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Animator : public Component {
 public:
  float speed = 1.0f;  // scales every state's speed

  // Parameter values start at the controller's defaults.
  void setController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& controller() const { return controller_; }

  // Names the controller does not declare (or of another type) are ignored
  // with one debug line per name; getters then return false / 0.
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  void setInteger(const std::string& name, int value);
  int getInteger(const std::string& name) const;
  void setTrigger(const std::string& name);
  bool hasParameter(const std::string& name) const;

  // "" before a controller is set.
  const std::string& currentStateName() const;
  // The current state's progress in cycles (past 1 for a looping state).
  float normalizedTime() const { return static_cast<float>(current_.progress); }
  bool isInTransition() const { return next_.index >= 0; }

 protected:
  void update() override;

 private:
  struct Playing {
    int index = -1;
    double progress = 0.0;  // cycles played since the state was entered
    bool fresh = true;      // no frame played yet (events at the start still due)
  };
  struct Binding {
    Ref<GameObject> target;
    std::string path;
    TrackProperty property = TrackProperty::LocalPosition;
    std::string floatName;
    FloatSetter setter;
    glm::vec3 rest{0.0f};  // the value before any state animated it
  };

  void resetParameters();
  int parameterIndex(const std::string& name, ParameterType type) const;
  bool firstReport(const std::string& name) const;  // true once per name: log it then
  bool bindingStale() const;
  void bind();
  void enter(Playing& p, int state);
  void advance(Playing& p, float dt);
  bool tryTransitions(double previousProgress);
  bool conditionsHold(const AnimatorTransition& t) const;
  void consumeTriggers(const AnimatorTransition& t);
  float clipLength(int state) const;
  void buildPose(const Playing& p, std::vector<glm::vec3>& pose) const;
  void applyPose();

  AnimatorControllerPtr controller_;
  std::vector<float> values_;  // one per controller parameter
  mutable std::vector<std::string> reportedNames_;
  Playing current_;
  Playing next_;               // the state being faded in, index -1 when none
  float fadeElapsed_ = 0.0f;
  float fadeDuration_ = 0.0f;
  bool bound_ = false;
  bool evaluated_ = false;
  std::vector<Binding> bindings_;
  std::vector<std::vector<int>> stateTracks_;  // per state, per track: binding index or -1
  std::vector<glm::vec3> poseA_, poseB_;
};

}  // namespace engine
