// A screen of every retained-UI and GUI element: a HUD canvas (sprites, plain
// colour, tints, the three fills, texts in sizes, colours and alignments, a
// button, a slider, a turned element, a row of gauges) and a GUI window with
// labels, buttons, toggles, sliders, a text field, a box and a texture in a
// skin with named styles, a tinted overlay at another depth and a pointer
// turned about its pivot. The UI benchmark draws it.
#pragma once
#include "engine/core/scene.h"

namespace testing_support {

struct UiShowcaseOptions {
  int gauges = 20;  // extra filled gauges with a caption each
  bool gui = true;  // the GUI window and overlay
};

void buildUiShowcase(engine::Scene& scene, const UiShowcaseOptions& options = {});

}  // namespace testing_support
