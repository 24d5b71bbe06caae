/*
 * Holds the aircraft as a constant table and hands out pointers into it, which stay valid for the
 * whole run and must not be freed.
 */
#include "game/hangar/catalogue.h"

#include "game/shell/pref_keys.h"

namespace game {

namespace {

// The position in the table is the aircraft's identity: heliselector reads a stored index in this
// order, so moving a row makes an existing save name another jet. The price stands twice, as text
// and as a number (F16: "$5500" and 5500), and both must be changed together. A row beyond
// kAircraftCount fails to compile, while a missing one leaves null strings and price 0.
constexpr CatalogueEntry kCatalogue[keys::kAircraftCount] = {
    {"\tTYPHOON", "", 0, "The Eurofighter Typhoon \nis a twin-engine, canard-delta \n wing, multirole fighter."},
    {"F16", "PRICE : $5500", 5500,
     "The General Dynamics \nF-16 Fighting Falcon is a \nsingle-engine multirole\n fighter aircraft."},
    {"RAFALE", "PRICE : $9000", 9000,
     "The Dassault Rafale\n is a French twin-engine\n, canard delta wing, \nmultirole fighter aircraft"},
    {"MIRAGE", "PRICE : $12500", 12500,
     "The Dassault Mirage 2000\n is a French multirole,\n single-engine fourth-generation \njet fighter"},
    {"F15", "PRICE : $16000", 16000,
     "The McDonnell Douglas \nF-15 Eagle is an American \ntwin-engine, all-weather \ntactical fighter aircraft"},
    {"F35", "PRICE : $24000", 24000,
     "The Lockheed Martin \nF-35 Lightning II is a family \nof single-seat, single-engine \nfighter"},
    {"F22", "PRICE : $42000", 42000,
     "The Lockheed Martin F-22 \nRaptor is a fifth-generation \nsingle-seat, twin-engine, \nall-weather stealth "
     "tactical aircraft"},
    {"MIG21", "PRICE : $65000", 65000, "The Mikoyan-Gurevich MiG-21\n is a supersonic jet fighter \naircraft "},
    {"MIG25", "PRICE : $88000", 88000,
     "The Mikoyan-Gurevich MiG-25\n is a supersonic interceptor and \nreconnaissance aircraft "},
    {"MIG29", "PRICE : $105000", 105000,
     "The Mikoyan MiG-29 \nis a twin-engine jet fighter \naircraft designed in the \nSoviet Union "},
    {"SU35", "PRICE : $125000", 125000,
     " SU-35 is a single-seat\n, twin-engine, supermaneuverable\n multirole fighters"},
};

}  // namespace

// Both bounds are tested before the address is taken, so a caller may pass any index but must
// check for null.
const CatalogueEntry* catalogueEntry(int index) {
  return index >= 0 && index < keys::kAircraftCount ? &kCatalogue[index] : nullptr;
}

}  // namespace game
