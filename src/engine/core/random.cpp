/*
 * Turns a 64-bit state into a repeatable sequence: next advances and mixes the state, and each
 * range overload maps one draw onto its interval.
 */
#include "engine/core/random.h"

namespace engine {

void Random::setSeed(std::uint64_t seed) { state_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }

std::uint32_t Random::next() {
  // splitmix64, folded to 32 bits.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

int Random::range(int min, int maxExclusive) {
  // An empty range takes no draw, so the sequence does not advance.
  if (maxExclusive <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Scales the draw without a modulo: with span 10, a draw of 0x80000000 gives 5, and the largest
  // draw gives 9.
  return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(next()) * span) >> 32));
}

float Random::range(float min, float max) {
  // A float holds 24 bits exactly; dividing by 2^24 - 1 lets the largest draw reach exactly 1.
  const float unit = static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1u);
  return min + (max - min) * unit;
}

}  // namespace engine
