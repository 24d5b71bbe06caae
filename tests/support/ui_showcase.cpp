/*
 * Lays out a sheet of UI samples: canvas images, texts, controls and gauges, and on request
 * windows and boxes drawn through the immediate GUI. buildUiShowcase makes the camera and the
 * canvas, then lets each build function fill its own band of the canvas from the top down.
 * Positions are given from the top left corner and at turns them into anchored offsets. The GUI
 * components hold their own state and draw it anew in each onGUI call, sharing the skin, colour,
 * depth and matrix settings of the gui functions.
 */
#include "support/ui_showcase.h"

#include <memory>
#include <string>

#include "content/hud/hud_builders.h"
#include "engine/core/game_object.h"
#include "engine/gui/gui_calls.h"
#include "engine/gui/gui_skin.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"

namespace testing_support {
namespace {

using namespace engine;

// An element anchored at the canvas' top left, placed by its top left corner
// (canvas units, y down from the top, as a layout sketch reads).
GameObject& at(Scene& s, GameObject& parent, const std::string& name, float x, float y, float w, float h) {
  // Offsets count upwards, so y is negated: 30 down from the top becomes -30. The pivot in the
  // same corner makes the offset place the element's top left, not its centre.
  return content::addUiElement(s, name, parent, {.anchor = {0, 1}, .pivot = {0, 1}, .offset = {x, -y}, .size = {w, h}});
}

// A text filling its parent, named after it.
Text& text(Scene& s, GameObject& parent, const std::string& str, const content::TextLook& look) {
  return content::addStretchedText(s, parent.name() + " text", parent, str, look);
}

void captioned(Scene& s, GameObject& canvas, const std::string& caption, float x, float y, float size) {
  // The caption is 10 wider than the element on both sides and 4 below it: an element of size 100
  // at x = 30 gets a box from 20 to 140.
  GameObject& c = at(s, canvas, caption + " caption", x - 10, y + size + 4, size + 20, 20);
  text(s, c, caption, {.size = 14, .align = TextAlign::UpperCenter});
}

void buildImages(Scene& s, GameObject& canvas) {
  const float y = 30, size = 100;
  float x = 30;
  // Moves the shared x on by one element of 100 and a gap of 30. It must be called after the
  // caption, which still needs the old x.
  auto next = [&] { return x += 130; };
  content::addImage(at(s, canvas, "sprite", x, y, size, size), {1, 1, 1, 1}, sprites::roundedRect(64, 64, 16));
  captioned(s, canvas, "sprite", x, y, size);
  next();
  content::addImage(at(s, canvas, "plain", x, y, size, size), {0.2f, 0.4f, 1.0f, 1.0f});
  captioned(s, canvas, "plain colour", x, y, size);
  next();
  content::addImage(at(s, canvas, "tint", x, y, size, size), {1.0f, 0.55f, 0.1f, 1.0f}, sprites::circle(128));
  captioned(s, canvas, "tinted sprite", x, y, size);
  next();
  struct Fill {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    glm::vec4 color;
  };
  const Fill fills[] = {
      {"fill horizontal", FillMethod::Horizontal, fill_origin::Left, 0.6f, {0.2f, 0.9f, 0.3f, 1.0f}},
      {"fill vertical", FillMethod::Vertical, fill_origin::Bottom, 0.4f, {1.0f, 0.9f, 0.2f, 1.0f}},
      {"fill radial", FillMethod::Radial360, fill_origin::RadialTop, 0.7f, {0.2f, 0.9f, 1.0f, 1.0f}},
  };
  for (const Fill& f : fills) {
    GameObject& o = at(s, canvas, f.name, x, y, size, size);
    // The radial sample gets a circle to sweep round, while the straight fills use no sprite. The
    // call returns the image, so the amount can be set on it directly.
    content::addFilledImage(o, f.color, f.method, f.origin,
                            f.method == FillMethod::Radial360 ? sprites::circle(128) : nullptr)
        .fillAmount = f.amount;
    captioned(s, canvas, f.name, x, y, size);
    next();
  }
  // Bright red, so it would stand out at x = 810 if a disabled image were drawn after all. It has
  // no caption, and the place should look empty.
  content::addImage(at(s, canvas, "hidden", x, y, size, size), {1, 0, 0, 1}).setEnabled(false);
}

void buildTexts(Scene& s, GameObject& canvas) {
  struct Sample {
    const char* str;
    int size;
    glm::vec4 color;
    TextAlign align;
    bool bold;
  };
  const Sample samples[] = {
      {"Upper left, 14", 14, {1, 1, 1, 1}, TextAlign::UpperLeft, false},
      {"Middle centre, 24", 24, {1.0f, 0.9f, 0.3f, 1.0f}, TextAlign::MiddleCenter, false},
      {"Lower right, 40", 40, {1.0f, 0.35f, 0.3f, 1.0f}, TextAlign::LowerRight, true},
  };
  float y = 190;
  for (const Sample& t : samples) {
    // Panels of 70 at steps of 80 leave gaps of 10, at y = 190, 270 and 350. The last ends at 420,
    // above the controls that start at 430. The dark backing shows the box against which each text
    // is aligned.
    GameObject& panel = at(s, canvas, std::string("text ") + t.str, 30, y, 420, 70);
    content::addImage(panel, {0.0f, 0.0f, 0.0f, 0.45f});
    text(s, panel, t.str, {.size = t.size, .align = t.align, .colour = t.color, .bold = t.bold});
    y += 80;
  }
}

void buildControls(Scene& s, GameObject& canvas) {
  GameObject& button = at(s, canvas, "button", 30, 440, 180, 60);
  // The border of 16 equals the corner radius of the sprite, so the rounded corners stay whole and
  // only the straight parts stretch to 180 by 60. Change the two together.
  content::addSlicedImage(button, {0.15f, 0.45f, 0.85f, 1.0f}, sprites::roundedRect(64, 64, 16), 16);
  button.addComponent<Button>();
  text(s, button, "BUTTON", {.size = 24, .bold = true});

  GameObject& track = at(s, canvas, "slider", 240, 455, 260, 30);
  content::addSlicedImage(track, {0.1f, 0.1f, 0.1f, 0.8f}, sprites::roundedRect(32, 32, 8), 8);
  auto& slider = track.addComponent<Slider>();
  slider.value = 0.65f;
  GameObject& fill = content::addUiElement(s, "slider fill", track, {.size = {0, 0}});
  // Kept out of raycasts so that the fill doesn't take pointer hits meant for the track.
  content::addImage(fill, {0.3f, 0.9f, 0.4f, 1.0f}).raycastTarget = false;
  // The slider stretches the handle over the track's height: 24 wide, 12 taller than the track.
  GameObject& handle = content::addUiElement(s, "slider handle", track, {.size = {24, 12}});
  content::addImage(handle, {1, 1, 1, 1}, sprites::circle(64));
  // Linked only now, because the fill and the handle are children of the track and have to exist
  // first.
  slider.fillRect = *fill.getComponent<RectTransform>();
  slider.handleRect = *handle.getComponent<RectTransform>();

  // Turned about its centre, which sits where a top-left box at (540, 430) would have it.
  GameObject& turned = content::addUiElement(
      s, "turned", canvas, {.anchor = {0, 1}, .pivot = {0.5f, 0.5f}, .offset = {580, -470}, .size = {80, 80}});
  // A box of 80 at (540, 430) has its centre at (580, 470), which is the offset used. With the
  // pivot in the middle, the turn leaves that point where it is.
  turned.transform().setLocalEulerAngles({0, 0, 30});
  content::addImage(turned, {1.0f, 0.4f, 0.9f, 1.0f}, sprites::arrow(64, sprites::Direction::Up));
}

void buildGauges(Scene& s, GameObject& canvas, int count) {
  for (int i = 0; i < count; ++i) {
    // Twelve to a row, each 56 wide with a gap of 10. Gauge 13 is in column 1 of row 1, at x = 96
    // and y = 600.
    const float x = 30.0f + static_cast<float>(i % 12) * 66.0f, y = 530.0f + static_cast<float>(i / 12) * 70.0f;
    GameObject& g = at(s, canvas, "gauge " + std::to_string(i), x, y, 56, 56);
    // The fill grows evenly from 1 / count to a full ring at the last gauge. The numbers go up in
    // fives, so they match the percentage filled when there are 20 gauges. With a count of 0 the
    // loop doesn't run and nothing is divided.
    content::addFilledImage(g, {0.4f, 1.0f, 0.6f, 0.9f}, FillMethod::Radial360, fill_origin::RadialBottom,
                            sprites::ring(64, 10))
        .fillAmount = static_cast<float>(i + 1) / static_cast<float>(count);
    text(s, g, std::to_string((i + 1) * 5), {.size = 16});
  }
}

// Orange, from clear at the left to solid at the right.
TexturePtr fadeTexture() {
  // The width of 64 belongs with the divisor 63 below: column 0 gets alpha 0 and column 63 exactly
  // 1.
  auto t = std::make_shared<Texture>(64, 8, "fade");
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) t->setPixel(x, y, {1.0f, 0.6f, 0.1f, static_cast<float>(x) / 63.0f});
  // Marked once, after the last pixel has been set.
  t->markDirty();
  return t;
}

// The GUI window: every control in a skin with a named style of its own.
class ShowcaseWindow : public Component {
 public:
  // The starting place, 860 to 1250 across and 220 to 660 down, fits the 1280 by 720 layout. onGUI
  // overwrites it when the window moves.
  Rect rect{860, 220, 390, 440};
  bool radar = true, sound = false;
  float volume = 0.6f, trim = 0.3f;
  std::string callsign = "Falcon";
  std::shared_ptr<GuiSkin> skin = GuiSkin::makeDefault();
  TexturePtr badge = sprites::circle(64);
  TexturePtr fade = fadeTexture();

