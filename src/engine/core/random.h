// The one seedable random generator of a run. Integer ranges exclude the
// maximum, float ranges include both ends. The draws are our own arithmetic,
// so a seed gives the same numbers on every platform.
#pragma once
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
  void setSeed(std::uint64_t seed);
  std::uint32_t next();
  // min..max-1; returns min when max <= min.
  int range(int min, int maxExclusive);
  // min..max inclusive.
  float range(float min, float max);
  float value() { return range(0.0f, 1.0f); }

 private:
  std::uint64_t state_ = 0;
};

}  // namespace engine
