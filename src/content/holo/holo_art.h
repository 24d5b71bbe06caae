// The holographic panel's art, made in code and registered in the resource
// store under "Holographic/output/...": the health and armour gauge frames
// (20 each, full to empty), the pulse curve's frames, the four weapon
// pictures, the ammunition mark template, and the panel's ring and frame
// (its glow and grid are meshes: holo_meshes.h). Everything is white light on
// transparent pixels with scanlines and a soft glow, so each element's
// material colour tints it.
#pragma once
#include <string>

namespace engine { class Resources; }

namespace content {

inline constexpr const char* kHoloRoot = "Holographic/output";
inline constexpr int kHoloPulseFrames = 32;

// Registers every resource above (made once a process, then shared).
void registerHoloArt(engine::Resources& store);

}  // namespace content
