// The ammunition arc: marks spread over 144 degrees, as many as the selected
// weapon carries (12 a weapon number), thinner and closer the more there are,
// beside the picture of the weapon on the object named "weapon". The marks
// are made once from the template "Holographic/output/main/bullets/bullet_prefab"
// and only re-tinted, turned and scaled afterwards.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
struct Material;
}  // namespace engine

namespace game {

class bullets : public engine::Component {
 public:
  static inline float bullets_n = 24.0f;    // marks shown
  static inline float bullets_max = 64.0f;  // marks made

  engine::GameObject* bullet = nullptr;  // the mark made last
  float b_slider = 2.0f;
  std::string name;
  float a = 1.0f;

  void createBullets();
  void drawBullets();
  void weaponChange();

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  engine::GameObject* findNamed(const char* objectName);
  engine::Material* material_ = nullptr;
};

}  // namespace game
