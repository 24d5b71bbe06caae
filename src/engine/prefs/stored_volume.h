// A volume the player keeps in the prefs store, such as the sound-effect or
// the music volume: a float from 0 to 1.
#pragma once

namespace engine {

class Engine;

// The volume stored under key, within 0..1. Absent, or without a store, it
// is 0. A damaged value reads as the nearest sound one (outside 0..1: held
// there; an integer: that integer held to 0..1; any other type: 0), logged
// once per key and value; the store keeps what it holds.
float storedVolume(const Engine& engine, const char* key);

}  // namespace engine
