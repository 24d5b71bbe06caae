/*
 * Moves trace points and records the line behind them. TracePoint::update does the running and
 * jumping for both subclasses and asks the virtual excited() for the height range, so a subclass
 * can change when a trace jumps without touching how. TraceTrail depends on none of this: it
 * samples its own object's position late in the frame.
 */
#include "game/holo/traces.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_state.h"
#include "engine/render/line_renderer.h"

namespace game {

void TracePoint::start() { t = time().time; }

bool TracePoint::excited() const { return input().key(engine::Key::A); }

void TracePoint::update() {
  const bool jumping = excited();
  Lower_val = jumping ? -3.0f : 0.0f;
  Upper_val = jumping ? 3.0f : 0.0f;
  transform().translate({time().deltaTime * zMovementSpeed, 0.0f, 0.0f}, engine::Space::Self);
  // A flat trace takes this step too: with both bounds 0 it puts y back to world height 0.
  // Restarting t from now, not from t + delay, means a slow frame causes one jump and no catching
  // up.
  if (time().time > t + static_cast<double>(delay)) {
    glm::vec3 p = transform().position();
    p.y = engine().random().range(Lower_val, Upper_val);
    transform().setPosition(p);
    t = time().time;
  }
}

void ECG::start() {
  // Sets t; without it the first jump would not wait for delay.
  TracePoint::start();
  scene().destroy(gameObject(), kLifetime);
}

void EcgGenerator::start() { scheduleRepeating("Gen", 0.0f, 6.0f, [this] { Gen(); }); }

void EcgGenerator::Gen() {
  if (!EcgPulse) {
    engine::log::warn("EcgGenerator on '", gameObject().name(), "' has no pulse template; no trace is made");
    return;
  }
  EcgPulse.instantiate(scene(), transform().position(), glm::quat(1, 0, 0, 0));
}

bool soundpulse::excited() const {
  const engine::AudioSource* voice = Commands.get();
  return (voice && voice->isPlaying()) || TracePoint::excited();
}

void TraceTrail::start() {
  if (!gameObject().getComponent<engine::LineRenderer>())
    engine::log::warn("TraceTrail on '", gameObject().name(), "' has no line renderer; no trace is drawn");
}

void TraceTrail::lateUpdate() {
  auto* line = gameObject().getComponent<engine::LineRenderer>();
  if (!line) return;
  const double now = time().time;
  const glm::vec3 slide = drift * time().deltaTime;
  // Old samples slide before the new one is added, so the newest point sits exactly on the object.
  // Samples stay in time order, which is why expiry needs to look only at the front.
  for (Sample& sample : samples_) sample.position += slide;
  samples_.push_back({transform().position(), now});
  while (!samples_.empty() && samples_.front().time < now - static_cast<double>(length)) samples_.pop_front();
  line->useWorldSpace = true;
  line->positions.clear();
  for (const Sample& s : samples_) line->positions.push_back(s.position);
}

}  // namespace game
