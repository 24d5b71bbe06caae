// An engine module (physics, rendering, audio, UI, GUI) hooked into the frame.
// The engine owns its subsystems and finds them by type.
#pragma once

namespace engine {

class Engine;
class Scene;

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  // After input is read, before components start.
  virtual void beginFrame(Engine&) {}
  // Each physics step, after the components' fixedUpdate.
  virtual void fixedStep(Engine&, float /*dt*/) {}
  // After lateUpdate: cameras, visibility, UI, GUI and audio do their work here.
  virtual void render(Engine&) {}
  // After every subsystem's render: the frame's draw calls, in the same
  // order. Nothing here may change the game: a window can run the next
  // frame's CPU work while the GPU still draws this one.
  virtual void draw(Engine&) {}
  // After deferred destruction, before a scene switch.
  virtual void endFrame(Engine&) {}
  // A scene is about to be torn down / has just been built.
  virtual void sceneUnloading(Engine&, Scene&) {}
  virtual void sceneLoaded(Engine&, Scene&) {}
  // Draw order among subsystems in render(): lower first.
  virtual int renderOrder() const { return 0; }
};

}  // namespace engine
