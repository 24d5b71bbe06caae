/*
 * Looks up styles by name and builds the default skin. A GuiStyleRef resolves to its own style
 * first, then to a named one through GuiSkin::find, and otherwise to the caller's fallback, so
 * drawing code gets a style in each case. makeDefault hands out a fresh skin that may be edited,
 * while builtin shares one constant instance.
 */
#include "engine/gui/gui_skin.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>

#include "engine/core/log.h"
#include "engine/ui/sprites.h"

namespace engine {
namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for bytes above 127.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

GuiStyleState state(const TexturePtr& bg, glm::vec4 bgColor, glm::vec4 text) { return {bg, bgColor, text}; }

}  // namespace

// Custom styles come first and match exactly, so one named "box" hides the built-in. Built-in
// names ignore case: "TextField" finds textField. A pointer to a custom style lasts only until
// customStyles reallocates, for example when addStyle appends.
const GuiStyle* GuiSkin::find(const std::string& name) const {
  for (const GuiStyle& s : customStyles)
    if (s.name == name) return &s;
  const std::string n = lower(name);
  const std::pair<const char*, const GuiStyle*> builtins[] = {
      {"box", &box}, {"button", &button}, {"label", &label}, {"toggle", &toggle}, {"window", &window},
      {"textfield", &textField}, {"horizontalslider", &horizontalSlider},
      {"horizontalsliderthumb", &horizontalSliderThumb}, {"verticalslider", &verticalSlider},
      {"verticalsliderthumb", &verticalSliderThumb}};
  for (const auto& [key, style] : builtins)
    if (n == key) return style;
  return nullptr;
}

// A style of the same name is overwritten in place, so existing pointers to it see the new look.
// Appending may move the vector's storage, so finish editing through the returned reference before
// adding another style.
GuiStyle& GuiSkin::addStyle(GuiStyle style) {
  for (GuiStyle& s : customStyles)
    if (s.name == style.name) return s = std::move(style);
  customStyles.push_back(std::move(style));
  return customStyles.back();
}

// The result refers to the referenced style, the skin or the fallback and is not a copy, so it
// must not be kept longer than its source.
const GuiStyle& GuiStyleRef::resolve(const GuiSkin& skin, const GuiStyle& fallback) const {
  if (style_) return *style_;
  if (name_.empty()) return fallback;
  if (const GuiStyle* s = skin.find(name_)) return *s;
  // The set is shared by all skins and threads, hence the lock. insert reports true only for a new
  // name, so a missing style looked up every frame is logged once.
  static std::mutex mutex;
  static std::set<std::string> warned;
  std::lock_guard lock(mutex);
  if (warned.insert(name_).second)
    log::warn("GUI style '", name_, "' is not in the skin; drawing with '", fallback.name, "'");
  return fallback;
}

