/*
 * Plays clips by name on one object: each update moves the playing entries on by the frame time,
 * writes the sampled track values to their targets and then runs the events passed. Entries sit in
 * a deque, whose elements stay put on push_back, so an event may add clips while an entry is in
 * use. Targets are looked up when an entry first advances.
 */
#include "engine/anim/animation.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace engine {

void Animation::addClip(AnimationClipPtr clip, const std::string& name) {
  if (!clip) {
    log::warn("Animation on '", gameObject().name(), "': no clip given for '", name, "'; ignored");
    return;
  }
  const std::string key = name.empty() ? clip->name : name;
  Entry e;
  e.state.name = key;
  e.state.loop = clip->loop;
  // Moved last, as the name and loop flag are read through clip, which is empty afterwards.
  e.state.clip = std::move(clip);
  // Assigning in place keeps references from state() valid, but they now see the new clip, at time
  // 0, stopped and unbound.
  if (Entry* existing = find(key)) {
    *existing = std::move(e);
  } else {
    entries_.push_back(std::move(e));
  }
  if (defaultClip_.empty()) defaultClip_ = key;
}

const Animation::Entry* Animation::find(const std::string& name) const {
  for (const Entry& e : entries_)
    if (e.state.name == name) return &e;
  return nullptr;
}

Animation::Entry* Animation::find(const std::string& name) {
  return const_cast<Entry*>(static_cast<const Animation*>(this)->find(name));
}

bool Animation::play() {
  if (defaultClip_.empty()) {
    log::warn("Animation on '", gameObject().name(), "' has no clip to play");
    return false;
  }
  return play(defaultClip_);
}

bool Animation::play(const std::string& name) {
  Entry* e = find(name);
  if (!e) {
    log::warn("Animation on '", gameObject().name(), "' has no clip '", name, "'");
    return false;
  }
  for (Entry& other : entries_)
    if (&other != e) other.playing = false;
  AnimationState& s = e->state;
  // Only a stopped clip is rewound, and only from the end it heads for: at speed -1 a time of 0
  // becomes 1, while 0.4 resumes at 0.4.
  if (!e->playing && !s.loop) {
    if (s.speed >= 0.0f && s.normalizedTime >= 1.0f) s.normalizedTime = 0.0f;
    if (s.speed < 0.0f && s.normalizedTime <= 0.0f) s.normalizedTime = 1.0f;
  }
  if (!e->playing) e->fresh = true;
  e->playing = true;
  return true;
}

void Animation::stop() {
  for (Entry& e : entries_) e.playing = false;
}

void Animation::stop(const std::string& name) {
  if (Entry* e = find(name)) e->playing = false;
}

bool Animation::isPlaying() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.playing; });
}

bool Animation::isPlaying(const std::string& name) const {
  const Entry* e = find(name);
  return e && e->playing;
}

AnimationState& Animation::state(const std::string& name) {
  if (Entry* e = find(name)) return e->state;
  log::warn("Animation on '", gameObject().name(), "' has no clip '", name, "'");
  scratch_ = AnimationState{};
  return scratch_;
}

// A clip already started by a caller is left running instead of the default.
void Animation::start() {
  if (playAutomatically && !entries_.empty() && !isPlaying()) play();
}

void Animation::bind(Entry& e) {
  e.targets.clear();
  for (const AnimationTrack& track : e.state.clip->tracks())
    e.targets.emplace_back(resolveTrackTarget(gameObject(), track, e.state.clip->name));
  e.bound = true;
}

void Animation::advance(Entry& e, float dt) {
  AnimationState& s = e.state;
  const AnimationClipPtr keep = s.clip;  // an event may replace this clip
  const AnimationClip& clip = *keep;
  const double len = clip.length;
  const double from = clamp01(s.normalizedTime) * len;
  double to = from + static_cast<double>(dt) * s.speed;
  bool finished = false;
  if (!s.loop) {
    if (to >= len && s.speed > 0.0f) finished = true;
    if (to <= 0.0 && s.speed < 0.0f) finished = true;
    to = std::clamp(to, 0.0, len);
  }
  // fireEvents excludes its start time, so a fresh start is nudged back: from -1e-6, an event at 0
  // is passed.
  const double eventFrom = e.fresh ? from + (s.speed >= 0.0f ? -1e-6 : 1e-6) : from;
  e.fresh = false;
  // Only the stored time wraps. On a looping 2 s clip at 0.9, a step of 0.5 s goes from 1.8 to 2.3
  // and stores 0.15, while the events still get 1.8 to 2.3.
  s.normalizedTime = static_cast<float>(clip.clipTime(to, s.loop) / len);
  const float t = clip.clipTime(to, s.loop);
  const auto& tracks = clip.tracks();
  for (std::size_t i = 0; i < tracks.size(); ++i)
    if (GameObject* target = e.targets[i].get())
      applyTrackValue(*target, tracks[i].property, tracks[i].setter, tracks[i].sample(t));
  // Cleared before the events run, so a callback that calls play() again is not undone.
  if (finished) e.playing = false;
  clip.fireEvents(eventFrom, to, s.loop, gameObject());
}

void Animation::update() {
  const float dt = time().deltaTime;
  // By index: an event may add clips while this runs.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.playing) continue;
    if (!e.bound) bind(e);
    advance(e, dt);
  }
}

}  // namespace engine
