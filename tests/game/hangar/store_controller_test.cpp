// The hangar: paging with its fly-off and slide-in, the chosen aircraft kept
// in "helinum", purchases paid from "cash" (refused with the panel when it
// does not cover the price, never wrapping), index 0 always owned.
#include "game/hangar/store_controller.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"
#include "game/hangar/catalogue.h"
#include "game/shell/pref_keys.h"
#include "support/engine_fixture.h"
#include "support/frame_input.h"
#include "support/warn_capture.h"

namespace {

using engine::GameObject;

// Every test here runs once for each controller type, so both must keep the same rules. The base
// depends on the template parameter, which is why the tests reach its members through this->.
template <class Controller>
class HangarTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    prefs = &eng().adoptSubsystem(engine::PrefsStore::open(":memory:"));
    eng().setInputSource(&keys);
    // Empty scenes under the names that Escape and Play lead to, so that those loads have
    // somewhere to go.
    for (const char* name : {"menu2", "Missions"}) eng().catalogue().add(name, [](engine::Scene&) {});
  }
  void TearDown() override { eng().setInputSource(nullptr); }

  void openHangar() {
    // The scene is registered once, but its builder runs on every load. Opening the hangar again
    // makes a new controller and points `store` at it, so nothing taken from the old one may be
    // used afterwards.
    if (eng().catalogue().indexOf("store") < 0)
      eng().catalogue().add("store", [this](engine::Scene& s) {
        store = &s.createObject("hangar").addComponent<Controller>();
        for (int k = 0; k < game::keys::kAircraftCount; ++k) {
          GameObject& jet = s.createObject("jet" + std::to_string(k));
          jet.setActive(false);
          store->helis.emplace_back(jet);
        }
        const auto label = [&](const char* name) {
          // Each label gets a panel of its own as parent, because the controller hides the label's
          // parent and not just the text.
          GameObject& panel = s.createObject(std::string(name) + " panel");
          return engine::Ref<engine::Text>(s.createObject(name, &panel).addComponent<engine::Text>());
        };
        store->dollartext = label("cash");
        store->JetName = label("name");
        store->jetPrice = label("price");
        // Compiled only for a controller that has this field; the test that reads the description
        // makes the same check.
        if constexpr (requires { store->JetDes; }) store->JetDes = label("description");
        store->play = s.createObject("Play");
        store->buy = s.createObject("Buy");
        store->NextButton = s.createObject("Next");
        store->PreviousButton = s.createObject("Previous");
        GameObject& bundle = s.createObject("PurchaseBundle");
        bundle.setActive(false);
        store->PurchaseBundle = bundle;
      });
    eng().loadSceneNow("store");
    step();
  }
  // Returns the index only if exactly one jet is active. None or several give -2, which matches no
  // index, so a turn that leaves two jets showing fails the comparison.
  int shownJet() const {
    int shown = -1, count = 0;
    for (int k = 0; k < game::keys::kAircraftCount; ++k)
      if (store->helis[static_cast<std::size_t>(k)]->activeSelf()) shown = k, ++count;
    return count == 1 ? shown : -2;
  }
  // A page turn and the refresh that follows it.
  void turn(bool forward) {
    forward ? store->next() : store->previous();
    // Just past the 2.25 s at which the labels change, so jet, labels and buttons agree when it
    // returns.
    run(2.3);
  }
  bool shows(const engine::Ref<GameObject>& o) const { return o->activeSelf(); }
  // The default of -1 tells an absent value from a stored 0.
  int cash() const { return prefs->getInt(game::keys::kCash, -1); }
  void pressEscape() {
    testing_support::pressKey(keys, engine::Key::Escape, [this] { step(); });
  }

  engine::PrefsStore* prefs = nullptr;
  Controller* store = nullptr;
  testing_support::FrameInput keys;
};

using Controllers = ::testing::Types<game::StoreController, game::StoreController1>;
TYPED_TEST_SUITE(HangarTest, Controllers);

