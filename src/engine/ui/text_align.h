// Where text sits in its rectangle; shared by UI texts and GUI styles.
#pragma once

namespace engine {

enum class TextAlign {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// 0 left, 0.5 centre, 1 right.
inline float horizontalFraction(TextAlign a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom.
inline float verticalFraction(TextAlign a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine
