// Procedural sprites for the HUD and the GUI skin: white, anti-aliased shapes
// on transparent pixels, so an Image's colour (or a style's) tints them. The
// same call returns the same shared texture: paint on a copy, not on it.
#pragma once
#include "engine/render/texture.h"

namespace engine::sprites {

enum class Direction { Up, Down, Left, Right };

// A filled panel with rounded corners; with outline > 0 only a frame that thick.
// Slice it with a border of the radius (Image::sliceBorder).
TexturePtr roundedRect(int width, int height, float radius, float outline = 0.0f);
TexturePtr circle(int diameter);
TexturePtr ring(int diameter, float thickness);
// For a texture ring() or circle() painted: its hole's radius over its outer
// one (0..1; 0 for a circle), so that a drawer may draw it as a mesh
// instead; else a negative value.
float ringInnerRadius(const Texture& texture);
// Whether this module painted the texture: white with alpha, never changed
// after and kept for the process, so a drawer may keep a copy of it.
bool isPainted(const Texture& texture);
// A rounded panel (not for slicing: paint it at the size it is shown) with a
// padlock cut out of its middle, so whatever lies under it shows through the lock.
TexturePtr lockedPanel(int width, int height, float radius);
// A solid arrow head with a short shaft, pointing the given way.
TexturePtr arrow(int size, Direction pointing = Direction::Up);
// Four ticks around a gap, a thin ring and a centre dot.
TexturePtr crosshair(int size);

// Icons, square, drawn inside a small margin.
TexturePtr gearIcon(int size);
TexturePtr pauseIcon(int size);
TexturePtr missileIcon(int size);
TexturePtr bulletIcon(int size);
TexturePtr boostFlameIcon(int size);
TexturePtr cameraIcon(int size);
TexturePtr checkIcon(int size);
// Four short diagonal strokes around an empty centre: a hit confirmed.
TexturePtr hitMarker(int size);

// How many sprites this process has painted (each shape and size once).
int paintedCount();

}  // namespace engine::sprites