  ShowcaseWindow() {
    // A copy of the label style, so the larger size, bold and colour don't change plain labels. It
    // is added to the skin under its name, which is how the first label in the window finds it.
    GuiStyle heading = skin->label;
    heading.name = "Heading";
    heading.fontSize = 22;
    heading.bold = true;
    heading.normal.textColor = {1.0f, 0.85f, 0.3f, 1.0f};
    skin->addStyle(heading);
  }

  void onGUI() override {
    gui::setSkin(skin);
    // The call returns the window's rectangle, and storing it is what keeps a dragged window in
    // its new place on the next call.
    rect = gui::window(7, rect, [this](int) {
      gui::label("Named style: Heading", "Heading");
      gui::label("A label in the default skin");
      gui::beginHorizontal();
      // The results of both buttons are dropped, as they are here only to be drawn. The flexible
      // space takes up the rest of the row and keeps them at the left.
      gui::button("Fire");
      gui::button("Reload");
      gui::flexibleSpace();
      gui::endHorizontal();
      gui::beginHorizontal();
      // A toggle returns its new state, and nothing else remembers it between calls, so it goes
      // back into the member. The slider and the text field below work the same way.
      radar = gui::toggle(radar, "Radar");
      sound = gui::toggle(sound, "Sound");
      gui::endHorizontal();
      gui::label("Volume");
      volume = gui::horizontalSlider(volume, 0, 1, gui::width(300));
      callsign = gui::textField(callsign);
      gui::box("A box whose text wraps inside it, over two lines or more.", {}, gui::height(70));
      // Rectangles given inside the window count from its own corner: this one ends at x = 369,
      // within the width of 390.
      gui::verticalSlider(Rect(345, 40, 24, 150), trim, 0, 1);
      gui::drawTexture(Rect(20, 375, 250, 40), fade);  // blends from clear to solid
      gui::drawTexture(Rect(300, 360, 70, 70), badge);
      // Only the top 30 units, over the full width, act as the handle for dragging.
      gui::dragWindow(Rect(0, 0, rect.width, 30));
    }, "GUI WINDOW");
  }
};

// Two boxes at different depths (the lower one on top, tinted), and a
// pointer turned about its own centre.
class ShowcaseOverlay : public Component {
 public:
  TexturePtr pointer = sprites::arrow(64, sprites::Direction::Up);
  int depthLevel = 0;

