#include "content/shell/store_scene.h"

#include "content/aircraft/aircraft_builder.h"
#include "content/shell/level_select_scene.h"
#include "content/shell/menu_ui.h"
#include "content/sounds.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/sprites.h"
#include "game/hangar/show_case.h"
#include "game/hangar/store_controller.h"
#include "game/shell/pref_keys.h"
#include "game/shell/shell_control_names.h"

namespace content {

namespace {

using engine::GameObject;

const glm::vec4 kBuy{0.20f, 0.52f, 0.30f, 0.95f};

void buildHall(engine::Scene& s) {
  engine::Environment& env = s.createObject("Environment").addComponent<engine::SceneEnvironment>().environment;
  env.fogMode = engine::FogMode::Off;
  env.sunDirection = {0.2f, 1.0f, -0.3f};
  env.sunColor = {1.0f, 0.95f, 0.85f};
  env.ambient = {0.32f, 0.34f, 0.38f};
  env.sunDisc = false;
  const auto solid = [&](const std::string& name, engine::MeshBuilder mesh, const glm::vec4& colour) {
    auto material = std::make_shared<engine::Material>();
    material->color = colour;
    s.createObject(name).addComponent<engine::MeshRenderer>(mesh.build(name), material);
  };
  solid("Hangar floor", engine::MeshBuilder().box({120, 0.2f, 120}, engine::trs({0, -0.1f, 0})), {0.22f, 0.23f, 0.25f, 1});
  solid("Pad", engine::MeshBuilder().cylinder(7.0f, 0.12f, 48, engine::trs({0, 0.06f, 0})), {0.45f, 0.47f, 0.50f, 1});
  solid("Pad ring", engine::MeshBuilder().cylinder(7.4f, 0.06f, 48, engine::trs({0, 0.03f, 0})), {0.95f, 0.70f, 0.20f, 1});
  solid("Back wall", engine::MeshBuilder().box({120, 30, 1}, engine::trs({0, 15, 40})), {0.16f, 0.18f, 0.21f, 1});
  for (const float x : {-24.0f, -8.0f, 8.0f, 24.0f})
    solid("Roof light", engine::MeshBuilder().box({6, 0.3f, 1.2f}, engine::trs({x, 14, 10})), {1, 0.97f, 0.85f, 1});
}

}  // namespace

void buildStore(engine::Scene& s) {
  buildHall(s);
  GameObject& cam = menu::camera(s);
  cam.getComponent<engine::Camera>()->backgroundColor = {0.10f, 0.11f, 0.13f, 1.0f};
  // Far enough back that the longest aircraft stays clear of the paging buttons.
  cam.transform().setPosition({-13.0f, 4.9f, -13.0f});
  cam.transform().lookAt({0.0f, 1.0f, 0.0f});
  auto& orbit = cam.addComponent<game::camRot>();
  orbit.setEnabled(false);

  GameObject& hangar = s.createObject("StoreController");
  auto& store = hangar.addComponent<game::StoreController>();
  store.ButtonClick = uiClick();
  GameObject& stand = s.createObject("Aircraft stand");
  // The aircraft reach farther behind their origins than ahead of them: the
  // stand sits 1.5 ahead of the pad's centre, along their noses, to centre them.
  stand.transform().setEulerAngles({0.0f, -35.0f, 0.0f});
  stand.transform().setPosition(glm::vec3{0.0f, 1.2f, 0.0f} + stand.transform().forward() * 1.5f);
  orbit.target = stand;
  for (int k = 0; k < game::keys::kAircraftCount; ++k) {
    GameObject& jet = buildAircraft(s, aircraftSpec(k), &stand);
    jet.setActive(false);
    store.helis.emplace_back(jet);
  }

  GameObject& canvas = menu::canvas(s, "Hangar");
  GameObject& cashPanel = menu::card(s, canvas, "Cash panel", {.anchor = {1, 1}, .offset = {-150, -50}, .size = {260, 64}});
  store.dollartext = menu::label(s, cashPanel, "$0", 32, menu::kAccent);
  GameObject& namePanel = menu::card(s, canvas, "Name panel", {.anchor = {0, 1}, .offset = {220, -150}, .size = {400, 250}});
  GameObject& name = addUiElement(s, "Jet name", namePanel, {.anchor = {0.5f, 1}, .offset = {0, -40}, .size = {360, 48}});
  store.JetName = menu::label(s, name, "", 38, menu::kAccent);
  GameObject& description = addUiElement(s, "Jet description", namePanel, {.offset = {0, -30}, .size = {360, 150}});
  engine::Text& about = menu::label(s, description, "", 21, menu::kInk, engine::TextAlign::UpperLeft);
  about.bold = false;
  store.JetDes = about;
  GameObject& price = addUiElement(s, "Jet price", canvas, {.anchor = {0.5f, 0}, .offset = {0, 150}, .size = {360, 44}});
  store.jetPrice = menu::label(s, price, "", 32);

  engine::Ref<game::StoreController> to(store);
  const auto call = [to](void (game::StoreControls::*handler)()) {
    return [to, handler] {
      if (game::StoreController* c = to.get()) (c->*handler)();
    };
  };
  // The showcase hides and restores the holders; the hangar shows and hides
  // the buttons inside them (Buy or Play by ownership, paging under the
  // purchase panel), so neither undoes the other.
  const auto held = [&](const std::string& buttonName, const std::string& text, const UiPlacement& at,
                        std::function<void()> onClick, const glm::vec4& colour = menu::kButton) -> GameObject& {
    GameObject& holder = addUiElement(s, buttonName + " holder", canvas, at);
    return menu::button(s, holder, buttonName, text, {.size = at.size}, std::move(onClick), colour);
  };
  store.PreviousButton = held(game::shellcontrols::kHangarPrevious, "<", {.anchor = {0, 0.5f}, .offset = {70, -40}, .size = {90, 120}},
                              call(&game::StoreControls::previous));
  store.NextButton = held("Next", ">", {.anchor = {1, 0.5f}, .offset = {-70, -40}, .size = {90, 120}},
                          call(&game::StoreControls::next));
  const UiPlacement action{.anchor = {0.5f, 0}, .offset = {0, 70}, .size = {260, 80}};
  GameObject& actions = addUiElement(s, "Actions holder", canvas, action);
  store.buy = menu::button(s, actions, "Buy", "BUY", {.size = action.size}, call(&game::StoreControls::Buy), kBuy);
  store.play = menu::button(s, actions, game::shellcontrols::kHangarPlay, "PLAY", {.size = action.size}, [to] {
    if (game::StoreController* c = to.get()) c->Play(kLevelSelectScene);
  });

  auto& showcase = hangar.addComponent<game::ShowCase>();
  showcase.Nextb = store.NextButton->parent();
  showcase.Previousb = store.PreviousButton->parent();
  showcase.Play = actions;
  engine::Ref<game::ShowCase> view(showcase);
  menu::button(s, canvas, "Showcase", "VIEW", {.anchor = {0, 0}, .offset = {110, 70}, .size = {160, 70}}, [view] {
    if (game::ShowCase* v = view.get()) v->changeView();
  });

  GameObject& bundle = addStretchedElement(s, "PurchaseBundle", canvas);
  addImage(bundle, {0, 0, 0, 0.55f});
  GameObject& card = menu::card(s, bundle, "Purchase card", {.size = {620, 320}});
  GameObject& head = addUiElement(s, "Purchase title", card, {.anchor = {0.5f, 1}, .offset = {0, -60}, .size = {580, 56}});
  menu::label(s, head, "NOT ENOUGH CASH", 40, menu::kAccent);
  GameObject& note = addUiElement(s, "Purchase note", card, {.offset = {0, 10}, .size = {560, 40}});
  menu::label(s, note, "Win missions and shoot down jets to earn more", 22).bold = false;
  menu::button(s, card, "Purchase close", "CLOSE", {.anchor = {0.5f, 0}, .offset = {0, 70}, .size = {200, 76}},
               call(&game::StoreControls::ClosePurchaseBundle));
  bundle.setActive(false);
  store.PurchaseBundle = bundle;
}

}  // namespace content
