// The holographic panel's test bench, in the lower right corner and the sky
// behind: the test movers at work on hologram jets (cyan light, no paint).
// A jet model on a turntable follows a carrier circling under it (`turning`:
// its yaw lags), firing bolts of light while Space is held (`tttt`); a jet
// flies past far behind the panel every six seconds and rolls two seconds in
// (`translation`); and a scan blip runs along under the traces (`hfhhf`).
#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace content {

void buildTestBench(engine::Scene& scene, const engine::Transform& view);

}  // namespace content
