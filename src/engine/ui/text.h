// A UI text label, laid out in its RectTransform's rectangle (wrapped to its
// width, free to overflow vertically).
#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 24;  // canvas units
  TextAlign alignment = TextAlign::UpperLeft;
  bool bold = false;
  bool wrap = true;

  void populate(const UiFrame& frame, std::vector<UiDrawCommand>& out) const override;
};

}  // namespace engine
