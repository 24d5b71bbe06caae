#include "content/scenes.h"

#include "content/holo/holopanel_scene.h"
#include "content/missions/first_campaign.h"
#include "content/missions/second_campaign.h"
#include "content/scenes/arcade.h"
#include "content/scenes/combatrange.h"
#include "content/scenes/flighttest.h"
#include "content/scenes/sandbox.h"
#include "content/shell/level_select_scene.h"
#include "content/shell/loading_scene.h"
#include "content/shell/main_menu_scene.h"
#include "content/shell/store_scene.h"

namespace content {

// The first scene in the list is the one the game opens with: the title, then
// the shell's screens in the order a player walks them.
void registerScenes(engine::SceneCatalogue& catalogue) {
  catalogue.add(kTitleScene, buildTitle);
  catalogue.add(kMainMenuScene, buildMainMenu);
  catalogue.add(kStoreScene, buildStore);
  catalogue.add(kLevelSelectScene, buildLevelSelect);
  catalogue.add(kLoadingScene, buildLoadingScreen);
  registerFirstCampaign(catalogue);
  registerSecondCampaign(catalogue);
  catalogue.add(kFlightTestScene, buildFlightTest);
  catalogue.add(kCombatRangeScene, buildCombatRange);
  catalogue.add(kSandboxScene, buildSandbox);
  catalogue.add(kArcadeScene, buildArcade);
  catalogue.add(kHoloPanelScene, buildHoloPanel);
  // A scene with nothing but a camera, for runs that need a scene and no game.
  catalogue.add("empty", [](engine::Scene& scene) {
    engine::GameObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0.0f, 1.0f, -10.0f});
  });
}

void prepareScene(const std::string& name) {
  if (name == kFlightTestScene) prepareFlightTest();
}

}  // namespace content
