// The panel's interface frame and grid, shown and hidden by the
// "ROBO-INTERFACE" toggle and faded with the opacity; the grid also turns
// against "Main Camera" so it seems to hang still while the view moves.
// transparency fades any other part of the panel with the opacity.
#pragma once
#include "engine/core/component.h"

namespace engine { struct Material; }

namespace game {

class roboGui : public engine::Component {
 public:
  float a = 1.0f;

 protected:
  void awake() override;
  void update() override;

  engine::Material* material_ = nullptr;
};

class grid : public roboGui {
 public:
  engine::GameObject* m_cam = nullptr;

 protected:
  void start() override;
  void update() override;
};

class transparency : public engine::Component {
 public:
  float a = 1.0f;

 protected:
  void awake() override;
  void update() override;

 private:
  engine::Material* material_ = nullptr;
};

}  // namespace game
