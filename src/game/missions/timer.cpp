/*
 * Derives the time left from the game clock and the moment start() noted, rather than summing
 * frame times, so no rounding error builds up. update() splits it for the three texts and then
 * lets warn() choose a callout; the mission controller reads RemainingTime and gameTime for the
 * star value.
 */
#include "game/missions/timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/missions/command_sounds.h"

namespace game {

std::string Timer::twoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

void Timer::start() { t = static_cast<float>(time().time); }

void Timer::update() {
  elapsed = static_cast<float>(time().time) - t;
  RemainingTime = gameTime - elapsed > 0.0f ? gameTime - elapsed : 0.0f;

  const int m = static_cast<int>(std::floor(RemainingTime / 60.0f));
  const int s = static_cast<int>(std::floor(RemainingTime - 60.0f * static_cast<float>(m)));
  // At 125.25 seconds left, m is 2 and s is 5; 12525 less 500 is 12025, whose remainder by 100
  // gives 25 hundredths. Whole minutes drop out as multiples of 100.
  const int h = (static_cast<int>(std::floor(RemainingTime * 100.0f)) - 100 * s) % 100;
  if (auto* text = mins.get()) text->text = twoDigits(m);
  if (auto* text = secs.get()) text->text = twoDigits(s);
  if (auto* text = MilliSecs.get()) text->text = twoDigits(h);

  warn();
}

// Called on every frame inside a window; the radio itself keeps a callout
// from starting over while it is still on the air.
void Timer::warn() const {
  void (CommandSounds::*callout)() = nullptr;
  if (RemainingTime >= 59.0f && RemainingTime <= 60.0f)
    callout = &CommandSounds::OneMinuteletf;
  else if (RemainingTime >= 29.0f && RemainingTime <= 30.0f)
    callout = &CommandSounds::ThirtySecondsLeft;
  else if (RemainingTime >= 9.0f && RemainingTime <= 10.0f)
    callout = &CommandSounds::TensecsRemaning;
  if (!callout) return;
  if (CommandSounds* radio = CommandSounds::find(scene())) (radio->*callout)();
}

}  // namespace game
