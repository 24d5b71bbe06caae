// The hangar "store": the chosen aircraft on a lit pad, its name, description
// and price, paging, Buy or Play, the showcase toggle and the cash.
#pragma once

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kStoreScene = "store";

void buildStore(engine::Scene& scene);

}  // namespace content
