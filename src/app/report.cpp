#include "app/report.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "game/missions/game_manager.h"
#include "game/missions/game_ui.h"
#include "game/missions/gui.h"
#include "game/missions/hit_points.h"
#include "game/missions/timer.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

Json vec3(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

// How the scene's mission stands, when it holds a mission controller.
template <class Controller>
Json controllerState(const engine::Scene& scene, const char* name, const Controller& controller) {
  const auto* timer = controller.gameObject().template getComponent<game::Timer>();
  const engine::GameObject* player = scene.findWithTag("Player");
  const auto* hitPoints = player ? player->getComponent<game::HitPoints>() : nullptr;
  return {{"controller", name},
          {"p", Controller::p},
          {"MFail", Controller::MFail},
          {"MComp", Controller::MComp},
          {"remainingTime", timer ? Json(timer->RemainingTime) : Json()},
          {"enemyJets", scene.findAllWithTag("EnemyJet").size()},
          {"enemyBases", scene.findAllWithTag("EnemyBase").size()},
          {"playerHitPoints", hitPoints ? Json(hitPoints->hitPoints) : Json()}};
}

Json missionState(const engine::Scene& scene) {
  if (const auto* first = scene.findComponent<game::gui>()) return controllerState(scene, "gui", *first);
  if (const auto* second = scene.findComponent<game::gui1>()) return controllerState(scene, "gui1", *second);
  return {};
}

// How a kit-flown game stands, when the scene keeps a score.
Json arcadeState(const engine::Scene& scene) {
  const auto* manager = scene.findComponent<game::GameManager>();
  if (!manager) return {};
  const auto* ui = scene.findComponent<game::GameUI>();
  return {{"score", manager->Score}, {"killed", manager->Killed}, {"mode", ui ? Json(ui->Mode) : Json()}};
}

Json document(engine::Engine& engine) {
  const engine::Scene& scene = engine.scene();
  Json objects = Json::array();
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy()) continue;
    const engine::Transform& t = object->transform();
    objects.push_back({{"name", object->name()},
                       {"tag", object->tag()},
                       {"position", vec3(t.position())},
                       {"rotation", vec3(t.eulerAngles())}});
  }
  Json prefs = Json::array();
  if (const auto* store = engine.subsystem<engine::PrefsStore>())
    for (const auto& entry : store->all())
      prefs.push_back({{"key", entry.key}, {"type", engine::prefTypeName(entry.type)}, {"value", entry.value}});
  Json doc = {{"scene", scene.name()},
              {"frames", engine.time().frameCount},
              {"time", engine.time().time},
              {"objects", std::move(objects)},
              {"prefs", std::move(prefs)}};
  if (Json mission = missionState(scene); !mission.is_null()) doc["mission"] = std::move(mission);
  if (Json arcade = arcadeState(scene); !arcade.is_null()) doc["arcade"] = std::move(arcade);
  return doc;
}

// Fixed four decimals, so that float noise below them never changes a report;
// -0 prints as 0, and what JSON cannot hold as null.
std::string number(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  if (std::string(buf) == "-0.0000") return "0.0000";
  return buf;
}

// One value on one line: `{"key": value, ...}` and `[a, b, c]`. Strings are
// nlohmann's (bytes that are not UTF-8 become U+FFFD, so the report stays JSON).
std::string oneLine(const Json& v) {
  std::string out;
  if (v.is_object()) {
    for (const auto& [key, item] : v.items())
      out.append(out.empty() ? "{" : ", ").append(oneLine(key)).append(": ").append(oneLine(item));
    return out.empty() ? "{}" : out + "}";
  }
  if (v.is_array()) {
    for (const auto& item : v) out.append(out.empty() ? "[" : ", ").append(oneLine(item));
    return out.empty() ? "[]" : out + "]";
  }
  if (v.is_number_float()) return number(v.get<double>());
  return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The report's layout: one field a line, and one line per item of a list, so
// that two reports compare well line by line.
std::string layout(const Json& doc) {
  std::string out = "{\n";
  bool firstField = true;
  for (const auto& [key, value] : doc.items()) {
    out.append(firstField ? "  " : ",\n  ").append(oneLine(key)).append(": ");
    firstField = false;
    if (!value.is_array() || value.empty()) {
      out += oneLine(value);
      continue;
    }
    bool firstItem = true;
    for (const auto& item : value) {
      out.append(firstItem ? "[\n    " : ",\n    ").append(oneLine(item));
      firstItem = false;
    }
    out += "\n  ]";
  }
  return out + "\n}\n";
}

}  // namespace

std::string reportJson(engine::Engine& engine) { return layout(document(engine)); }

bool writeReport(engine::Engine& engine, const std::string& path) {
  const std::string json = reportJson(engine);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << json;
  out.close();
  if (!out) {
    engine::log::error("Cannot write the report to '", path, "'");
    return false;
  }
  return true;
}

}  // namespace app
