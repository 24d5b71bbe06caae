// What every element of the holographic panel shares: the panel settings read
// safely (a value that is not a number, or outside its range, logs one line
// and reads as its default or its nearest bound), the numbers' rounding and
// writing, and the tint rule that fades each element with the opacity.
#pragma once
#include <string>

namespace engine {
struct Material;
class GameObject;
}  // namespace engine

namespace game::holo {

// The panel settings of `sliders`, finite and within their ranges.
float healthSetting();   // 0..100
float armorSetting();    // 0..100
float weaponSetting();   // 1..4
float opacitySetting();  // 0..1

// To the nearest whole number, halves to the even neighbour (0 for what is not a number).
int roundHalfEven(float value);
// A number as the panel writes it: "1", "0.2", "36".
std::string formatSetting(float value);

// The element's own material (its object's mesh renderer), null with one log line when it has none.
engine::Material* ownMaterial(engine::GameObject& object, const char* element);

// Alpha = a x 0.65, red, green and blue kept.
void applyTint(engine::Material* material, float a);
// Each frame: when a differs from the opacity, takes it and re-tints; true then.
bool followOpacity(engine::Material* material, float& a);

}  // namespace game::holo