TYPED_TEST(HangarTest, AFreshHangarShowsTheOwnedFirstJet) {
  this->openHangar();
  EXPECT_EQ(this->shownJet(), 0);
  EXPECT_EQ(this->store->dollartext->text, "$0");
  EXPECT_EQ(this->store->JetName->text, "\tTYPHOON");
  EXPECT_EQ(this->store->jetPrice->text, "");
  EXPECT_TRUE(this->shows(this->store->play));
  EXPECT_FALSE(this->shows(this->store->buy));
  this->store->Buy();  // nothing to buy
  // Still absent: the hangar shows missing cash as $0 without writing a 0 to the store.
  EXPECT_EQ(this->cash(), -1);
  EXPECT_FALSE(this->shows(this->store->PurchaseBundle));
}

// Going back from jet 0 wraps to 10. At 1.75 s the new jet is shown and stored while the labels
// are still the old ones; at 2.35 s they have followed. Had the press at 1 s counted, the choice
// would have gone on from 10.
TYPED_TEST(HangarTest, PagingWrapsBothWaysStoresEveryChoiceAndIgnoresPressesMidTurn) {
  this->openHangar();
  this->store->previous();
  this->run(1.0);
  this->store->next();  // ignored: the first turn is under way
  this->run(0.75);
  EXPECT_EQ(this->shownJet(), 10);
  EXPECT_EQ(this->prefs->getInt(game::keys::kChosenAircraft, -1), 10);
  EXPECT_EQ(this->store->JetName->text, "\tTYPHOON");  // labels follow at 2.25 s
  this->run(0.6);
  EXPECT_EQ(this->store->JetName->text, "SU35");
  EXPECT_TRUE(this->shows(this->store->buy));
  EXPECT_FALSE(this->shows(this->store->play));
  this->turn(true);
  EXPECT_EQ(this->shownJet(), 0);
  this->turn(true);
  EXPECT_EQ(this->shownJet(), 1);
  EXPECT_EQ(this->store->jetPrice->text, "PRICE : $5500");
  if constexpr (requires { this->store->JetDes; }) {
    EXPECT_EQ(this->store->JetDes->text, game::catalogueEntry(1)->description);
  }

  // Reopening shows the stored, unowned aircraft with its Buy button.
  this->openHangar();
  EXPECT_EQ(this->shownJet(), 1);
  EXPECT_TRUE(this->shows(this->store->buy));
}

TYPED_TEST(HangarTest, TheShownJetFliesOffAndTheNextSlidesInFromBehind) {
  this->openHangar();
  this->store->next();
  this->run(1.0);
  EXPECT_NEAR(this->store->helis[0]->transform().localPosition().z, 75.0f, 2.0f);
  // At 1.72 s the next jet has only just appeared, still more than 250 behind the pad. This
  // position is the starting point that the easing is measured against a second later.
  this->run(0.72);
  const float z = this->store->helis[1]->transform().localPosition().z;
  EXPECT_LT(z, -250.0f);
  this->run(1.0);
  const float eased = this->store->helis[1]->transform().localPosition().z;
  EXPECT_GT(eased, z);
  EXPECT_LE(eased, 0.0f);
  this->run(2.0);  // and it comes to rest on the pad, not short of it
  // Compared exactly, not nearly: an easing that only creeps toward zero would fail, so the slide
  // has to end on the pad itself.
  EXPECT_EQ(this->store->helis[1]->transform().localPosition(), glm::vec3(0.0f));
}

TYPED_TEST(HangarTest, BuyingPaysTheExactPriceAddsBoostsAndShowsPlay) {
  // Choice and cash are stored before the hangar opens, so the controller starts with them. The
  // cash equals the price of jet 1, which must be enough: 5500 - 5500 leaves 0.
  this->prefs->setInt(game::keys::kChosenAircraft, 1);
  this->prefs->setInt(game::keys::kCash, 5500);
  this->openHangar();
  this->store->Buy();
  EXPECT_EQ(this->cash(), 0);
  EXPECT_EQ(this->prefs->getInt("f16", 0), 1);
  EXPECT_EQ(this->prefs->getInt(game::keys::kBoosts, -1), 4);  // absent before: 0 + 4
  EXPECT_EQ(this->store->dollartext->text, "$0");
  EXPECT_TRUE(this->shows(this->store->play));
  EXPECT_FALSE(this->shows(this->store->buy));
}

