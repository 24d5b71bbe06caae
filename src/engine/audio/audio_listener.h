// The ears of the scene, on the main camera: sounds are panned and attenuated
// from this object's position and orientation. With several enabled, the
// first one enabled is used; with none, the scene's main camera hears.
#pragma once
#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
