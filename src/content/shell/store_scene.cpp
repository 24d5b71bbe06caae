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

// The hall seen from the camera's corner: a jointed concrete floor, the two
// far walls with pillars, a dark skirting band and a strip of high windows,
// and light strips under the roof. The lit parts are one mesh
// and the glowing ones another, two draws in all.
void buildHall(engine::Scene& s) {
  engine::Environment& env = s.createObject("Environment").addComponent<engine::SceneEnvironment>().environment;
  env.fogMode = engine::FogMode::Off;
  env.sunDirection = {-0.35f, 1.0f, -0.45f};
  env.sunColor = {1.0f, 0.95f, 0.85f};
  env.ambient = {0.34f, 0.36f, 0.40f};
  env.sunDisc = false;
  using engine::trs;
  constexpr float kWall = 40.0f;    // the far walls stand at x and z = kWall
  constexpr float kHeight = 18.0f;  // up to the roof
  engine::MeshBuilder hall;
  hall.color({0.27f, 0.28f, 0.30f, 1}).box({120, 0.2f, 120}, trs({0, -0.1f, 0}));
  // Expansion joints every 10 m, a shade darker, just proud of the floor.
  hall.color({0.235f, 0.245f, 0.265f, 1});
  for (float d = -kWall; d < kWall; d += 10.0f) {
    hall.box({0.12f, 0.02f, 2 * kWall}, trs({d + 5.0f, 0.01f, 0}));
    hall.box({2 * kWall, 0.02f, 0.12f}, trs({0, 0.01f, d + 5.0f}));
  }
  const auto wall = [&](const glm::vec3& centre, float yaw) {
    const glm::vec3 along = glm::vec3(glm::cos(glm::radians(yaw)), 0, -glm::sin(glm::radians(yaw)));
    hall.color({0.30f, 0.32f, 0.36f, 1}).box({2 * kWall + 20, kHeight, 1}, trs(centre + glm::vec3(0, kHeight / 2, 0), {0, yaw, 0}));
    hall.color({0.17f, 0.18f, 0.20f, 1}).box({2 * kWall + 20, 2.6f, 1.3f}, trs(centre + glm::vec3(0, 1.3f, 0), {0, yaw, 0}));
    hall.color({0.38f, 0.40f, 0.44f, 1});
    for (float d = -kWall; d <= kWall; d += 10.0f)
      hall.box({1.4f, kHeight, 1.8f}, trs(centre + along * d + glm::vec3(0, kHeight / 2, 0), {0, yaw, 0}));
  };
  wall({0, 0, kWall}, 0.0f);
  wall({kWall, 0, 0}, 90.0f);
  auto lit = std::make_shared<engine::Material>();
  lit->vertexColors = true;
  s.createObject("Hangar hall").addComponent<engine::MeshRenderer>(hall.build("hangar hall"), lit);

  engine::MeshBuilder glow;
  glow.color({0.62f, 0.72f, 0.82f, 1});
  glow.box({2 * kWall, 2.4f, 0.2f}, trs({0, 13.0f, kWall - 0.6f}));
  glow.box({0.2f, 2.4f, 2 * kWall}, trs({kWall - 0.6f, 13.0f, 0}));
  glow.color({1.0f, 0.97f, 0.86f, 1});
  for (const float x : {-24.0f, -8.0f, 8.0f, 24.0f}) glow.box({6, 0.3f, 1.2f}, trs({x, 15.0f, 10}));
  auto unlit = std::make_shared<engine::Material>();
  unlit->shading = engine::Shading::Unlit;
  unlit->vertexColors = true;
  s.createObject("Hangar lights").addComponent<engine::MeshRenderer>(glow.build("hangar lights"), unlit);

  const auto solid = [&](const std::string& name, engine::MeshBuilder mesh, const glm::vec4& colour) {
    auto material = std::make_shared<engine::Material>();
    material->color = colour;
    s.createObject(name).addComponent<engine::MeshRenderer>(mesh.build(name), material);
  };
  solid("Pad", engine::MeshBuilder().cylinder(7.0f, 0.12f, 48, trs({0, 0.06f, 0})), {0.45f, 0.47f, 0.50f, 1});
  solid("Pad ring", engine::MeshBuilder().cylinder(7.4f, 0.06f, 48, trs({0, 0.03f, 0})), {0.95f, 0.70f, 0.20f, 1});
}

}  // namespace

void buildStore(engine::Scene& s) {
  buildHall(s);
  GameObject& cam = menu::camera(s);
  cam.getComponent<engine::Camera>()->backgroundColor = {0.10f, 0.11f, 0.13f, 1.0f};
  // Far enough back that the longest aircraft stays clear of the paging buttons.
  cam.transform().setPosition({-13.0f, 7.2f, -13.0f});
  cam.transform().lookAt({0.0f, 1.0f, 0.0f});
  auto& orbit = cam.addComponent<game::camRot>();
  // Far enough out that the longest aircraft stays whole as it turns.
  orbit.distanceMin = 14.0f;
  orbit.distanceMax = 30.0f;
  orbit.distanceInitial = 21.0f;
  orbit.setEnabled(false);

  GameObject& hangar = s.createObject("StoreController");
  auto& store = hangar.addComponent<game::StoreController>();
  store.ButtonClick = uiClick();
  GameObject& stand = s.createObject("Aircraft stand");
  // Seen from ahead of the left wing, so the wings and tails show in plan; the
  // aircraft reach farther behind their origins than ahead of them, so the
  // stand sits a little ahead of the pad's centre, along their noses.
  stand.transform().setEulerAngles({0.0f, -75.0f, 0.0f});
  stand.transform().setPosition(glm::vec3{0.0f, 1.2f, 0.0f} + stand.transform().forward() * 0.5f);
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
  // Above the action button and hidden with it in the showcase, where it would cross the aircraft.
  GameObject& price = addUiElement(s, "Jet price", actions, {.offset = {0, 80}, .size = {360, 44}});
  store.jetPrice = menu::label(s, price, "", 32);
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
