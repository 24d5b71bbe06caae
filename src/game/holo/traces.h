// Trace ornaments beside the panel: heartbeat and voice trace points that
// run to the right and jump to a random height every `delay` seconds (only
// while "A" is held, or the voice is speaking; else they run flat), the
// generator that lets a new heartbeat point go every 6 seconds, and the
// fading line a point leaves behind it.
#pragma once
#include <deque>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/prefab.h"

namespace engine { class AudioSource; }

namespace game {

// What ECG and soundpulse share: the run to the right and the jumps.
class TracePoint : public engine::Component {
 public:
  float zMovementSpeed = 5.0f;
  double t = 0.0;
  float delay = 0.1f;
  float Lower_val = 0.0f, Upper_val = 0.0f;

 protected:
  void start() override;
  void update() override;
  // The jumps span -3..3 while this holds, else they stay on 0.
  virtual bool excited() const;
};

class ECG : public TracePoint {
 public:
  static constexpr float kLifetime = 10.0f;

 protected:
  void start() override;
};

class EcgGenerator : public engine::Component {
 public:
  engine::Prefab EcgPulse;
  void Gen();

 protected:
  void start() override;
};

class soundpulse : public TracePoint {
 public:
  engine::Ref<engine::AudioSource> Commands;

 protected:
  bool excited() const override;
};

// Feeds its object's recent world positions to the line renderer beside it, so
// a moving point draws a trace that fades out behind it.
class TraceTrail : public engine::Component {
 public:
  float length = 2.5f;  // seconds of trace kept
  // World units a second the trace already drawn slides by: a point that
  // stays put then writes a scrolling trace, as on a scope.
  glm::vec3 drift{0.0f};

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  struct Sample {
    glm::vec3 position;
    double time;
  };
  std::deque<Sample> samples_;
};

}  // namespace game
