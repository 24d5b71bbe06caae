// "holopanel": the holographic status panel with its control window (and the
// skin preview it opens), the trace ornaments running beside it, and a way
// back to the main menu.
#pragma once

namespace engine { class Scene; }

namespace content {

inline constexpr const char* kHoloPanelScene = "holopanel";
void buildHoloPanel(engine::Scene& scene);

}  // namespace content
