// Records a run as an input script that --input plays back exactly: every
// change the player's devices (or the autopilot) feed, at the frame it came
// in, and every frame's time step. What was recorded reaches the game through
// a script player, so the run itself obeys the script's rules (a release in
// the frame of its press waits for the next frame) and its replay matches it.
#pragma once
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/input/input_script.h"
#include "engine/input/input_state.h"

namespace engine {

class InputRecorder : public InputSource, private InputListener {
 public:
  // Null (and a logged line) when the file cannot be written. header goes
  // first, as comment lines.
  static std::unique_ptr<InputRecorder> open(const std::string& path, InputSource& live, const std::string& header);
  ~InputRecorder() override;

  // Before each frame: the real time step it will run with.
  void frameStep(float seconds);
  void poll(InputState& state, double now) override;
  // The run is over: the script ends it at the same frame. False when the
  // file could not be written completely.
  bool finish();

 private:
  InputRecorder(std::ofstream out, InputSource& live);
  void record(ScriptInput::Action action);

  void key(Key key, bool down) override;
  void mouseButton(int button, bool down) override;
  void mousePosition(const glm::vec2& position) override;
  void mouseMotion(const glm::vec2& delta) override;
  void scroll(float notches) override;
  void deviceAxis(const std::string& axis, float value) override;
  void deviceButton(const std::string& button, bool down) override;
  void touch(int fingerId, TouchPhase phase, const glm::vec2& position) override;
  void tilt(const glm::vec3& acceleration) override;
  void text(const std::string& utf8) override;

  std::ofstream out_;
  InputSource& live_;
  InputState devices_;  // what the live source fed this frame, heard by the listener
  std::unique_ptr<ScriptInput> player_;
  std::map<std::string, float> axes_;    // the last written value of each device axis
  std::map<std::string, bool> buttons_;  // and of each device button
  double now_ = 0.0;
  bool finished_ = false;
};

}  // namespace engine
