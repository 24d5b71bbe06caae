#include "content/holo/holopanel_scene.h"

#include <map>
#include <string>
#include <vector>

#include "content/holo/holo_art.h"
#include "content/holo/holo_meshes.h"
#include "content/holo/test_bench.h"
#include "content/hud/hud_builders.h"
#include "content/shell/menu_ui.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/holo/bullets.h"
#include "game/holo/gauges.h"
#include "game/holo/interface_frame.h"
#include "game/holo/ornaments.h"
#include "game/holo/panel_exit.h"
#include "game/holo/pulse.h"
#include "game/holo/sliders.h"
#include "game/holo/traces.h"

namespace content {
namespace {

using engine::GameObject;

const glm::vec4 kCyan(0.40f, 0.92f, 1.0f, 1.0f);
const glm::vec4 kHealthTint(0.35f, 1.0f, 0.70f, 1.0f);
const glm::vec4 kArmorTint(0.45f, 0.70f, 1.0f, 1.0f);
const glm::vec4 kPulseTint(1.0f, 0.38f, 0.45f, 1.0f);

std::string art(const std::string& path) { return std::string(kHoloRoot) + "/" + path; }

// A glowing part: additive, both sides, no fog; its own material so its element tints it alone.
GameObject& glowing(engine::Scene& s, const std::string& name, GameObject& parent, glm::vec3 at, engine::MeshPtr mesh,
                    const glm::vec4& colour, engine::TexturePtr texture = nullptr) {
  GameObject& o = s.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  auto material = engine::makeMaterial(colour, engine::Shading::Additive, !texture);
  material->texture = std::move(texture);
  material->doubleSided = true;
  material->fog = false;
  o.addComponent<engine::MeshRenderer>(std::move(mesh), material);
  return o;
}

// A glowing quad that covers only where one of `pictures` (what its element may show on it) has light.
// The art is made once a process, so each element's cut is worked out once for it too.
GameObject& quad(engine::Scene& s, const std::string& name, GameObject& parent, glm::vec3 at, glm::vec2 size,
                 const glm::vec4& colour, const std::vector<engine::TexturePtr>& pictures) {
  struct Cut {
    std::vector<engine::TexturePtr> pictures;
    engine::MeshPtr mesh;
  };
  static std::map<std::string, Cut> cuts;
  Cut& cut = cuts[name];
  if (!cut.mesh || cut.pictures != pictures) cut = {pictures, holoLitQuad(size, pictures)};
  return glowing(s, name, parent, at, cut.mesh, colour, pictures.size() == 1 ? pictures.front() : nullptr);
}

engine::TextMesh& label(engine::Scene& s, const std::string& name, GameObject& parent, glm::vec3 at, const std::string& text,
                        float size, const glm::vec4& colour) {
  GameObject& o = s.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  auto& t = o.addComponent<engine::TextMesh>();
  t.text = text;
  t.characterSize = size;
  t.color = colour;
  t.bold = true;
  t.shading = engine::Shading::Additive;
  return t;
}

std::vector<engine::TexturePtr> weaponPictures(const engine::Resources& store) {
  std::vector<engine::TexturePtr> guns;
  for (int w = 1; w <= 4; ++w) guns.push_back(store.texture(art("main/bg/gun" + std::to_string(w))));
  return guns;
}

// The panel, about its centre: the ring, the arc of ammunition marks and the
// weapon in the middle, the gauges either side, the pulse below, and the
// frame, grid and glow behind.
void buildPanel(engine::Scene& s, const engine::Resources& store, const engine::Transform& view) {
  GameObject& panel = s.createObject("Holo panel");
  panel.transform().setPosition(view.transformPoint({3.3f, 0.9f, 11.0f}));
  panel.transform().setRotation(view.rotation());

  glowing(s, "Glow", panel, {0, 0, 0.6f}, holoGlow({11.0f, 9.0f}), {0.10f, 0.45f, 0.60f, 1.0f})
      .addComponent<game::transparency>();
  glowing(s, "Grid", panel, {0, 0, 0.5f}, holoGrid({13.0f, 8.5f}, 1.0f), {1, 1, 1, 1}).addComponent<game::grid>();
  quad(s, "Frame", panel, {0, 0.2f, 0.1f}, {12.0f, 8.2f}, {1, 1, 1, 1}, {store.texture(art("main/bg/frame"))})
      .addComponent<game::roboGui>();

  GameObject& ammo = quad(s, "Ammo", panel, {0, 0.4f, 0}, {5.6f, 5.6f}, kCyan, {store.texture(art("main/bg/ring"))});
  ammo.addComponent<game::bullets>();
  // The marks lie in the plane of this object's xz, turned about its up axis,
  // which points back at the viewer; the arc opens downwards over the weapon.
  GameObject& orientation = s.createObject("bullets", &panel);
  orientation.transform().setLocalRotation(glm::quat(glm::radians(glm::vec3(-90.0f, 0.0f, 0.0f))) *
                                           glm::angleAxis(glm::radians(-52.0f), glm::vec3(0, 1, 0)));
  quad(s, "weapon", ammo, {0, -0.15f, -0.02f}, {2.6f, 1.3f}, kCyan, weaponPictures(store));
  label(s, "Weapon caption", ammo, {0, -1.05f, -0.02f}, "WEAPON", 0.28f, kCyan);

  quad(s, "Health", panel, {-3.9f, 0.4f, 0}, {1.5f, 4.8f}, kHealthTint, store.textures(art("main/health"))).addComponent<game::health>();
  label(s, "Health caption", panel, {-4.1f, 3.2f, 0}, "HEALTH", 0.32f, kHealthTint);
  quad(s, "Armor", panel, {3.9f, 0.4f, 0}, {1.5f, 4.8f}, kArmorTint, store.textures(art("main/armor"))).addComponent<game::armor>();
  label(s, "Armor caption", panel, {4.1f, 3.2f, 0}, "ARMOR", 0.32f, kArmorTint);

  GameObject& pulse = quad(s, "Pulse", panel, {-0.7f, -3.0f, 0}, {5.0f, 1.5f}, kPulseTint, store.textures(art("pulse")));
  pulse.addComponent<game::pulse>();
  label(s, "p_text", pulse, {3.3f, 0.1f, -0.02f}, "", 0.8f, kPulseTint);
  label(s, "Pulse unit", pulse, {3.3f, -0.55f, -0.02f}, "BPM", 0.26f, kPulseTint);
}

// Beside the panel: heartbeat points let go every 6 s and a voice trace, each
// drawing its line, a row of breathing bars and a rippling sine line.
void buildOrnaments(engine::Scene& s, const engine::Transform& view) {
  const auto traceLine = [](GameObject& o, const glm::vec4& colour, float width) {
    auto& line = o.addComponent<engine::LineRenderer>();
    line.startColor = {colour.r, colour.g, colour.b, 0.0f};
    line.endColor = colour;
    line.startWidth = width;
    line.endWidth = width;
    return &o.addComponent<game::TraceTrail>();
  };
  GameObject& generator = s.createObject("Ecg generator");
  generator.transform().setPosition({-4.0f, 0.0f, 40.0f});
  generator.addComponent<game::EcgGenerator>().EcgPulse = engine::Prefab([traceLine](engine::Scene& scene) -> GameObject& {
    GameObject& point = scene.createObject("Ecg point");
    point.addComponent<game::ECG>().delay = 0.06f;
    traceLine(point, {0.4f, 1.0f, 0.6f, 1.0f}, 0.35f);
    return point;
  });

  // The voice's pen stays put and its trace scrolls away to the left.
  GameObject& voice = s.createObject("Voice trace");
  voice.transform().setPosition({-11.0f, 0.0f, 40.0f});
  auto& sound = voice.addComponent<game::soundpulse>();
  sound.delay = 0.05f;
  sound.zMovementSpeed = 0.0f;
  game::TraceTrail* scroll = traceLine(voice, {0.4f, 0.8f, 1.0f, 1.0f}, 0.3f);
  scroll->drift = {-4.0f, 0.0f, 0.0f};
  scroll->length = 3.0f;

  GameObject& sine = s.createObject("Sine line");
  sine.transform().setPosition(view.transformPoint({-2.2f, -3.55f, 11.0f}));
  sine.transform().setRotation(view.rotation());
  sine.transform().setLocalScale(glm::vec3(0.22f));
  sine.addComponent<game::test>();

  GameObject& canvas = menu::canvas(s, "Ornaments");
  for (int k = 0; k < 8; ++k) {
    GameObject& bar = addUiElement(s, "Bar " + std::to_string(k), canvas,
                                   {.anchor = {0, 0}, .pivot = {0, 0.5f}, .offset = {50.0f, 110.0f + 9.0f * static_cast<float>(k)}, .size = {200, 5}});
    addImage(bar, {0.4f, 0.92f, 1.0f, 0.55f}).raycastTarget = false;
    bar.transform().setLocalScale({0.0f, 1.0f, 1.0f});
    bar.addComponent<game::Linesmovement>();
  }
}

}  // namespace

void buildHoloPanel(engine::Scene& s) {
  engine::Resources& store = s.engine().resources();
  registerHoloArt(store);

  GameObject& cam = s.createObject("Main Camera");
  cam.setTag("MainCamera");
  // High and looking a little up, so the traces at height 0 run along the bottom of the view.
  cam.transform().setPosition({0.0f, 12.0f, 0.0f});
  cam.transform().setEulerAngles({-8.0f, 0.0f, 0.0f});
  auto& camera = cam.addComponent<engine::Camera>();
  camera.clear = engine::ClearMode::SolidColor;
  camera.backgroundColor = {0.008f, 0.02f, 0.035f, 1.0f};

  buildPanel(s, store, cam.transform());
  buildOrnaments(s, cam.transform());
  buildTestBench(s, cam.transform());

  GameObject& ui = s.createObject("Panel controls");
  ui.addComponent<game::sliders>();
  ui.addComponent<game::PanelExit>();
}

}  // namespace content
