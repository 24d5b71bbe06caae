// The hangar's eleven aircraft in catalogue order: what the labels say and
// what each costs. Index 0 is the jet every pilot starts with; the ownership
// keys are in game/shell/pref_keys.h.
#pragma once

namespace game {

struct CatalogueEntry {
  const char* name;
  const char* priceLabel;
  int price;
  const char* description;
};

// The entry at index; null outside 0..10.
const CatalogueEntry* catalogueEntry(int index);

}  // namespace game