std::shared_ptr<GuiSkin> GuiSkin::makeDefault() {
  auto skin = std::make_shared<GuiSkin>();
  // The corner radius of 8 equals the slice border below, so nine-slicing keeps the round corners
  // intact and stretches only the 16 pixels between them.
  const TexturePtr panel = sprites::roundedRect(32, 32, 8.0f);
  const TexturePtr frame = sprites::roundedRect(32, 32, 8.0f, 2.0f);
  const RectOffset slice{8, 8, 8, 8};
  const glm::vec4 white(1.0f), dim(0.78f, 0.82f, 0.88f, 1.0f);
  const glm::vec4 accent(0.16f, 0.55f, 0.86f, 1.0f);

  GuiStyle& box = skin->box;
  box.name = "box";
  box.normal = state(panel, {0.07f, 0.09f, 0.13f, 0.78f}, white);
  box.border = slice;
  box.padding = {8, 8, 6, 6};
  box.margin = {4, 4, 4, 4};
  box.alignment = TextAlign::UpperCenter;
  box.wordWrap = true;

  GuiStyle& button = skin->button;
  button.name = "button";
  button.normal = state(panel, {0.17f, 0.23f, 0.32f, 0.95f}, white);
  button.hover = state(panel, {0.23f, 0.31f, 0.43f, 0.97f}, white);
  button.active = state(panel, accent, white);
  // These are copies made after active is set; changing active later does not change the look of a
  // button that is on.
  button.onNormal = button.active;
  button.onHover = button.active;
  button.onActive = button.active;
  button.border = slice;
  button.padding = {10, 10, 6, 6};
  button.margin = {4, 4, 4, 4};
  button.alignment = TextAlign::MiddleCenter;
  button.stretchWidth = true;

  GuiStyle& label = skin->label;
  label.name = "label";
  label.normal = state(nullptr, glm::vec4(0.0f), white);
  label.padding = {2, 2, 3, 3};
  label.margin = {4, 4, 4, 4};
  label.wordWrap = true;
  label.stretchWidth = true;

  // The toggle's background is its check box; the text sits right of it.
  GuiStyle& toggle = skin->toggle;
  toggle.name = "toggle";
  toggle.normal = state(frame, dim, white);
  toggle.hover = state(frame, white, white);
  toggle.active = state(panel, accent, white);
  toggle.onNormal = state(panel, accent, white);
  toggle.onHover = state(panel, {0.25f, 0.65f, 0.95f, 1.0f}, white);
  toggle.onActive = state(panel, accent, white);
  toggle.border = slice;
  // The left inset of 24 keeps the text clear of the check box drawn at the left.
  toggle.padding = {24, 2, 3, 3};
  toggle.margin = {4, 4, 4, 4};
  toggle.alignment = TextAlign::MiddleLeft;

  GuiStyle& window = skin->window;
  window.name = "window";
  window.normal = state(panel, {0.06f, 0.08f, 0.11f, 0.86f}, dim);
  window.onNormal = state(panel, {0.07f, 0.09f, 0.13f, 0.92f}, white);
  window.border = slice;
  window.padding = {8, 8, 26, 8};
  window.alignment = TextAlign::UpperCenter;
  window.bold = true;

  GuiStyle& field = skin->textField;
  field.name = "textfield";
  field.normal = state(panel, {0.03f, 0.04f, 0.06f, 0.9f}, white);
  field.hover = state(panel, {0.05f, 0.07f, 0.1f, 0.95f}, white);
  field.onNormal = state(panel, {0.02f, 0.03f, 0.05f, 1.0f}, white);
  field.border = slice;
  field.padding = {6, 6, 4, 4};
  field.margin = {4, 4, 4, 4};
  field.alignment = TextAlign::MiddleLeft;
  field.stretchWidth = true;

  GuiStyle& hs = skin->horizontalSlider;
  hs.name = "horizontalslider";
  hs.normal = state(panel, {0.03f, 0.04f, 0.06f, 0.85f}, white);
  hs.border = slice;
  hs.margin = {4, 4, 6, 6};
  // Thickness is fixed while the width stretches, so in a layout group the track takes spare room
  // only along its length.
  hs.fixedHeight = 14.0f;
  hs.stretchWidth = true;
  GuiStyle& ht = skin->horizontalSliderThumb;
  ht.name = "horizontalsliderthumb";
  ht.normal = state(panel, {0.8f, 0.85f, 0.92f, 1.0f}, white);
  ht.hover = state(panel, white, white);
  ht.active = state(panel, accent, white);
  ht.border = slice;
  ht.fixedWidth = 14.0f;

  GuiStyle& vs = skin->verticalSlider;
  // Copies the finished horizontal style, so hs must be complete by here. The lines below then
  // swap the axes; a fixed height of 0 means the height is no longer fixed.
  vs = hs;
  vs.name = "verticalslider";
  vs.fixedHeight = 0.0f;
  vs.fixedWidth = 14.0f;
  vs.stretchWidth = false;
  vs.stretchHeight = true;
  GuiStyle& vt = skin->verticalSliderThumb;
  // The same swap for the thumb: 14 wide becomes 14 high, and the other size is left open.
  vt = ht;
  vt.name = "verticalsliderthumb";
  vt.fixedWidth = 0.0f;
  vt.fixedHeight = 14.0f;
  return skin;
}

// Made on the first call, which C++ guarantees happens once even with several threads. The static
// pointer keeps the skin alive, so the reference may be held while the program runs.
const GuiSkin& GuiSkin::builtin() {
  static const std::shared_ptr<GuiSkin> skin = makeDefault();
  return *skin;
}

}  // namespace engine
