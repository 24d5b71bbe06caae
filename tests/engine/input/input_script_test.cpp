// Scripted input: the format's errors, and events reaching the InputState at
// the right frame with the right phases.
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using engine::InputState;
using engine::Key;
using engine::ScriptInput;
using engine::TouchPhase;

constexpr float kDt = 0.02f;

// Parses text that is meant to be valid. The message operand is evaluated only when the check
// fails, so errors.front() is not reached on an empty list. A failed parse is recorded here but
// does not stop the caller.
std::unique_ptr<ScriptInput> parseOk(const std::string& text) {
  std::vector<std::string> errors;
  auto script = ScriptInput::parse(text, "test.input", errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  return script;
}

// Plays a script the way the engine does: clock n * dt at frame n.
class Player {
 public:
  // The script is parsed before the first frame, so no test clock time passes while loading.
  explicit Player(const std::string& text) : script_(parseOk(text)) {}
  // Plays one frame and returns the same InputState every time. A reference kept from an earlier
  // call therefore shows the newest frame, which the tests rely on when they call frame() again
  // and then read s.
  InputState& frame() {
    // The clock advances before the poll, so the first frame runs at 0.02 and not at 0. Events at
    // 0 and at 0.02 both arrive in frame 1.
    now_ += kDt;
    // The poll must sit between beginFrame and endFeed: the first opens the frame, the script then
    // feeds its events, and the second closes the feed with the frame length before anything is
    // read.
    state_.beginFrame(now_);
    script_->poll(state_, now_);
    state_.endFeed(kDt);
    return state_;
  }
  // Plays n frames and returns the state after the last one. The final frame is played outside the
  // loop, so the smallest number played is one, even for n below 1.
  InputState& frames(int n) {
    for (int i = 1; i < n; ++i) frame();
    return frame();
  }
  ScriptInput& script() { return *script_; }

 private:
  std::unique_ptr<ScriptInput> script_;
  InputState state_;
  double now_ = 0.0;
};

TEST(ScriptInputFormat, MalformedLinesAreEachReportedWithFileAndLine) {
  const std::string text =
      "# a comment line\n"
      "0.0 key down w   # trailing comment\n"
      "\n"
      "abc key down w\n"            // 4: bad time
      "1.0 key down nosuchkey\n"    // 5
      "1.0 jump\n"                  // 6
      "1.0 axis Sideways 0.5\n"     // 7
      "1.0 axis Horizontal 2\n"     // 8
      "1.0 mouse down 7\n"          // 9
      "1.0 touch 1 path 0 0 400 0 over 1\n"  // 10: no arrow
      "1.0 tilt 0.1 0.2\n"          // 11
      "1.0 key down w extra\n"      // 12
      "-1 key up w\n"               // 13
      "1.0 button Fire2 down\n"     // 14
      "1.0 touch x down 1 2\n"      // 15
      "1.0 text\n";                 // 16
  std::vector<std::string> errors;
  EXPECT_EQ(ScriptInput::parse(text, "bad.input", errors), nullptr);
  ASSERT_EQ(errors.size(), 13u);
  const int lines[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. It
  // also pins the order of the errors to the order of the lines.
  for (std::size_t i = 0; i < errors.size(); ++i)
    EXPECT_EQ(errors[i].rfind("bad.input:" + std::to_string(lines[i]) + ": ", 0), 0u) << errors[i];
  EXPECT_NE(errors[1].find("unknown key 'nosuchkey'"), std::string::npos) << errors[1];
  EXPECT_NE(errors[7].find("tilt z"), std::string::npos) << errors[7];
}

TEST(ScriptInputFormat, MissingFileIsOneError) {
  std::vector<std::string> errors;
  EXPECT_EQ(ScriptInput::load("/nonexistent/dir/x.input", errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/nonexistent/dir/x.input"), std::string::npos);
}

// One malformed line on its own: the reason it is refused for.
std::string refusal(const std::string& line) {
  // When the line is wrongly accepted, the result is an empty string, so a caller's search for a
  // reason fails as well instead of reading a missing error.
  std::vector<std::string> errors;
  EXPECT_EQ(ScriptInput::parse(line, "t.input", errors), nullptr) << "accepted: " << line;
  return errors.empty() ? "" : errors.front();
}

TEST(ScriptInputFormat, WordsMustBeWholeAndNumbersFitTheirEvent) {
  const struct {
    // A std::string, because two rows contain a NUL byte. Those rows pass an explicit length;
    // built from the bare literal, the first would end at "0.5" and the NUL would never reach the
    // parser.
    std::string line;
    const char* reason;
  } cases[] = {
      {std::string("0.5\0junk key down w", 20), "NUL byte"},
      {std::string("0 touch 1\0 down 1 2", 20), "NUL byte"},
      {"0 touch 1 move 1e39 180", "an x position in pixels must lie between"},  // beyond a float
      {"0 touch 1 down 5 -2e6", "a y position in pixels must lie between -1000000 and 1000000, got '-2e6'"},
      {"0 mouse move 1e300 0", "an x position"},
      {"0 touch 1 path 0 0 -> 1e7 0 over 1", "an x position"},
      {"0 touch 1 path 0 0 -> 10 0 over 1e39", "a duration in seconds must lie between"},
      {"0 tilt 0 1e39 0", "a tilt y must lie between -100 and 100"},
      {"0 scroll -1e20", "wheel notches must lie between"},
      {"0 axis Vertical 1.5", "an axis value must lie between -1 and 1"},
      {"1e400 quit", "expected a time in seconds"},
      {"0 touch 99999999999 down 1 2", "expected a finger number"},
      {"0 click", "missing the name of the control to click"},
  };
  // Range faults must be caught while reading the number: 1e39 exceeds the largest float, about
  // 3.4e38, and 1e400 exceeds even a double.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_NE(refusal(c.line).find(c.reason), std::string::npos) << refusal(c.line);
  }
  // The limits themselves are fine.
  parseOk("0 touch 1 down -1000000 1000000\n0 tilt 100 -100 0\n0 scroll 10000\n");
}

TEST(ScriptInputFormat, ErrorLinesEscapeControlBytesCutLongWordsAndStopListing) {
  // The word holds an escape byte, a bell and a backslash. The backslash is escaped too, as \x5c,
  // so a word that literally spells \x1b cannot be mistaken for an escaped control byte.
  const std::string escaped = refusal("0 key down \x1b[31mred\x07\\x");
  EXPECT_NE(escaped.find("unknown key '\\x1b[31mred\\x07\\x5cx'"), std::string::npos) << escaped;
  EXPECT_EQ(escaped.find('\x1b'), std::string::npos);

  // The cut is marked by dots after the closing quote, which keeps them apart from the quoted word
  // itself.
  const std::string longWord = refusal("0 key down " + std::string(4000, 'k'));
  EXPECT_LT(longWord.size(), 120u) << longWord;
  EXPECT_NE(longWord.find("kkk'..."), std::string::npos) << longWord;

  // The prefix "0 text " adds 7 bytes to a filler that already has the full permitted length, so
  // the line is 7 bytes over.
  const std::string longLine = refusal("0 text " + std::string(ScriptInput::kMaxLineBytes, 'x'));
  EXPECT_NE(longLine.find("t.input:1: the line is longer than 4096 bytes"), std::string::npos) << longLine;

  std::string many;
  for (int i = 0; i < 1000; ++i) many += "0 jump\n";
  std::vector<std::string> errors;
  EXPECT_EQ(ScriptInput::parse(many, "m.input", errors), nullptr);
  // The list holds the first 20 errors plus one closing summary. With 1000 bad lines, that summary
  // counts 1000 - 20 = 980.
  ASSERT_EQ(errors.size(), ScriptInput::kListedErrors + 1);
  EXPECT_EQ(errors[ScriptInput::kListedErrors - 1].rfind("m.input:20: ", 0), 0u);
  EXPECT_EQ(errors.back(), "m.input: 980 more malformed lines not listed");
}

TEST(ScriptInputFormat, OnlyRegularFilesAndPipesAreRead) {
  testing_support::TempDir dir;
  const std::string tooLarge = dir.file("huge.input");
  testing_support::writeFile(tooLarge, "");
  // Resizing sets the length to one byte past the limit without the test having to write 16 MiB.
  std::filesystem::resize_file(tooLarge, ScriptInput::kMaxScriptBytes + 1);
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {dir.path().string(), "must be a regular file or a pipe"},
      {"/dev/zero", "must be a regular file or a pipe"},
      {tooLarge, "larger than 16 MiB"},
      {dir.file("missing.input"), "cannot read the input script"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<std::string> errors;
    EXPECT_EQ(ScriptInput::load(c.path, errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // These failures concern the file as a whole, so the message starts with the path and a colon,
    // with no line number between.
    EXPECT_EQ(errors[0].rfind(c.path + ": ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
  }
}

// Writes bytes into a named pipe from another thread; a reader that stops
// early makes the writes fail instead of raising SIGPIPE.
class PipeWriter {
 public:
  // The pipe is created before the thread starts, so its path already exists when the test goes on
  // to load it.
  PipeWriter(const std::string& path, std::string bytes) {
    mkfifo(path.c_str(), 0600);
    // The thread owns its copies of the path and the bytes, because it can still be running after
    // the constructor's arguments are gone.
    thread_ = std::thread([path, bytes = std::move(bytes)] {
      sigset_t pipeSignal;
      sigemptyset(&pipeSignal);
      sigaddset(&pipeSignal, SIGPIPE);
      // The mask applies to this thread alone, and SIGPIPE goes to the thread whose write failed.
      // Blocked, it no longer ends the process, and the stream just records an error.
      pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
      // Opening a pipe for writing waits until someone opens it for reading, which is why this
      // cannot run on the test's own thread.
      std::ofstream out(path, std::ios::binary);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
  }
  // Waits for the writer to finish, so a test must have opened the pipe for reading by then;
  // otherwise the join would not return. It also ends the thread before the temporary directory
  // goes away.
  ~PipeWriter() { thread_.join(); }

 private:
  std::thread thread_;
};

TEST(ScriptInputFormat, PipesAreReadUpToTheSizeLimit) {
  testing_support::TempDir dir;
  {
    PipeWriter writer(dir.file("ok.pipe"), "0 key down w\n1 quit\n");
    std::vector<std::string> errors;
    const auto script = ScriptInput::load(dir.file("ok.pipe"), errors);
    ASSERT_TRUE(script) << errors.front();
    EXPECT_EQ(script->events().size(), 2u);
  }
  {
    std::string endless;
    // Adds 13 bytes a pass until the text is just over the limit. Every line is valid, so size is
    // the sole reason to refuse it.
    for (std::size_t i = 0; endless.size() <= ScriptInput::kMaxScriptBytes; ++i) endless += "0 key down w\n";
    PipeWriter writer(dir.file("big.pipe"), std::move(endless));
    std::vector<std::string> errors;
    // A pipe has no length to look up beforehand, so the limit has to be noticed while reading.
    // The reader stops early here, which is the case the writer's signal mask is for.
    EXPECT_EQ(ScriptInput::load(dir.file("big.pipe"), errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("larger than 16 MiB"), std::string::npos) << errors[0];
  }
}

TEST(ScriptInputFormat, LoadsFileAndOrdersEventsByTimeKeepingFileOrderForTies) {
  const auto path = std::filesystem::temp_directory_path() / "skystrike_script_order.input";
  // The literal is split after the byte order mark because a hex escape takes in every hex digit
  // that follows, and the 2 of "2.0" would become part of it. The temporary stream closes at the
  // end of the statement, so the file is complete before it is loaded.
  std::ofstream(path) << "\xEF\xBB\xBF" "2.0 key up w\n1.0 key down w\n1.0 mouse move 5 5\r\n";  // BOM, CRLF
  std::vector<std::string> errors;
  auto script = ScriptInput::load(path.string(), errors);
  // Removed before the first assertion that can leave the test, so a failure does not leave the
  // file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(script) << errors.front();
  ASSERT_EQ(script->events().size(), 3u);
  EXPECT_EQ(script->events()[0].line, 2);
  EXPECT_EQ(script->events()[1].line, 3);
  EXPECT_EQ(script->events()[2].line, 1);
}

TEST(ScriptInputPlay, EventsLandInTheFrameWhoseClockReachesTheirTime) {
  Player p("0.0 key down w\n1.5 key up w\n1.5 quit\n");
  EXPECT_TRUE(p.frame().keyDown(Key::W));  // frame 1, clock 0.02
  EXPECT_TRUE(p.frames(73).key(Key::W));   // frame 74, clock 1.48
  EXPECT_FALSE(p.script().quitRequested());
  InputState& s = p.frame();               // frame 75, clock 1.5 (summed floats fall just short)
  EXPECT_TRUE(s.keyUp(Key::W));
  EXPECT_FALSE(s.key(Key::W));
  EXPECT_TRUE(p.script().quitRequested());
  EXPECT_TRUE(p.script().finished());
}

TEST(ScriptInputPlay, TouchGoesBeganMovedStationaryEnded) {
  Player p(
      "0.02 touch 1 down 100 200\n"
      "0.04 touch 1 move 300 200\n"
      "0.08 touch 1 up\n");
  // s refers to the player's one state, so each later p.frame() changes what s shows.
  InputState& s = p.frame();
  ASSERT_EQ(s.touchCount(), 1);
  EXPECT_EQ(s.touches()[0].phase, TouchPhase::Began);
  EXPECT_TRUE(s.button("Fire1"));  // a touch presses Fire1 as on phones
  EXPECT_EQ(p.frame().touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(s.touches()[0].deltaPosition, glm::vec2(200, 0));
  // Nothing is scripted between 0.04 and 0.08, so in frame 3, at 0.06, the finger is held without
  // moving.
  EXPECT_EQ(p.frame().touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(p.frame().touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(s.touches()[0].position, glm::vec2(300, 200));  // up without a position keeps the last one
  EXPECT_TRUE(s.buttonUp("Fire1"));
  // An ended touch stays listed for its last frame and is gone in the next.
  EXPECT_EQ(p.frame().touchCount(), 0);
}

TEST(ScriptInputPlay, PressAndReleaseInOneFrameAreSpreadOverTwoFrames) {
  // With a long frame every one of these lands in frame 1; each press must still be seen.
  Player p(
      "0.000 mouse down 0\n0.005 mouse up 0\n"
      "0.000 touch 2 down 10 10\n0.005 touch 2 move 20 10\n0.010 touch 2 up 30 10\n"
      "0.000 key down space\n0.001 key up space\n0.002 key down space\n");
  InputState& s = p.frame();
  EXPECT_TRUE(s.mouseButton(0));
  EXPECT_TRUE(s.buttonDown("Fire1"));
  ASSERT_EQ(s.touchCount(), 1);
  EXPECT_EQ(s.touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(s.touches()[0].position, glm::vec2(10, 10));
  EXPECT_TRUE(s.keyDown(Key::Space));

  p.frame();
  EXPECT_FALSE(s.mouseButton(0));
  // Both the mouse button and finger 2 hold Fire1. It goes up here because both let go in this
  // same frame.
  EXPECT_TRUE(s.buttonUp("Fire1"));
  EXPECT_EQ(s.touches()[0].phase, TouchPhase::Ended);  // a move may be followed by the lift in one frame
  EXPECT_EQ(s.touches()[0].position, glm::vec2(30, 10));
  EXPECT_TRUE(s.keyUp(Key::Space));

  // Down, up, down on one key takes three frames, one change in each, although the script puts
  // them within 2 ms.
  EXPECT_TRUE(p.frame().keyDown(Key::Space));
  EXPECT_TRUE(p.script().finished());
}

TEST(ScriptInputPlay, PathDragsTheFingerAcrossFrames) {
  Player p("0.02 touch 3 path 100 200 -> 200 200 over 0.1\n0.2 touch 3 up\n");
  InputState& s = p.frame();
  EXPECT_EQ(s.touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(s.touches()[0].position, glm::vec2(100, 200));
  // The path takes 0.1 s and a frame 0.02 s, so each frame covers a fifth of the 100 pixels: 120
  // at clock 0.04, up to 200 at 0.12.
  for (float x : {120.f, 140.f, 160.f, 180.f, 200.f}) {
    p.frame();
    EXPECT_EQ(s.touches()[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(s.touches()[0].position.x, x, 1e-3f);
  }
  EXPECT_EQ(p.frame().touches()[0].phase, TouchPhase::Stationary);  // the finger stays down
  EXPECT_EQ(p.frames(4).touches()[0].phase, TouchPhase::Ended);
}

TEST(ScriptInputPlay, AxisMouseScrollTiltFire1AndText) {
  Player p(
      "0 axis Horizontal -0.5\n0 mouse move 640 360\n0 scroll 2\n0 tilt 0.2 -0.1 -0.9\n"
      "0 button Fire1 down\n0.04 mouse move 650 350\n0.04 button Fire1 up\n0 text Ace  pilot \xc3\xa9\n");
  InputState& s = p.frame();
  EXPECT_FLOAT_EQ(s.axis("Horizontal"), -0.5f);
  EXPECT_EQ(s.mousePosition(), glm::vec2(640, 360));
  EXPECT_GT(s.axis("Mouse ScrollWheel"), 0.0f);
  EXPECT_EQ(s.acceleration(), glm::vec3(0.2f, -0.1f, -0.9f));
  EXPECT_TRUE(s.buttonDown("Fire1"));
  // The double space in the script comes back as a single one, while the two bytes of the accented
  // letter pass through unchanged. The line is last in the file but has time 0, so it still
  // arrives in frame 1.
  EXPECT_EQ(s.textInput(), "Ace pilot \xc3\xa9");
  p.frame();
  EXPECT_TRUE(s.textInput().empty());
  EXPECT_GT(s.axis("Mouse X"), 0.0f);
  // The pointer went from y 360 to 350, so a falling y gives a negative axis value.
  EXPECT_LT(s.axis("Mouse Y"), 0.0f);
  // Wheel movement counts for the frame it arrived in and does not carry over.
  EXPECT_FLOAT_EQ(s.axis("Mouse ScrollWheel"), 0.0f);
  EXPECT_TRUE(s.buttonUp("Fire1"));
}

TEST(ScriptInputPlay, ClickTapsTheLocatedControlForOneFrameAndCountsMisses) {
  Player p("0 click Sound up\n0 click Sound up\n0.1 click Gone\n");
  std::vector<std::string> asked;
  // Stands in for the lookup of controls on screen: it knows one name and records every request,
  // so the test can see how often it is asked.
  p.script().setControlLocator([&](const std::string& name) -> std::optional<glm::vec2> {
    asked.push_back(name);
    if (name == "Sound up") return glm::vec2(500, 300);
    return std::nullopt;
  });
  const int finger = ScriptInput::kClickFinger;
  InputState& s = p.frame();
  ASSERT_EQ(s.touchCount(), 1);
  EXPECT_EQ(s.touches()[0].fingerId, finger);
  EXPECT_EQ(s.touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(s.touches()[0].position, glm::vec2(500, 300));
  EXPECT_EQ(p.frame().touches()[0].phase, TouchPhase::Ended);  // the second click waits for the lift
  EXPECT_EQ(p.frame().touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(p.frame().touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(p.script().missedClicks(), 0);

  testing_support::LogCapture log({"Input script line 3: click 'Gone' finds no shown control of that name"});
  // Frames 5 and 6; the click on 'Gone' is due at 0.1, which is frame 5.
  p.frames(2);
  EXPECT_EQ(p.frame().touchCount(), 0);
  EXPECT_EQ(p.script().missedClicks(), 1);
  EXPECT_EQ(log.lines.size(), 1u);
  // Three clicks, three lookups: the second click was not looked up again and again while it
  // waited for the finger to lift.
  EXPECT_EQ(asked, (std::vector<std::string>{"Sound up", "Sound up", "Gone"}));
  EXPECT_TRUE(p.script().finished());
}

}  // namespace