TYPED_TEST(HangarTest, APurchaseTheCashDoesNotCoverOpensThePanelAndEscapeClosesItFirst) {
  // One short of the price, a plain debt, and the lowest int. Taking 5500 from INT_MIN would
  // overflow, so the last one requires comparing before subtracting.
  for (const int stored : {5499, -100, INT_MIN}) {
    this->prefs->setInt(game::keys::kChosenAircraft, 1);
    this->prefs->setInt(game::keys::kCash, stored);
    this->openHangar();
    this->store->Buy();
    EXPECT_EQ(this->cash(), stored);
    EXPECT_EQ(this->prefs->getInt("f16", 0), 0);
    EXPECT_TRUE(this->shows(this->store->PurchaseBundle)) << stored;
    EXPECT_FALSE(this->shows(this->store->NextButton));
    EXPECT_FALSE(this->store->dollartext->gameObject().parent()->activeSelf());
  }
  // The panel from the last pass is still open. The first press must only close it and bring back
  // the paging and Buy buttons; the second, with no panel open, leaves for the menu.
  this->pressEscape();
  EXPECT_EQ(this->scene().name(), "store");
  EXPECT_FALSE(this->shows(this->store->PurchaseBundle));
  EXPECT_TRUE(this->shows(this->store->NextButton));
  EXPECT_TRUE(this->shows(this->store->buy));
  EXPECT_FALSE(this->shows(this->store->play));
  this->pressEscape();
  EXPECT_EQ(this->scene().name(), "menu2");
}

TYPED_TEST(HangarTest, CashAtTheIntegerLimitBuysWithoutWrapping) {
  this->prefs->setInt(game::keys::kChosenAircraft, 10);
  // The cash can only shrink, by jet 10's price of 125000. The boosts are already at the limit, so
  // the purchase must leave them at INT_MAX instead of wrapping to a negative number.
  this->prefs->setInt(game::keys::kCash, INT_MAX);
  this->prefs->setInt(game::keys::kBoosts, INT_MAX);
  this->openHangar();
  this->store->Buy();
  EXPECT_EQ(this->cash(), INT_MAX - 125000);
  EXPECT_EQ(this->prefs->getInt(game::keys::kBoosts, 0), INT_MAX);
}

TYPED_TEST(HangarTest, AStoredChoiceNamingNoAircraftShowsTheFirstAndKeepsTheStoredValue) {
  for (const int stored : {-1, 11, 99}) {
    this->prefs->setInt(game::keys::kChosenAircraft, stored);
    // Starts capturing before the hangar opens, as the warning is expected while the stored choice
    // is read.
    testing_support::WarnCapture warnings;
    this->openHangar();
    EXPECT_EQ(this->shownJet(), 0) << stored;
    EXPECT_EQ(warnings.lines().size(), 1u) << stored;
    EXPECT_EQ(this->prefs->getInt(game::keys::kChosenAircraft, 0), stored);
    // Paging goes on from the jet that is shown, 0 to 1, and not from the stored number.
    this->turn(true);
    EXPECT_EQ(this->shownJet(), 1) << stored;
  }
}

TYPED_TEST(HangarTest, PlayLoadsTheBoundScene) {
  this->openHangar();
  this->store->Play("Missions");
  this->step();
  EXPECT_EQ(this->scene().name(), "Missions");
}

TEST(CatalogueTest, ElevenAircraftPricedInOrderAndNothingOutside) {
  // Starts below zero so that a first aircraft priced at 0 would pass. Each price must be strictly
  // above the one before, so no two can be equal.
  int lastPrice = -1;
  for (int k = 0; k < game::keys::kAircraftCount; ++k) {
    const game::CatalogueEntry* e = game::catalogueEntry(k);
    ASSERT_NE(e, nullptr) << k;
    EXPECT_GT(e->price, lastPrice) << k;
    lastPrice = e->price;
    // The price label is written out by hand in the catalogue, so it is checked against the number
    // actually charged. Entry 0 is always owned and shows no price, so it is left out.
    if (k > 0) {
      EXPECT_EQ(std::string(e->priceLabel), "PRICE : $" + std::to_string(e->price)) << k;
    }
  }
  EXPECT_EQ(game::catalogueEntry(-1), nullptr);
  EXPECT_EQ(game::catalogueEntry(11), nullptr);
}

}  // namespace
