/*
 * Keeps the score and kill count and passes deaths on to them. The listeners look up the
 * GameManager at the moment of death, and it looks up the GameUI the same way, so a scene without
 * one ignores the event.
 */
#include "game/missions/game_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "game/missions/game_ui.h"

namespace game {

void GameManager::start() {
  Score = 0;
  Killed = 0;
}

void GameManager::AddScore(int score) {
  Score = engine::saturatingAdd(Score, score);
  Killed = engine::saturatingAdd(Killed, 1);
}

void GameManager::GameOver() {
  if (auto* ui = scene().findComponent<GameUI>()) ui->Mode = GameUI::kGameOver;
}

void ScoreOnDead::OnDead(engine::GameObject* attacker) {
  // A death with no attacker adds neither points nor a kill.
  if (!attacker || !attacker->compareTag("Player")) return;
  if (auto* manager = scene().findComponent<GameManager>()) manager->AddScore(score);
}

void GameOverOnDead::OnDead(engine::GameObject*) {
  if (auto* manager = scene().findComponent<GameManager>()) manager->GameOver();
}

}  // namespace game
