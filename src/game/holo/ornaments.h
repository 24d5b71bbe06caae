// Display ornaments: a UI bar that breathes to a new random width every
// second (never full), and a sine line that ripples along its points.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class Image;
class LineRenderer;
}  // namespace engine

namespace game {

class Linesmovement : public engine::Component {
 public:
  engine::Image* self = nullptr;
  float r = 0.0f;
  void Change();

 protected:
  void start() override;
  void update() override;
};

class test : public engine::Component {
 public:
  glm::vec4 c1{1.0f, 0.9215686f, 0.01568628f, 1.0f};
  glm::vec4 c2{1.0f, 0.0f, 0.0f, 1.0f};
  int lengthOfLineRenderer = 20;

 protected:
  void start() override;
  void update() override;

 private:
  engine::LineRenderer* line_ = nullptr;
};

}  // namespace game
