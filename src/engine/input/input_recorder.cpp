#include "engine/input/input_recorder.h"

#include "engine/core/log.h"

namespace engine {

std::unique_ptr<InputRecorder> InputRecorder::open(const std::string& path, InputSource& live,
                                                   const std::string& header) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    log::error("Cannot write the recording to '", path, "'");
    return nullptr;
  }
  std::size_t from = 0;
  while (from < header.size()) {
    const std::size_t nl = std::min(header.find('\n', from), header.size());
    out << "# " << header.substr(from, nl - from) << '\n';
    from = nl + 1;
  }
  return std::unique_ptr<InputRecorder>(new InputRecorder(std::move(out), live));
}

InputRecorder::InputRecorder(std::ofstream out, InputSource& live)
    : out_(std::move(out)), live_(live), player_(ScriptInput::live()) {
  devices_.setListener(this);
}

InputRecorder::~InputRecorder() { finish(); }

void InputRecorder::frameStep(float seconds) {
  out_ << ScriptInput::format(now_, ScriptInput::StepEvent{seconds}) << '\n';
}

void InputRecorder::poll(InputState& state, double now) {
  now_ = now;
  devices_.beginFrame(now);
  live_.poll(devices_, now);
  player_->poll(state, now);
}

void InputRecorder::record(ScriptInput::Action action) {
  out_ << ScriptInput::format(now_, action) << '\n';
  player_->append(now_, std::move(action));
}

bool InputRecorder::finish() {
  if (finished_) return static_cast<bool>(out_);
  finished_ = true;
  out_ << ScriptInput::format(now_, ScriptInput::QuitEvent{}) << '\n';
  out_.close();
  if (!out_) log::error("The recording could not be written completely");
  return static_cast<bool>(out_);
}

// The listener hears a change before the device state takes it, so what the
// state still holds tells a repeat (a held key's auto-repeat, a stick read
// again every frame) from a change; repeats change nothing and are not written.
void InputRecorder::key(Key key, bool down) {
  if (devices_.key(key) != down) record(ScriptInput::KeyEvent{key, down});
}
void InputRecorder::mouseButton(int button, bool down) {
  if (devices_.mouseButton(button) != down) record(ScriptInput::MouseButtonEvent{button, down});
}
void InputRecorder::mousePosition(const glm::vec2& position) {
  if (devices_.mousePosition() != position) record(ScriptInput::MouseMoveEvent{position});
}
void InputRecorder::mouseMotion(const glm::vec2& delta) { record(ScriptInput::MouseMotionEvent{delta}); }
void InputRecorder::scroll(float notches) { record(ScriptInput::ScrollEvent{notches}); }
void InputRecorder::deviceAxis(const std::string& axis, float value) {
  const auto [it, added] = axes_.try_emplace(axis, value);
  if (!added && it->second == value) return;
  it->second = value;
  record(ScriptInput::AxisEvent{axis, value});
}
void InputRecorder::deviceButton(const std::string& button, bool down) {
  const auto [it, added] = buttons_.try_emplace(button, down);
  if (!added && it->second == down) return;
  it->second = down;
  record(ScriptInput::ButtonEvent{button, down});
}
void InputRecorder::touch(int fingerId, TouchPhase phase, const glm::vec2& position) {
  record(ScriptInput::TouchEvent{fingerId, phase, position});
}
void InputRecorder::tilt(const glm::vec3& acceleration) {
  if (devices_.acceleration() != acceleration) record(ScriptInput::TiltEvent{acceleration});
}
// Text the script cannot hold as typed is left out rather than written
// wrong: '#' starts a comment, a line break ends the line, and words are read
// back one space apart.
void InputRecorder::text(const std::string& utf8) {
  const bool plain = utf8.find_first_of("#\r\n\t") == std::string::npos && !utf8.empty() && utf8.front() != ' ' &&
                     utf8.back() != ' ' && utf8.find("  ") == std::string::npos;
  if (plain) record(ScriptInput::TextEvent{utf8});
}

}  // namespace engine
