// The drawable part of a UI element (images, texts). The UI system lays the
// canvas out each frame and asks every visible graphic for its draw commands,
// which the GUI subsystem turns into GPU geometry.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_align.h"

namespace engine {

struct UiVertex {
  glm::vec2 pos;  // screen pixels, origin bottom left
  glm::vec2 uv;   // texture coordinates, v = 0 at the top row
  glm::vec4 color;
};

enum class UiDrawKind { Image, Text };

struct UiDrawCommand {
  UiDrawKind kind = UiDrawKind::Image;
  std::string objectName;
  Rect screenRect;  // bounds on screen
  // Image: triangles (three vertices each); no texture draws plain colour.
  TexturePtr texture;
  std::vector<UiVertex> vertices;
  // The vertices from here on lie where the texture is opaque white, so they
  // may be drawn in plain colour.
  std::size_t plainFrom = SIZE_MAX;
  // Text: laid out in the element's local rectangle, then mapped by frame.
  std::string text;
  float fontSize = 0.0f;  // canvas units
  bool bold = false;
  bool wrap = true;
  TextAlign alignment = TextAlign::UpperLeft;
  glm::vec4 color{1.0f};
  UiFrame frame;
};

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  // Takes part in pointer hit tests (and blocks what lies below).
  bool raycastTarget = true;

  // Multiplied into color when drawn; buttons use it for hover and press.
  glm::vec4 stateTint{1.0f};
  glm::vec4 drawColor() const { return color * stateTint; }

  // Appends this graphic's commands for the given frame.
  virtual void populate(const UiFrame& frame, std::vector<UiDrawCommand>& out) const = 0;
};

}  // namespace engine