  void onGUI() override {
    // The two boxes overlap from x = 1100 to 1220 and y = 60 to 90, and there the depth decides
    // which one is seen.
    gui::setDepth(depthLevel);
    if (depthLevel > 0) {
      gui::box(Rect(1040, 20, 180, 70), "DEPTH 1");
      return;
    }
    gui::setColor({1.0f, 0.5f, 0.5f, 0.85f});
    gui::box(Rect(1100, 60, 160, 70), "DEPTH -1");
    // Back to white, or the pointers below would be tinted as well.
    gui::setColor({1, 1, 1, 1});
    // The pivot is the centre of the rectangle drawn next: 690 + 30 and 250 + 30.
    gui::rotateAroundPivot(45.0f, {720, 280});
    gui::drawTexture(Rect(690, 250, 60, 60), pointer);
    // Without this reset the second pointer would be turned too and there would be nothing to
    // compare.
    gui::resetMatrix();
    gui::drawTexture(Rect(690, 330, 60, 60), pointer);  // unturned, for comparison
  }
};

}  // namespace

void buildUiShowcase(Scene& scene, const UiShowcaseOptions& options) {
  GameObject& camera = scene.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<Camera>();

  GameObject& canvas = scene.createObject("HUD");
  canvas.addComponent<Canvas>();  // 1280 x 720 reference
  buildImages(scene, canvas);
  buildTexts(scene, canvas);
  buildControls(scene, canvas);
  buildGauges(scene, canvas, options.gauges);
  // Without the GUI part, the scene holds just the camera and the canvas.
  if (!options.gui) return;
  scene.createObject("GUI window").addComponent<ShowcaseWindow>();
  // One component class serves both boxes. Its depthLevel picks the branch in onGUI, and only the
  // one at -1 draws the pointers.
  scene.createObject("GUI below").addComponent<ShowcaseOverlay>().depthLevel = 1;
  scene.createObject("GUI above").addComponent<ShowcaseOverlay>().depthLevel = -1;
}

}  // namespace testing_support
