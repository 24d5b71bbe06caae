/*
 * Builds the mission selection screen: a title, a card with six mission buttons and a card with
 * five markers on a painted map. In both cards the scripts and the widgets need each other, so the
 * order of creation matters. The list makes its Mission and Levels components first, because
 * listButton stores its widgets in Levels and its click goes to Mission. The map makes its PLAY
 * button first, because the markers refer to it, and gives that button its action only once a
 * marker exists. Clicks reach the scripts through a Ref and do nothing if it yields null.
 */
#include "content/shell/level_select_scene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/shell/menu_ui.h"
#include "content/world/terrain.h"
#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/sprites.h"
#include "game/hud/followers.h"
#include "game/shell/level_select.h"
#include "game/shell/loading_screen.h"
#include "game/shell/shell_control_names.h"
#include "game/shell/volume.h"

namespace content {

namespace {

using engine::GameObject;

const glm::vec4 kLocked{0.22f, 0.25f, 0.30f, 0.95f};
const glm::vec4 kSea{0.10f, 0.24f, 0.36f, 1.0f};

// The campaign's map: a stretch of coast painted from the game's own terrain
// (deep and shallow water, beaches, meadows, woods, rock and snow, lit from
// the upper left), with a faint chart grid. Painted once a run at half its
// shown size; smoothing scales it up.
engine::TexturePtr campaignMap(int width, int height) {
  // The cache ignores the arguments: after the first call the same texture comes back whatever
  // width and height are asked for. A second size would need a cache of its own.
  static engine::TexturePtr cache;
  if (cache) return cache;
  TerrainSpec land;
  land.seed = 23;
  land.hillHeight = 700.0f;
  land.lowlandRise = -150.0f;  // islands and sounds rather than one land
  land.mountainRadius = 5000.0f;
  land.flatCentre = {1e6f, 1e6f};  // no airfield strip on the chart
  const TerrainPalette& c = land.palette;
  // The width alone sets the scale and both axes use it, so the ground is not stretched. At 252
  // pixels one pixel is 9000 / 252, about 35.7 m, and 172 rows cover about 6.1 km.
  const float metresPerPixel = 9000.0f / static_cast<float>(width);
  // Pixel to ground height, with the middle of the map at x = 0 and 2500 m along the other axis.
  // Coordinates of -1 are fine here; the shading asks for them at the borders.
  const auto heightAt = [&](int x, int y) {
    return terrainHeight(land, (static_cast<float>(x) - width * 0.5f) * metresPerPixel,
                         (static_cast<float>(y) - height * 0.5f) * metresPerPixel + 2500.0f);
  };
  auto map = std::make_shared<engine::Texture>(width, height, "campaign map");
  // Two rolling rows of heights, shifted by one: index x + 1 holds column x and index 0 holds
  // column -1. That way the first column has a left neighbour without a special case, and no
  // height is computed twice.
  std::vector<float> row(static_cast<std::size_t>(width + 1)), above(static_cast<std::size_t>(width + 1));
  // Row -1 is sampled before the loop so that the first row of pixels has something to be shaded
  // against.
  for (int x = 0; x <= width; ++x) above[static_cast<std::size_t>(x)] = heightAt(x - 1, -1);
  for (int y = 0; y < height; ++y) {
    row[0] = heightAt(-1, y);
    for (int x = 0; x < width; ++x) {
      const float h = heightAt(x, y);
      row[static_cast<std::size_t>(x + 1)] = h;
      glm::vec4 colour;
      if (h < kSeaLevel) {
        // Depth darkens the water: 1.25 times the palette colour at the surface, 0.7 times from
        // 120 m down.
        colour = glm::mix(c.water * 1.25f, c.water * 0.7f, glm::smoothstep(0.0f, 120.0f, kSeaLevel - h));
      } else {
        // The land colours are laid over one another from low to high, so the order counts: a
        // later mix covers the earlier ones. At 150 m meadow and forest are mixed half and half;
        // from 700 m up rock has replaced both, and snow then goes over the rock.
        colour = glm::mix(c.meadow, c.forest, glm::smoothstep(40.0f, 260.0f, h));
        // The beach is strongest at the waterline and gone 14 m above it; at 7 m it is half
        // blended. It is measured from kSeaLevel, unlike the forest and rock bands, which use the
        // plain height.
        colour = glm::mix(colour, c.dirt + glm::vec4(0.2f, 0.2f, 0.15f, 0), 1.0f - glm::smoothstep(0.0f, 14.0f, h - kSeaLevel));
        colour = glm::mix(colour, c.rock, glm::smoothstep(420.0f, 700.0f, h));
        colour = glm::mix(colour, c.snow, glm::smoothstep(c.snowLine, c.snowLine + 200.0f, h));
        // Light from the upper left: slopes facing it brighter, the far ones darker.
        const float rise = h - 0.5f * (row[static_cast<std::size_t>(x)] + above[static_cast<std::size_t>(x)]);
        // The slope is the height gained over the mean of the left neighbour and the one
        // diagonally before it. With 35.7 m pixels a rise of 10 m gives 1 + 10 / 35.7 * 0.8, about
        // 1.22; beyond roughly 11 m either way the clamp holds, so cliffs turn neither black nor
        // white.
        colour *= std::clamp(1.0f + rise / metresPerPixel * 0.8f, 0.75f, 1.25f);
      }
      // The grid is blended in after the shading, so its lines are equally faint on bright and
      // dark slopes.
      if ((x % 32 == 0) || (y % 32 == 0)) colour = glm::mix(colour, glm::vec4(1.0f), 0.1f);
      // The brightness factors above scale the whole vector, alpha included, so alpha is set back
      // to opaque here.
      colour.a = 1.0f;
      map->setPixel(x, y, glm::clamp(colour, 0.0f, 1.0f));
    }
    // The finished row becomes the one above. The old buffer needs no clearing, since the next
    // pass writes an entry before reading it.
    std::swap(row, above);
  }
  cache = map;
  return map;
}

// One mission button of the list as the level select opens and locks it: the
// lock shown and the label hidden while locked, the newest-mission marker,
// the star gauge (hidden until the mission is won).
void listButton(engine::Scene& s, GameObject& list, game::Levels& levels, game::Mission& screen, int n) {
  // Odd missions go left and even ones right, and the integer division pairs them into rows: 1 and
  // 2 get y = 150, 3 and 4 get 0, 5 and 6 get -150.
  const float x = (n % 2 == 1) ? -135.0f : 135.0f;
  const float y = 150.0f - static_cast<float>((n - 1) / 2) * 150.0f;
  const std::string scene = "Scene" + std::to_string(n);
  engine::Ref<game::Mission> to(screen);
  // The caption is passed empty so that menu::button adds no label. The text is made separately
  // below because it has to be switched off while the mission is locked.
  GameObject& b = menu::button(s, list, game::shellcontrols::missionButton(n), "", {.offset = {x, y - 30}, .size = {250, 120}},
                               [to, scene] {
                                 if (game::Mission* m = to.get()) m->LoadLevel(scene);
                               });
  auto* button = b.getComponent<engine::Button>();
  // Mission 1 starts open and the others locked. The label, the lock, the marker and its glow
  // below follow the same n == 1 test, so change them together.
  button->setEnabled(n == 1);
  levels.Level[static_cast<std::size_t>(n - 1)] = *button;
  addStretchedText(s, "Text", b, "MISSION " + std::to_string(n), {.size = 30, .colour = menu::kInk, .bold = true})
      .setEnabled(n == 1);
  GameObject& lock = addUiElement(s, "Lock", b, {.size = {250, 120}});
  addImage(lock, kLocked, engine::sprites::lockedPanel(250, 120, 18)).setEnabled(n != 1);
  GameObject& marker = addUiElement(s, "Image1", b, {.anchor = {1, 1}, .offset = {-16, -16}, .size = {22, 22}});
  addImage(marker, menu::kAccent, engine::sprites::circle(64)).raycastTarget = false;
  GameObject& glow = addUiElement(s, "Image2", b, {.anchor = {1, 1}, .offset = {-16, -16}, .size = {38, 38}});
  addImage(glow, menu::kAccent, engine::sprites::ring(64, 6)).raycastTarget = false;
  marker.setActive(n == 1);
  glow.setActive(n == 1);
  // The well and the star fill share this placement, so the fill lies exactly over its dark
  // background.
  const UiPlacement gauge{.anchor = {0.5f, 0}, .offset = {0, 18}, .size = {160, 12}};
  GameObject& bg = addUiElement(s, "Star" + std::to_string(n) + "bg", b, gauge);
  engine::Image& well = addImage(bg, {0, 0, 0, 0.5f});
  well.raycastTarget = false;
  levels.Starbg[static_cast<std::size_t>(n - 1)] = well;
  GameObject& star = addUiElement(s, game::shellcontrols::missionStar(n), b, gauge);
  engine::Image& fill = addFilledImage(star, menu::kAccent, engine::FillMethod::Horizontal, engine::fill_origin::Left);
  fill.raycastTarget = false;
  levels.Star[static_cast<std::size_t>(n - 1)] = fill;
  bg.setActive(false);
  star.setActive(false);
}

void buildList(engine::Scene& s, GameObject& canvas) {
  GameObject& list = menu::card(s, canvas, "Mission list", {.anchor = {0.27f, 0.5f}, .offset = {0, -30}, .size = {580, 560}});
  GameObject& title = addUiElement(s, "Mission list title", list, {.anchor = {0.5f, 1}, .offset = {0, -36}, .size = {540, 44}});
  menu::label(s, title, "FIRST CAMPAIGN", 30, menu::kAccent);
  auto& screen = list.addComponent<game::Mission>();
  screen.ButtonClick = uiClick();
  auto& levels = list.addComponent<game::Levels>();
  for (int n = 1; n <= 6; ++n) listButton(s, list, levels, screen, n);
}

void buildMap(engine::Scene& s, GameObject& canvas) {
  GameObject& map = menu::card(s, canvas, "Mission map", {.anchor = {0.73f, 0.5f}, .offset = {0, -30}, .size = {580, 560}});
  GameObject& title = addUiElement(s, "Mission map title", map, {.anchor = {0.5f, 1}, .offset = {0, -36}, .size = {540, 44}});
  menu::label(s, title, "SECOND CAMPAIGN", 30, menu::kAccent);
  GameObject& sea = addUiElement(s, "Map sea", map, {.offset = {0, 10}, .size = {520, 360}});
  addSlicedImage(sea, kSea, engine::sprites::roundedRect(64, 64, 16), 16).raycastTarget = false;
  // The land is 16 units smaller than the sea in both directions, which leaves a rim of 8 units of
  // sea colour around it.
  GameObject& land = addUiElement(s, "Map land", sea, {.size = {504, 344}});
  addImage(land, glm::vec4(1.0f), campaignMap(252, 172)).raycastTarget = false;
  // The markers sit along one flight line, so the pointer's glide over x meets each.
  GameObject& route = addUiElement(s, "Map route", sea, {.size = {440, 4}});
  addImage(route, {1, 1, 1, 0.35f}).raycastTarget = false;
  for (const char* name : {"Tracker", "Pointer"}) {
    // Made into a std::string because comparing two char pointers would compare addresses, not
    // text.
    const bool pointer = std::string(name) == "Pointer";
    GameObject& o = addUiElement(s, name, sea, {.offset = {-200, pointer ? 46.0f : 0.0f}, .size = pointer ? glm::vec2{40, 40} : glm::vec2{78, 78}});
    addImage(o, menu::kAccent, pointer ? engine::sprites::arrow(64, engine::sprites::Direction::Down)
                                       : engine::sprites::ring(128, 8))
        .raycastTarget = false;
    o.addComponent<game::SmoothFollow2D1>();
  }
  GameObject& lock = addUiElement(s, "LockIM", map, {.anchor = {0.5f, 0}, .offset = {-150, 60}, .size = {150, 40}});
  menu::label(s, lock, "LOCKED", 26, {1.0f, 0.45f, 0.35f, 1.0f});
  // Shown once a locked marker is picked: with every marker open (the first
  // campaign won) nothing is picked at the start, and nothing is locked.
  lock.setActive(false);
  // No action yet: PLAY works through a marker's script, and the markers built below need this
  // button first. The action is set after the loop.
  GameObject& play = menu::button(s, map, game::shellcontrols::kMapPlay, "PLAY", {.anchor = {0.5f, 0}, .offset = {60, 60}, .size = {200, 76}}, {});
  auto& select = map.addComponent<engine::AudioSource>();
  select.clip = uiClick();
  select.playOnAwake = false;
  map.addComponent<game::SoundController>();
  game::MissionNew* first = nullptr;
  for (int n = 1; n <= 5; ++n) {
    // Markers stand 100 units apart and centred: n = 1 at -200, n = 3 at 0, n = 5 at 200. The
    // tracker and pointer above also start at -200, on the first marker.
    GameObject& m = addUiElement(s, game::shellcontrols::mapMarker(n), sea, {.offset = {-200.0f + static_cast<float>(n - 1) * 100.0f, 0}, .size = {56, 56}});
    addImage(m, menu::kInk, engine::sprites::circle(128));
    GameObject& number = addUiElement(s, std::to_string(n) + " label", m, {.size = {56, 56}});
    menu::label(s, number, std::to_string(n), 28, {0.08f, 0.12f, 0.2f, 1.0f}).raycastTarget = false;
    auto& marker = m.addComponent<game::MissionNew>();
    marker.Play = *play.getComponent<engine::Button>();
    // The markers share one lock label, one PLAY button and one audio source, so what one of them
    // changes there shows for the others too.
    marker.LockIM = lock;
    marker.Unlocked = engine::sprites::roundedRect(64, 64, 18);
    marker.Locked = engine::sprites::roundedRect(64, 64, 18, 4);
    marker.ad = select;
    marker.click = uiClick();
    marker.clickb = uiClick();
    if (!first) first = &marker;
  }
  // PLAY and BACK both call the first marker's script, whichever marker is picked; no mission
  // number is passed along from here.
  engine::Ref<game::MissionNew> loader(first);
  play.getComponent<engine::Button>()->onClick = [loader] {
    if (game::MissionNew* m = loader.get()) m->load();
  };
  menu::button(s, canvas, "Map back", "BACK", {.anchor = {0, 1}, .offset = {110, -44}, .size = {150, 60}}, [loader] {
    if (game::MissionNew* m = loader.get()) m->back();
  });
}

}  // namespace

void buildLevelSelect(engine::Scene& scene) {
  menu::camera(scene);
  GameObject& canvas = menu::canvas(scene, "Level select");
  GameObject& title = addUiElement(scene, "Level select title", canvas, {.anchor = {0.5f, 1}, .offset = {0, -44}, .size = {800, 56}});
  menu::label(scene, title, "SELECT YOUR MISSION", 40);
  buildList(scene, canvas);
  buildMap(scene, canvas);
}

}  // namespace content
