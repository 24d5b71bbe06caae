/*
 * Holds the first campaign's six missions as data: buildTable writes one row per mission, with its
 * route, enemies, defences, terrain, sky and towns spelled out in numbers. land and dry turn a few
 * figures and a palette into a terrain spec, and sky does the same for light and haze.
 * firstCampaign builds the table on first use and hands out that same table from then on. Nothing
 * is created in a scene here; the mission builder reads the rows and does that.
 */
#include "content/missions/first_campaign.h"

#include "content/missions/mission_sky.h"

namespace content {
namespace {

// The arguments go in by position and four of them are plain floats, so a swapped pair still
// compiles: size, hill height, mountain height, then mountain radius. Fields not set here,
// lowlandRise among them, stay as TerrainSpec has them.
TerrainSpec land(std::uint32_t seed, float size, float hills, float mountains, float mountainRadius,
                 const TerrainPalette& palette) {
  TerrainSpec t;
  // The seed also places the trees: the builder scatters them with seed * 3 + 1, so mission 1's 11
  // gives 34, and a new seed moves its trees too.
  t.seed = seed;
  t.size = size;
  t.hillHeight = hills;
  t.mountainHeight = mountains;
  t.mountainRadius = mountainRadius;
  t.palette = palette;
  return t;
}

// Takes the spec by value, so it can wrap a call to land and return the changed copy. The rise may
// have either sign: mission 2 passes -30 and mission 3 passes 45, while the other four missions do
// without it.
TerrainSpec dry(TerrainSpec t, float rise) {
  t.lowlandRise = rise;
  return t;
}

// Palettes: meadow, forest, rock, snow, dirt, water, snow line.
const TerrainPalette kCoast{{0.42f, 0.56f, 0.26f, 1}, {0.22f, 0.40f, 0.19f, 1}, {0.52f, 0.48f, 0.42f, 1},
                            {0.93f, 0.95f, 0.98f, 1}, {0.74f, 0.68f, 0.48f, 1}, {0.10f, 0.36f, 0.50f, 1}, 900.0f};
const TerrainPalette kLagoon{{0.62f, 0.62f, 0.40f, 1}, {0.30f, 0.46f, 0.22f, 1}, {0.58f, 0.54f, 0.46f, 1},
                             {0.93f, 0.95f, 0.98f, 1}, {0.86f, 0.80f, 0.60f, 1}, {0.08f, 0.42f, 0.56f, 1}, 1200.0f};
// The snow line of 5000 lies far above the mountain height of 1100 that mission 3 uses with this
// palette.
const TerrainPalette kDesert{{0.86f, 0.72f, 0.48f, 1}, {0.78f, 0.60f, 0.38f, 1}, {0.66f, 0.46f, 0.30f, 1},
                             {0.93f, 0.88f, 0.78f, 1}, {0.80f, 0.62f, 0.40f, 1}, {0.20f, 0.58f, 0.60f, 1}, 5000.0f};
const TerrainPalette kAlpine{{0.34f, 0.48f, 0.26f, 1}, {0.16f, 0.30f, 0.18f, 1}, {0.44f, 0.43f, 0.44f, 1},
                             {0.95f, 0.97f, 1.00f, 1}, {0.46f, 0.42f, 0.34f, 1}, {0.14f, 0.30f, 0.42f, 1}, 700.0f};
const TerrainPalette kDusk{{0.30f, 0.40f, 0.22f, 1}, {0.17f, 0.28f, 0.15f, 1}, {0.42f, 0.37f, 0.34f, 1},
                           {0.90f, 0.90f, 0.94f, 1}, {0.46f, 0.40f, 0.30f, 1}, {0.12f, 0.24f, 0.36f, 1}, 1000.0f};
// Here the snow line of 250 lies below both the hill height of 300 and the mountain height of 1500
// in mission 6.
const TerrainPalette kSnow{{0.86f, 0.89f, 0.95f, 1}, {0.30f, 0.40f, 0.36f, 1}, {0.40f, 0.42f, 0.48f, 1},
                           {0.97f, 0.98f, 1.00f, 1}, {0.62f, 0.64f, 0.70f, 1}, {0.10f, 0.18f, 0.28f, 1}, 250.0f};

// The named initialisers must keep the order in which the structs declare their members. A defence
// left out counts as none, and a town without wall or roof colours takes TownSpec's own. The
// number of entries in enemyLeads decides how many jets fly, and enemyHitPoints goes to each of
// them: mission 5 has 3 x 560 = 1680 in all, mission 3 a single jet with 1200.
std::vector<FirstMission> buildTable() {
  // The builder cuts the player's path to speed * gameTime, so the route has to be at least that
  // long. Mission 1 flies 70 * 120 = 8400 units of a route about 14400 long measured flat, and so
  // ends on its third leg. Raising the speed or the time therefore moves the point of escape and
  // may call for more turning points. Difficulty must stay within 1 to 6, because the builder
  // scales the enemies' weave by (difficulty - 1) / 5, from 0 to 1.
  std::vector<FirstMission> m;
  // 1: one jet runs north for its border along the coast, the sea on the right.
  m.push_back({.scene = "Scene1", .title = "MISSION 1 - COAST", .gameTime = 120.0f, .difficulty = 1, .speed = 70.0f,
               .route = {{5000, -6200}, {5500, -2800}, {4900, 600}, {5700, 4000}, {5300, 8000}},
               .enemyLeads = {170.0f}, .enemyHitPoints = 1100, .enemyDecisionSeconds = 3.0f,
               .enemySwing = 8.0f, .enemyGunDamage = 1, .enemyGunDelay = 0.35f,
               .defences = {.antiAircraftGuns = 1, .patrols = 1},
               .terrain = land(11, 14000.0f, 220.0f, 600.0f, 9500.0f, kCoast),
               .look = sky({0.16f, 0.38f, 0.76f}, {0.74f, 0.84f, 0.94f}, {0.50f, 0.56f, 0.60f}, {0.72f, 0.82f, 0.92f},
                           0.00020f, {-0.35f, 0.60f, 0.45f}, {1.0f, 0.96f, 0.88f}, {0.42f, 0.47f, 0.55f}),
               .trees = 1400,
               .towns = {{.centre = {4400, -2600}, .radius = 320.0f, .blocks = 30, .tallest = 14.0f, .seed = 3}},
               .ownAirfield = false});
  // 2: two jets escape over the lagoons after bombing our airbase.
  m.push_back({.scene = "Scene2", .title = "MISSION 2 - LAGOON", .gameTime = 125.0f, .difficulty = 2, .speed = 72.0f,
               .route = {{0, -1500}, {0, 2500}, {3000, 5500}, {8000, 7000}},
               .enemyLeads = {160.0f, 260.0f}, .enemyHitPoints = 600, .enemyDecisionSeconds = 2.8f,
               .enemySwing = 12.0f, .enemyGunDamage = 1, .enemyGunDelay = 0.3f,
               .defences = {.antiAircraftGuns = 1, .missileSites = 1, .patrols = 1, .depot = true},
               .terrain = dry(land(5, 14000.0f, 120.0f, 420.0f, 5000.0f, kLagoon), -30.0f),
               .look = sky({0.20f, 0.46f, 0.80f}, {0.80f, 0.88f, 0.94f}, {0.40f, 0.55f, 0.62f}, {0.78f, 0.86f, 0.92f},
                           0.00018f, {0.30f, 0.70f, 0.40f}, {1.0f, 0.98f, 0.92f}, {0.46f, 0.50f, 0.56f}),
               .trees = 700,
               .towns = {{.centre = {420, -700}, .radius = 260.0f, .blocks = 26, .tallest = 12.0f,
                          .wall = {0.62f, 0.64f, 0.60f, 1}, .roof = {0.34f, 0.36f, 0.34f, 1}, .seed = 5}},
               .ownAirfield = true});
  // 3: one jet wanders over the desert, tough and weaving; the briefing gives 100 seconds.
  m.push_back({.scene = "Scene3", .title = "MISSION 3 - DESERT", .gameTime = 100.0f, .difficulty = 3, .speed = 75.0f,
               .route = {{-3000, -3000}, {2000, -3500}, {4000, 0}, {1000, 3500}, {-3500, 2500}, {-5000, -1500}},
               .enemyLeads = {220.0f}, .enemyHitPoints = 1200, .enemyDecisionSeconds = 2.4f,
               .enemySwing = 16.0f, .enemyGunDamage = 2, .enemyGunDelay = 0.3f,
               .defences = {.antiAircraftGuns = 2, .missileSites = 1, .patrols = 1, .depot = true},
               .terrain = dry(land(23, 24000.0f, 380.0f, 1100.0f, 6500.0f, kDesert), 45.0f),
               .look = sky({0.26f, 0.44f, 0.72f}, {0.92f, 0.84f, 0.68f}, {0.70f, 0.60f, 0.46f}, {0.90f, 0.82f, 0.66f},
                           0.00024f, {0.20f, 0.80f, -0.30f}, {1.0f, 0.94f, 0.80f}, {0.52f, 0.48f, 0.44f}),
               .trees = 0,
               .towns = {{.centre = {2000, -3200}, .radius = 220.0f, .blocks = 22, .tallest = 10.0f,
                          .wall = {0.84f, 0.74f, 0.56f, 1}, .roof = {0.74f, 0.62f, 0.44f, 1}, .seed = 9}},
               .ownAirfield = false});
  // 4: two jets head home through the mountains of the north-east; the briefing gives 100 seconds.
  m.push_back({.scene = "Scene4", .title = "MISSION 4 - MOUNTAINS", .gameTime = 100.0f, .difficulty = 4, .speed = 75.0f,
               .route = {{-2000, -2000}, {1500, 1000}, {4500, 2000}, {6500, 5500}, {9000, 8000}},
               .enemyLeads = {160.0f, 280.0f}, .enemyHitPoints = 650, .enemyDecisionSeconds = 2.2f,
               .enemySwing = 20.0f, .enemyGunDamage = 2, .enemyGunDelay = 0.25f,
               .defences = {.antiAircraftGuns = 2, .missileSites = 2, .patrols = 2, .enemyBase = true},
               .terrain = land(31, 24000.0f, 420.0f, 1900.0f, 2600.0f, kAlpine),
               .look = sky({0.12f, 0.28f, 0.60f}, {0.70f, 0.78f, 0.88f}, {0.46f, 0.50f, 0.56f}, {0.70f, 0.77f, 0.86f},
                           0.00022f, {-0.50f, 0.45f, 0.40f}, {1.0f, 0.93f, 0.84f}, {0.40f, 0.45f, 0.54f}),
               .trees = 1600,
               .towns = {{.centre = {1700, 700}, .radius = 200.0f, .blocks = 18, .tallest = 12.0f,
                          .wall = {0.76f, 0.72f, 0.66f, 1}, .roof = {0.36f, 0.22f, 0.18f, 1}, .seed = 13}},
               .ownAirfield = false});
  // 5: a hijacked jet and its escort fire on the city at dusk.
  m.push_back({.scene = "Scene5", .title = "MISSION 5 - CITY", .gameTime = 150.0f, .difficulty = 5, .speed = 78.0f,
               .route = {{-4000, -3000}, {0, 0}, {1500, 3000}, {3500, 6000}, {2000, 9500}},
               .enemyLeads = {150.0f, 240.0f, 330.0f}, .enemyHitPoints = 560, .enemyDecisionSeconds = 2.0f,
               .enemySwing = 22.0f, .enemyGunDamage = 2, .enemyGunDelay = 0.22f,
               .defences = {.antiAircraftGuns = 3, .missileSites = 2, .patrols = 2, .depot = true},
               .terrain = land(41, 24000.0f, 200.0f, 800.0f, 7000.0f, kDusk),
               .look = sky({0.10f, 0.12f, 0.30f}, {0.94f, 0.54f, 0.30f}, {0.30f, 0.22f, 0.24f}, {0.62f, 0.42f, 0.36f},
                           0.00028f, {0.70f, 0.12f, 0.50f}, {1.0f, 0.62f, 0.36f}, {0.34f, 0.30f, 0.38f}),
               .trees = 900,
               .towns = {{.centre = {1500, 3000}, .radius = 950.0f, .blocks = 170, .tallest = 120.0f,
                          .wall = {0.58f, 0.58f, 0.62f, 1}, .roof = {0.30f, 0.30f, 0.34f, 1}, .litWindows = true,
                          .seed = 17}},
               .ownAirfield = false});
  // 6: our snowbound base under attack at night; take off and drive the intruders off.
  m.push_back({.scene = "Scene6", .title = "MISSION 6 - BASE DEFENCE", .gameTime = 165.0f, .difficulty = 6,
               .speed = 80.0f, .route = {{0, -1200}, {0, 2000}, {-2500, 4500}, {-6000, 5500}, {-8000, 2000}},
               .enemyLeads = {140.0f, 220.0f, 300.0f, 380.0f}, .enemyHitPoints = 420, .enemyDecisionSeconds = 1.8f,
               .enemySwing = 26.0f, .enemyGunDamage = 2, .enemyGunDelay = 0.2f,
               .defences = {.antiAircraftGuns = 3, .missileSites = 3, .patrols = 2, .enemyBase = true, .depot = true},
               .terrain = land(53, 24000.0f, 300.0f, 1500.0f, 5500.0f, kSnow),
               .look = sky({0.02f, 0.03f, 0.09f}, {0.16f, 0.20f, 0.32f}, {0.10f, 0.11f, 0.16f}, {0.14f, 0.17f, 0.26f},
                           0.00030f, {0.30f, 0.55f, -0.40f}, {0.55f, 0.62f, 0.80f}, {0.26f, 0.29f, 0.38f}, false),
               .trees = 1200,
               .towns = {{.centre = {380, 200}, .radius = 220.0f, .blocks = 24, .tallest = 14.0f,
                          .wall = {0.52f, 0.56f, 0.54f, 1}, .roof = {0.90f, 0.92f, 0.96f, 1}, .litWindows = true,
                          .seed = 21}},
               .ownAirfield = true});
  return m;
}

}  // namespace

// The build stages registered for each mission capture a reference to their row, so the rows must
// stay at the same address for as long as those stages can run. A const table with static storage
// gives them that; returning a fresh vector would leave them dangling.
const std::vector<FirstMission>& firstCampaign() {
  // Built on the first call, and the language makes that one initialisation safe across threads.
  static const std::vector<FirstMission> missions = buildTable();
  return missions;
}

}  // namespace content
