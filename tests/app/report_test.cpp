// The JSON report: what it lists, how it escapes, and that it is repeatable.
#include "app/report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/input/input_script.h"
#include "engine/prefs/prefs_store.h"
#include "game/missions/gui.h"
#include "game/missions/hit_points.h"
#include "game/missions/timer.h"
#include "support/engine_fixture.h"

namespace {

// Drifts with the "Horizontal" axis and a random wobble, so that input and
// seed both show in the report.
class Drifter : public engine::Component {
 protected:
  // With the axis at 1 and a step of 0.02 s the object moves 0.2 units a frame. The wobble adds at
  // most 0.01 either way, small but still visible in a report that prints four decimals.
  void update() override {
    const float wobble = engine().random().range(-1.0f, 1.0f);
    transform().translate({input().axis("Horizontal") * time().deltaTime * 10.0f, wobble * 0.01f, 0.0f});
    transform().rotate({0.0f, input().axis("Horizontal") * 5.0f, 0.0f});
  }
};

// Four objects, two of which must stay out of the report: one is inactive, and its child is out
// because the parent is.
void buildScene(engine::Scene& s) {
  s.createObject("Ship").addComponent<Drifter>();
  engine::GameObject& hidden = s.createObject("Hidden");
  hidden.setActive(false);
  s.createObject("child of hidden", &hidden);
  // Packs the hard cases into one name: quotes, a backslash, newline, tab, a control byte, valid
  // two-byte UTF-8 and a lone 0xff, which is never valid UTF-8. The space after \x01 ends the hex
  // escape; without it the letters "ca" would be read as more hex digits.
  engine::GameObject& odd = s.createObject("say \"hi\"\\\n\t\x01 caf\xc3\xa9 \xff");
  odd.setTag("Enemy");
  // -0.00001 rounds to zero at four decimals and must print as 0.0000, without a minus sign. 1e9
  // must not switch to exponent form.
  odd.transform().setPosition({-0.00001f, 2.5f, 1e9f});
}

// Plays one fixed session and returns its report. Only the seed and the script vary, so two
// reports can differ through nothing else.
std::string playAndReport(std::uint64_t seed, const std::string& script) {
  engine::EngineConfig config;
  config.seed = seed;
  engine::Engine eng(config);
  auto& prefs = eng.adoptSubsystem(engine::PrefsStore::open(":memory:"));
  prefs.setInt("cash", 1500);
  prefs.setString("level", "Scene2 \"d\"");
  std::vector<std::string> errors;
  auto input = engine::ScriptInput::parse(script, "t.input", errors);
  eng.setInputSource(input.get());
  eng.catalogue().add("Sky", buildScene);
  eng.loadSceneNow("Sky");
  // Forty steps of 0.02 s make 0.8 s, enough to pass the last scripted event at 0.4 s.
  for (int i = 0; i < 40; ++i) eng.step(0.02f);
  std::string json = app::reportJson(eng);
  // The input object is declared after the engine and so is destroyed first; detaching it keeps
  // the engine from holding a dangling pointer.
  eng.setInputSource(nullptr);
  return json;
}

TEST(Report, ListsActiveObjectsInCreationOrderWithEscapedNamesAndPrefs) {
  const std::string json = playAndReport(1, "");
  EXPECT_EQ(json.find("Hidden"), std::string::npos);
  EXPECT_EQ(json.find("child of hidden"), std::string::npos);
  EXPECT_LT(json.find("\"Ship\""), json.find("\"Enemy\""));
  // Control bytes are escaped and a byte that is not UTF-8 becomes U+FFFD.
  EXPECT_NE(json.find(R"("name": "say \"hi\"\\\n\t\u0001 café �")"), std::string::npos) << json;
  const auto parsed = nlohmann::json::parse(json);
  // The odd name is created fourth but is at index 1, because the two hidden objects are skipped.
  EXPECT_EQ(parsed["objects"][1]["name"], "say \"hi\"\\\n\t\x01 caf\xc3\xa9 \xef\xbf\xbd");
  EXPECT_EQ(parsed["prefs"][1]["value"], "Scene2 \"d\"");
  EXPECT_NE(json.find("\"position\": [0.0000, 2.5000, 1000000000.0000]"), std::string::npos) << json;
  EXPECT_NE(json.find(R"({"key": "cash", "type": "int", "value": "1500"},)"), std::string::npos) << json;
  EXPECT_NE(json.find(R"({"key": "level", "type": "string", "value": "Scene2 \"d\""})"), std::string::npos) << json;
  EXPECT_NE(json.find("\"frames\": 40,"), std::string::npos);
  EXPECT_NE(json.find("\"scene\": \"Sky\""), std::string::npos);
}

TEST(Report, RepeatsByteForByteAndFollowsSeedAndInput) {
  const std::string script = "0 key down d\n0.3 key up d\n0.4 axis Horizontal -0.5\n";
  // The same seed and script must give identical text. The two checks after it change one of them
  // at a time, so each is shown to matter by itself.
  const std::string base = playAndReport(3, script);
  EXPECT_EQ(base, playAndReport(3, script));
  EXPECT_NE(base, playAndReport(4, script));
  EXPECT_NE(base, playAndReport(3, "0 key down a\n"));
}

TEST(Report, AMissionSceneReportsHowTheMissionStands) {
  engine::Engine eng;
  eng.adoptSubsystem(engine::PrefsStore::open(":memory:"));
  // With no mission controller the key is left out altogether.
  EXPECT_EQ(nlohmann::json::parse(app::reportJson(eng)).count("mission"), 0u) << "no controller, no mission";

  engine::GameObject* player = nullptr;
  // The callback stores the player's address in the outer variable, so the test can destroy that
  // object later.
  eng.catalogue().add("Scene2d", [&](engine::Scene& s) {
    player = &s.createObject("jet");
    player->setTag("Player");
    player->addComponent<game::HitPoints>().hitPoints = 350;
    for (const char* tag : {"EnemyJet", "EnemyJet", "EnemyBase"}) s.createObject(tag).setTag(tag);
    auto& controller = s.createObject("Controller");
    // Fifty steps of 0.02 s take one second off these 90, hence the 89.0 below; the tolerance of
    // 0.05 allows for a frame or two of difference.
    controller.addComponent<game::Timer>().gameTime = 90.0f;
    controller.addComponent<game::gui1>();
  });
  eng.loadSceneNow("Scene2d");
  for (int i = 0; i < 50; ++i) eng.step(0.02f);
  auto mission = nlohmann::json::parse(app::reportJson(eng))["mission"];
  // Fixes the set of fields: a new one fails here until the expectations below cover it as well.
  EXPECT_EQ(mission.size(), 8u);
  EXPECT_EQ(mission["controller"], "gui1");
  EXPECT_EQ(mission["p"], false);
  EXPECT_EQ(mission["MFail"], false);
  EXPECT_EQ(mission["MComp"], false);
  EXPECT_NEAR(mission["remainingTime"].get<double>(), 89.0, 0.05);
  EXPECT_EQ(mission["enemyJets"], 2);
  EXPECT_EQ(mission["enemyBases"], 1);
  EXPECT_EQ(mission["playerHitPoints"], 350);

  eng.scene().destroy(*player);
  // Gives the engine a frame to act on the loss before the next report. The hit points then read
  // null, not a number.
  eng.step(0.02f);
  mission = nlohmann::json::parse(app::reportJson(eng))["mission"];
  EXPECT_TRUE(mission["playerHitPoints"].is_null());
  game::gui1::MFail = false;  // the player's loss fails the mission; leave the flags as found
}

}  // namespace
