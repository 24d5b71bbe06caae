// The rotor's axis: z before x, and y when neither is set (y itself is never read).
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "game/aircraft/tiger_rotor_rotation.h"
#include "support/engine_fixture.h"

namespace {

class TigerRotorRotationTest : public testing_support::EngineFixture {};

TEST_F(TigerRotorRotationTest, TurnsAboutTheAxisItsFlagsChoose) {
  const struct {
    bool x, y, z;
    glm::vec3 axis;
  } cases[] = {{true, false, true, {0, 0, 1}},  {true, true, false, {1, 0, 0}}, {false, false, false, {0, 1, 0}},
               {false, true, false, {0, 1, 0}}, {true, true, true, {0, 0, 1}}};
  int n = 0;
  for (const auto& c : cases) {
    game::TigerRotorRotation* rotor = nullptr;
    load("rotor " + std::to_string(++n), [&](engine::Scene& s) {
      rotor = &s.createObject("rotor").addComponent<game::TigerRotorRotation>();
      rotor->speed = 90;
      rotor->x = c.x, rotor->y = c.y, rotor->z = c.z;
    });
    step(25);  // half a second: 45 degrees
    const glm::quat expected = glm::angleAxis(glm::radians(45.0f), c.axis);
    EXPECT_GT(std::abs(glm::dot(rotor->transform().rotation(), expected)), 0.9999f)
        << "x " << c.x << " y " << c.y << " z " << c.z;
  }
}

}  // namespace
