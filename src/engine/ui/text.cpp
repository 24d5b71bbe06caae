/*
 * Turns a label into one text draw command carrying its string, style and frame; an empty string
 * or a font size of zero or less queues nothing.
 */
#include "engine/ui/text.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Text::populate(const UiFrame& f, std::vector<UiDrawCommand>& out) const {
  if (text.empty() || fontSize <= 0) return;
  UiDrawCommand cmd;
  cmd.kind = UiDrawKind::Text;
  cmd.objectName = gameObject().name();
  cmd.screenRect = frameScreenBounds(f);
  cmd.text = text;
  cmd.fontSize = static_cast<float>(fontSize);
  cmd.bold = bold;
  cmd.wrap = wrap;
  cmd.alignment = alignment;
  cmd.color = drawColor();
  cmd.frame = f;
  out.push_back(std::move(cmd));
}

}  // namespace engine
