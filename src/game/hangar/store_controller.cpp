/*
 * Pages through the aircraft as a chain of timed steps: turnPage starts the fly-off, show swaps
 * the aircraft when it ends, and helicheker refreshes the labels a little later. Those steps set
 * boost and boostin, which tell update how to move the shown aircraft each frame. Cash, ownership
 * and the chosen index are kept in the preferences store, and helicheker works out the labels and
 * the Play and Buy buttons from them.
 */
#include "game/hangar/store_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input_state.h"
#include "engine/math/mathf.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"
#include "game/hangar/catalogue.h"
#include "game/shell/cash.h"
#include "game/shell/pref_keys.h"
#include "game/shell/ui_sound.h"

namespace game {

namespace {

constexpr float kFlyOffSeconds = 1.7f;
// Has to stay longer than the fly-off: helicheker reads i, which show changes at 1.7 s, so an
// earlier refresh would describe the aircraft that is leaving.
constexpr float kRefreshSeconds = 2.25f;
constexpr float kSlideInSeconds = 1.0f;
constexpr int kBoostsPerPurchase = 4;
constexpr float kRestsWithin = 0.01f;  // units from the pad's centre

void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->setActive(on);
}

// The object a label sits in (its panel); the label's own object without one.
engine::GameObject* panelOf(const engine::Ref<engine::Text>& label) {
  engine::Text* t = label.get();
  if (!t) return nullptr;
  return t->gameObject().parent() ? t->gameObject().parent() : &t->gameObject();
}

void setLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}

}  // namespace

void StoreControls::start() {
  engine().platform().keepScreenOn(true);
  const auto* prefs = engine().subsystem<engine::PrefsStore>();
  const int stored = prefs ? prefs->getInt(keys::kChosenAircraft, 0) : 0;
  i = stored;
  // The index needs both a catalogue entry and an object in helis. The fallback to 0 changes only
  // i; the stored number stays until show next writes it.
  if (!catalogueEntry(i) || i >= static_cast<int>(helis.size())) {
    engine::log::warn("hangar: stored helinum ", stored, " names no aircraft; showing the first");
    i = 0;
  }
  for (std::size_t k = 0; k < helis.size(); ++k) setActive(helis[k], static_cast<int>(k) == i);
  helicheker();
}

void StoreControls::helicheker() {
  const auto* prefs = engine().subsystem<engine::PrefsStore>();
  setLabel(dollartext, "$" + std::to_string(prefs ? prefs->getInt(keys::kCash, 0) : 0));
  const CatalogueEntry* entry = catalogueEntry(i);
  if (!entry) return;
  setLabel(JetName, entry->name);
  setLabel(jetPrice, entry->priceLabel);
  showDescription(entry->description);
  // Aircraft 0 counts as owned without a stored flag, which is also why Buy turns it away.
  const bool owned = i == 0 || (prefs && prefs->getInt(keys::ownershipKey(i), 0) == 1);
  setActive(play, owned);
  setActive(buy, !owned);
}

void StoreControls::next() { turnPage(+1); }
void StoreControls::previous() { turnPage(-1); }

void StoreControls::turnPage(int step) {
  // Presses are ignored until show clears chk, since i still names the departing aircraft and a
  // second turn would start from the wrong index.
  if (chk) return;
  playUiClip(*this, ButtonClick);
  boost = true;
  // With five aircraft last is 4, so next from 4 goes to 0 and previous from 0 goes to 4. The
  // destination is captured now, while i changes only in show.
  const int last = static_cast<int>(helis.size()) - 1;
  const bool wraps = step > 0 ? i >= last : i <= 0;
  const int to = wraps ? (step > 0 ? 0 : last) : i + step;
  const char* name = step > 0 ? (wraps ? "next3" : "next2") : (wraps ? "previous3" : "previous2");
  schedule(name, kFlyOffSeconds, [this, to] { show(to); });
  schedule("helicheker", kRefreshSeconds, [this] { helicheker(); });
  chk = true;
}

