/*
 * Steers a jet in its parent's local space by drawing manoeuvres at random and easing toward them.
 * A repeating call to delay() schedules Decision(), which leaves one of eight flags set; update()
 * reads the flags through sideways() and vertical(), turns the angles kept in Erot and moves the
 * jet within its limits. The field p carries the last manoeuvre into the next decision, so that a
 * change of side can start a roll, which reset() ends.
 */
#include "game/missions/enemy_jet_ai.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "game/common/carrier_box.h"

namespace game {
namespace {

constexpr float kSidewaysSpeed = 50.0f;  // units per second
constexpr float kVerticalSpeed = 25.0f;
constexpr float kPitch = 20.0f;          // degrees, nose up for a climb
constexpr float kYaw = 20.0f;            // degrees, toward the side it moves to
constexpr float kBank = 60.0f;
constexpr float kRollSeconds = 0.78f;
constexpr float kFlaresSeconds = 2.8f;
constexpr float kFallbackFixedTime = 3.0f;

bool rightward(int m) { return m == EnemyJetAI::kR || m == EnemyJetAI::kRU || m == EnemyJetAI::kRD; }
bool leftward(int m) { return m == EnemyJetAI::kLD || m == EnemyJetAI::kL || m == EnemyJetAI::kLU; }

}  // namespace

void EnemyJetAI::start() {
  Erot = transform().localEulerAngles();
  float period = FixedTime;
  // Written as a negation so that a NaN period takes the fallback too, as zero and negative ones
  // do.
  if (!(period > 0.0f)) {
    engine::log::warn("EnemyJetAI on '", gameObject().name(), "': FixedTime ", FixedTime,
                      " is not above 0; deciding every ", kFallbackFixedTime, " s");
    period = kFallbackFixedTime;
  }
  scheduleRepeating("delay", 0.0f, period, [this] { delay(); });
}

void EnemyJetAI::delay() {
  schedule("Decision", engine().random().range(0.0f, RandomTime > 0.0f ? RandomTime : 0.0f), [this] { Decision(); });
}

void EnemyJetAI::Decision() {
  const int a = engine().random().range(0, kManoeuvreCount);
  // The order must match the Manoeuvre enum, because the drawn number is the index: 5 is kRU and
  // sets RU.
  bool* flags[kManoeuvreCount] = {&LD, &R, &L, &U, &D, &RU, &RD, &LU};
  for (bool* f : flags) *f = false;
  *flags[a] = true;

  // Only a direct change of side rolls: kL then kR does, but kL, kU, kR does not, since p is kU by
  // the time kR is drawn.
  const char* roll = rightward(a) && leftward(p) ? "Multiroling" : leftward(a) && rightward(p) ? "MultirolingN" : nullptr;
  if (roll && jet) {
    jet->setBool(roll, true);
    if (jet->getBool(roll)) schedule("reset", kRollSeconds, [this] { reset(); });
  }
  p = a;
}

void EnemyJetAI::reset() {
  if (jet) {
    jet->setBool("Multiroling", false);
    jet->setBool("MultirolingN", false);
  }
  schedule("stopFlares", kFlaresSeconds, [this] { stopFlares(); });
}

void EnemyJetAI::stopFlares() {}

int EnemyJetAI::sideways() const { return R || RU || RD ? 1 : L || LU || LD ? -1 : 0; }
int EnemyJetAI::vertical() const { return U || RU || LU ? 1 : D || RD || LD ? -1 : 0; }

void EnemyJetAI::update() {
  const float dt = time().deltaTime;
  const int side = sideways();
  const int up = vertical();
  engine::Transform& t = transform();

  // The frame time is the blend factor, so at dt 0.02 a gap of 20 degrees shrinks by 0.4. With no
  // vertical sense the pitch stays where it was.
  if (up != 0) Erot.x = engine::lerpAngle(Erot.x, -kPitch * static_cast<float>(up), dt);
  if (side != 0) {
    Erot.y = engine::lerpAngle(Erot.y, kYaw * static_cast<float>(side), dt);
    Erot.z = engine::lerpAngle(Erot.z, -kBank * static_cast<float>(side), dt);
  }

  const glm::vec2 command{static_cast<float>(side), static_cast<float>(up)};
  weaveInBox(t, {LowerX, UpperX, LowerY, UpperY}, command,
             {kSidewaysSpeed * dt * static_cast<float>(side), kVerticalSpeed * dt * static_cast<float>(up)});
  t.setLocalEulerAngles(Erot);
  // On the carrier's path axis, whatever the moves did.
  glm::vec3 pos = t.localPosition();
  pos.z = 0.0f;
  t.setLocalPosition(pos);
}

}  // namespace game
