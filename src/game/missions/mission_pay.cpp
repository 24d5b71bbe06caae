/*
 * Polls the stored cash in lateUpdate, after the frame's updates, and rewrites the label only when
 * the sum has changed.
 */
#include "game/missions/mission_pay.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"
#include "game/shell/pref_keys.h"

namespace game {

long long MissionPayLabel::storedCash() const {
  const auto* prefs = engine().subsystem<engine::PrefsStore>();
  return prefs ? prefs->getInt(keys::kCash, 0) : 0;
}

void MissionPayLabel::start() { atStart_ = storedCash(); }

void MissionPayLabel::lateUpdate() {
  engine::Text* text = label.get();
  if (!text || !text->gameObject().activeInHierarchy()) return;
  const long long paid = storedCash() - atStart_;
  // shown_ starts at -1, so a first sum of 0 passes this test and blanks the text.
  if (paid == shown_) return;
  text->text = paid > 0 ? "Cash earned: $" + std::to_string(paid) : "";
  shown_ = paid;
}

}  // namespace game