void StoreControls::show(int index) {
  // Both flags are cleared before the empty-list return, so paging unlocks even when there is
  // nothing to show.
  boost = false;
  chk = false;
  if (helis.empty()) return;
  if (index < 0 || index >= static_cast<int>(helis.size())) index = 0;
  // The old aircraft must be switched off before i is overwritten, as i is the only record of
  // which one is active.
  setActive(helis[static_cast<std::size_t>(i)], false);
  i = index;
  if (auto* prefs = engine().subsystem<engine::PrefsStore>()) prefs->setInt(keys::kChosenAircraft, i);
  if (engine::GameObject* jet = helis[static_cast<std::size_t>(i)].get()) {
    jet->setActive(true);
    jet->transform().setLocalPosition({0.0f, 0.0f, kSlideInFrom});
  }
  boostin = true;
  schedule("disboolin", kSlideInSeconds, [this] { boostin = false; });
}

void StoreControls::update() {
  if (input().keyDown(engine::Key::Escape)) {
    const engine::GameObject* panel = PurchaseBundle.get();
    if (panel && panel->activeSelf())
      ClosePurchaseBundle();
    else
      engine().loadScene("menu2");
  }
  engine::GameObject* jet = i >= 0 && i < static_cast<int>(helis.size()) ? helis[static_cast<std::size_t>(i)].get() : nullptr;
  if (!jet) return;
  const float dt = time().deltaTime;
  // Over the 1.7 s fly-off this covers about 127 units. The easing below is held off while boost
  // is set, or it would pull the aircraft back to the pad.
  if (boost) jet->transform().translate({0.0f, 0.0f, kFlyOffSpeed * dt});
  // The new aircraft eases in from behind. The ease never quite arrives (2% of
  // the way is left when the slide-in ends), so it goes on until the aircraft
  // rests on the pad instead of a few units short of it.
  const float z = jet->transform().localPosition().z;
  if (boostin || (!boost && z != 0.0f)) {
    // A frame of 1/60 s closes a fifteenth of the gap, so -300 becomes -280. Snapping to exactly 0
    // near the pad is what makes the z test above stop the easing.
    const float eased = engine::lerp(z, 0.0f, dt * 4.0f);
    jet->transform().setLocalPosition({0.0f, 0.0f, std::abs(eased) < kRestsWithin ? 0.0f : eased});
  }
}

void StoreControls::Buy() {
  const CatalogueEntry* entry = catalogueEntry(i);
  if (i == 0 || !entry) return;
  auto* prefs = engine().subsystem<engine::PrefsStore>();
  if (!prefs) return;
  if (prefs->getInt(keys::kCash, 0) < entry->price) {
    ShowPurchaseBundle();
    return;
  }
  // Ownership is stored before helicheker runs, because helicheker reads that flag to replace Buy
  // with Play. Cash equal to the price is enough.
  prefs->setInt(keys::ownershipKey(i), 1);
  transaction(entry->price);
  helicheker();
  addStoredInt(engine(), keys::kBoosts, kBoostsPerPurchase);
}

void StoreControls::transaction(int amount) {
  addCash(engine(), -amount);
  const auto* prefs = engine().subsystem<engine::PrefsStore>();
  setLabel(dollartext, "$" + std::to_string(prefs ? prefs->getInt(keys::kCash, 0) : 0));
}

// Play is switched along with the rest whoever owns the aircraft, and Buy is left out, so callers
// have to settle those two themselves.
void StoreControls::setPanels(bool on) {
  setActive(NextButton, on);
  setActive(PreviousButton, on);
  if (engine::Text* price = jetPrice.get()) price->gameObject().setActive(on);
  setActive(play, on);
  if (engine::GameObject* p = panelOf(JetName)) p->setActive(on);
  if (engine::GameObject* p = panelOf(dollartext)) p->setActive(on);
}

void StoreControls::ShowPurchaseBundle() {
  setPanels(false);
  setActive(buy, false);
  setActive(PurchaseBundle, true);
}

void StoreControls::ClosePurchaseBundle() {
  setPanels(true);
  // Has to follow setPanels(true), which turns Play on even for an aircraft not owned; this sets
  // Play and Buy by ownership again.
  helicheker();
  setActive(PurchaseBundle, false);
}

void StoreControls::Play(const std::string& nam) {
  playUiClip(*this, ButtonClick);
  engine().loadScene(nam);
}

void StoreController::showDescription(const char* text) { setLabel(JetDes, text); }

}  // namespace game
