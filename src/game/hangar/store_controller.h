// The hangar "store": one aircraft of the catalogue at a time, paged with next
// and previous (the shown one flies off, the next slides in), bought with the
// stored "cash" or flown with Play. StoreController also writes the
// description; StoreController1 is the same hangar without one.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Text;
}

namespace game {

class StoreControls : public engine::Component {
 public:
  static constexpr float kFlyOffSpeed = 75.0f;  // units a second along the aircraft's forward axis
  static constexpr float kSlideInFrom = -300.0f;

  std::vector<engine::Ref<engine::GameObject>> helis;  // one per catalogue entry; only the shown one active
  int i = 0;
  bool chk = false;  // a page turn is under way
  engine::Ref<engine::Text> dollartext;  // its parent is the cash panel
  engine::Ref<engine::GameObject> play;
  engine::Ref<engine::GameObject> buy;
  bool boost = false;    // the shown aircraft is flying off
  bool boostin = false;  // the new one is sliding in
  engine::AudioClipPtr ButtonClick;
  engine::Ref<engine::Text> JetName;  // its parent is the name panel
  engine::Ref<engine::Text> jetPrice;
  engine::Ref<engine::GameObject> PurchaseBundle;
  engine::Ref<engine::GameObject> NextButton;
  engine::Ref<engine::GameObject> PreviousButton;

  void next();
  void previous();
  void Buy();
  void ClosePurchaseBundle();
  void Play(const std::string& nam);
  void helicheker();

 protected:
  void start() override;
  void update() override;
  virtual void showDescription(const char* /*text*/) {}

 private:
  void turnPage(int step);
  void show(int index);
  void transaction(int amount);
  void ShowPurchaseBundle();
  void setPanels(bool on);
};

class StoreController : public StoreControls {
 public:
  engine::Ref<engine::Text> JetDes;

 protected:
  void showDescription(const char* text) override;
};

class StoreController1 : public StoreControls {};

}  // namespace game
