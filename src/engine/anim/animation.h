// Clips played by name on one object (the simple, state-machine-free player).
// play() stops the other clips; a non-looping clip stops at its end and keeps
// its last pose. A negative speed plays backwards: set normalizedTime to 1 and
// speed to -1 to run a clip from its end back to its start.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

struct AnimationState {
  std::string name;
  AnimationClipPtr clip;
  float speed = 1.0f;
  float normalizedTime = 0.0f;  // 0 at the clip's start, 1 at its end
  bool loop = false;            // the clip's own setting at first

  float length() const { return clip ? clip->length : 0.0f; }
};

class Animation : public Component {
 public:
  bool playAutomatically = true;  // play the default clip when the component starts

  // Adds a clip under its own name (or the one given); the first clip added is
  // the default. A second clip of the same name replaces the first.
  void addClip(AnimationClipPtr clip, const std::string& name = "");
  const std::string& defaultClip() const { return defaultClip_; }

  // Plays from the current normalised time; a clip that already ran to the end
  // it is heading for starts over. Unknown names log a line and return false.
  bool play();
  bool play(const std::string& name);
  void stop();
  void stop(const std::string& name);
  bool isPlaying() const;
  bool isPlaying(const std::string& name) const;

  bool hasClip(const std::string& name) const { return find(name) != nullptr; }
  // The state of a clip. Unknown names log a line and return a scratch state
  // that drives nothing.
  AnimationState& state(const std::string& name);

 protected:
  void start() override;
  void update() override;

 private:
  struct Entry {
    AnimationState state;
    bool playing = false;
    bool fresh = false;  // started this frame: events at the start are still due
    bool bound = false;
    std::vector<Ref<GameObject>> targets;  // per track; empty when the path is missing
  };
  const Entry* find(const std::string& name) const;
  Entry* find(const std::string& name);
  void bind(Entry& e);
  void advance(Entry& e, float dt);

  std::deque<Entry> entries_;  // stable, so state() references stay valid
  std::string defaultClip_;
  AnimationState scratch_;
};

}  // namespace engine
