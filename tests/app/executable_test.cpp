// The built executable, run headless as a tester or CI would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "support/full_runs.h"

namespace {

namespace fs = std::filesystem;

// What one run left behind: its exit code, or -1 when there was no normal exit, and both output
// streams as text.
struct RunResult {
  int status = -1;
  std::string out, err;
};

// Binary mode keeps the bytes as they are, for the report comparisons and the PNG checks. A file
// that cannot be opened reads as empty, so tests that compare two reports assert the exit status
// first.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test a scratch folder, removed afterwards. Every run() within a test overwrites the
// same out.txt and err.txt and uses the same data folder, so saves carry over from one run to the
// next unless the test deletes that folder in between.
class ExecutableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests running side by side out of each
    // other's folder.
    dir_ = fs::temp_directory_path() /
           ("skystrike_exe_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path file(const std::string& name, const std::string& text = {}) {
    const fs::path p = dir_ / name;
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // run reads it. Without text only the path is built and no file is made.
    if (!text.empty()) std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // Saves stay in the test's own folder, never the player's.
  RunResult run(const std::string& args, const std::string& env = {}) {
    // `env` stands before the program as NAME=value assignments, which the shell applies to this
    // one command. The paths added here are quoted, but `args` goes in as it is, so callers quote
    // their own paths.
    const std::string cmd = env + " '" + SKYSTRIKE_BINARY + "' " + args + " --data-dir '" +
                            (dir_ / "data").string() + "' >'" + (dir_ / "out.txt").string() + "' 2>'" +
                            (dir_ / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    RunResult r;
    // std::system returns a wait status, not the exit code: on Linux an exit with 3 arrives as
    // 768, which WEXITSTATUS turns back into 3.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(dir_ / "out.txt");
    r.err = slurp(dir_ / "err.txt");
    return r;
  }

  fs::path dir_;
};

TEST_F(ExecutableTest, SameSeedFrameTimeAndInputGiveTheSameReport) {
  const fs::path input = file("play.input", "0 key down w\n0.1 touch 1 path 10 10 -> 200 10 over 0.2\n0.4 touch 1 up\n");
  // Both runs below use the data folder this writes to, which is how cash 1500 gets into their
  // reports.
  ASSERT_EQ(run("prefs set cash int 1500").status, 0);
  const std::string args = "--headless --frames 30 --dt 0.02 --seed 7 --input '" + input.string() + "' --report ";
  const RunResult a = run(args + "'" + (dir_ / "a.json").string() + "'");
  const RunResult b = run(args + "'" + (dir_ / "b.json").string() + "'");
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const std::string report = slurp(dir_ / "a.json");
  EXPECT_EQ(report, slurp(dir_ / "b.json"));
  EXPECT_NE(report.find("\"frames\": 30,"), std::string::npos) << report;
  // 30 frames of 0.02 s make 0.6 s.
  EXPECT_NE(report.find("\"time\": 0.6000,"), std::string::npos) << report;
  EXPECT_NE(report.find("\"scene\": \"title\""), std::string::npos) << report;  // the opening scene
  EXPECT_NE(report.find(R"({"key": "cash", "type": "int", "value": "1500"})"), std::string::npos) << report;
  // One summary line on stdout.
  EXPECT_NE(a.out.find("30 frames"), std::string::npos) << a.out;
  EXPECT_EQ(std::count(a.out.begin(), a.out.end(), '\n'), 1);
}

// Every scene of the game, with its physics, randomness and scripted flying,
// repeats exactly: each run starts from the same fresh saves. Under the
// sanitizers (see full_runs.h) each scene plays once, for its memory faults.
TEST_F(ExecutableTest, EveryScenePlaysTheSameTwice) {
  engine::SceneCatalogue catalogue;
  content::registerScenes(catalogue);
  const fs::path input = file("fly.input",
                              "0 key down w\n0.2 key down d\n0.5 key down g\n0.8 key up g\n0.8 button Fire1 down\n"
                              "1 touch 1 path 300 200 -> 900 200 over 0.3\n1.4 touch 1 up\n");
  for (int i = 0; i < catalogue.size(); ++i) {
    const std::string scene = catalogue.nameAt(i);
    SCOPED_TRACE(scene);
    // With a single run front() and back() are the same string, so the exit status alone decides.
    std::vector<std::string> reports(testing_support::fullRuns() ? 2 : 1);
    for (std::string& report : reports) {
      fs::remove_all(dir_ / "data");
      const RunResult r = run("--headless --scene " + scene + " --frames 100 --dt 0.02 --seed 3 --input '" +
                              input.string() + "' --report '" + (dir_ / "r.json").string() + "'");
      ASSERT_EQ(r.status, 0) << r.err;
      report = slurp(dir_ / "r.json");
    }
    EXPECT_EQ(reports.front(), reports.back());
  }
}

TEST_F(ExecutableTest, QuitEventEndsTheRun) {
  const fs::path input = file("quit.input", "0.1 quit\n");
  const RunResult r = run("--headless --dt 0.02 --input '" + input.string() + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  // No --frames is given, so the quit at 0.1 s sets the length: 0.1 / 0.02 = 5 frames.
  EXPECT_NE(r.out.find("5 frames"), std::string::npos) << r.out;
}

TEST_F(ExecutableTest, ScriptedClickPressesAShownControlAndAMissFailsTheRunAtItsEnd) {
  const fs::path open = file("settings.input", "0.1 click Settings\n0.3 quit\n");
  RunResult r = run("--headless --scene menu2 --dt 0.02 --input '" + open.string() + "' --report '" +
                    (dir_ / "r.json").string() + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(slurp(dir_ / "r.json").find(R"("name": "Settings card")"), std::string::npos);

  // The name lacks a "t", so it matches no control.
  const fs::path miss = file("miss.input", "0.1 click Setings\n0.3 quit\n");
  r = run("--headless --scene menu2 --dt 0.02 --input '" + miss.string() + "' --report '" +
          (dir_ / "r.json").string() + "'");
  // 3 sets a missed click apart from the 2 of a bad command line and the 1 of a report that cannot
  // be written.
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("click 'Setings' finds no shown control"), std::string::npos) << r.err;
  // The quit at 0.3 s comes after 0.3 / 0.02 = 15 frames, well past the click at 0.1 s.
  EXPECT_NE(r.out.find("15 frames"), std::string::npos) << r.out;  // the run went on to its end
  EXPECT_TRUE(fs::exists(dir_ / "r.json"));
}

TEST_F(ExecutableTest, MalformedScriptStopsBeforeRunningWithTheLineNumber) {
  const fs::path input = file("bad.input", "# fine\n0 key down w\n0.5 key sideways w\n1 quit\n");
  const RunResult r = run("--headless --frames 5 --input '" + input.string() + "' --report '" +
                          (dir_ / "r.json").string() + "'");
  EXPECT_NE(r.status, 0);
  // The script's comment line counts too, which makes the faulty line the third.
  EXPECT_NE(r.err.find("bad.input:3:"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "r.json"));  // nothing ran
}

TEST_F(ExecutableTest, UnknownSceneOrOptionExitsWithTwo) {
  RunResult r = run("--headless --frames 1 --scene NoSuchScene");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Unknown scene 'NoSuchScene'"), std::string::npos) << r.err;
  r = run("--headless --frobnicate");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("not expected: --frobnicate"), std::string::npos) << r.err;
}

TEST_F(ExecutableTest, UnwritableReportFailsTheRun) {
  // The folder "missing" is never made, so the report has nowhere to go.
  const RunResult r = run("--headless --frames 1 --report '" + (dir_ / "missing" / "r.json").string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot write the report"), std::string::npos) << r.err;
}

TEST_F(ExecutableTest, WindowedRunOnTheOffscreenDriverSavesTheLastFrame) {
  const fs::path shot = dir_ / "shot.png";
  // Under the sanitizers this run is leak-checked like any other.
  const RunResult r = run("--frames 3 --size 320x200 --screenshot '" + shot.string() + "'", "SDL_VIDEODRIVER=offscreen");
  // Only this failure skips the test; an exit with 1 for another reason still fails the assertion
  // below.
  if (r.status == 1 && r.err.find("Cannot open a window") != std::string::npos)
    GTEST_SKIP() << "no offscreen GL on this machine";
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string png = slurp(shot);
  // The reads below reach byte 23, the last of the height, so this keeps every index in range.
  ASSERT_GT(png.size(), 24u);
  // Byte 0 of a PNG is not a letter; the name starts at byte 1.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const auto be32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    // Most significant byte first: 320 is stored as 00 00 01 40, and (1 << 8) | 0x40 gives 320.
    // The cast keeps a byte of 0x80 or more from being sign-extended over the higher bits.
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
    return v;
  };
  EXPECT_EQ(be32(16), 320u);  // width and height from the IHDR chunk
  EXPECT_EQ(be32(20), 200u);
  EXPECT_TRUE(r.out.empty()) << r.out;  // only headless runs print a summary
}

TEST_F(ExecutableTest, NoGlAtAllEndsTheRunWithOneClearLine) {
  // SDL's dummy driver has windows but no OpenGL.
  const RunResult r = run("--frames 3 --report '" + (dir_ / "r.json").string() + "'", "SDL_VIDEODRIVER=dummy");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot open a window with OpenGL ES 3.0 or OpenGL 3.3"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "r.json"));
}

TEST_F(ExecutableTest, WithoutGlEs3TheWindowFallsBackToDesktopCoreAndStillDraws) {
  const fs::path shot = dir_ / "shot.png";
  // Mesa can be told to offer no ES 3 context; other drivers ignore this.
  const RunResult r = run("--scene sandbox --frames 2 --size 320x200 --screenshot '" + shot.string() + "'",
                          "SDL_VIDEODRIVER=offscreen MESA_GLES_VERSION_OVERRIDE=2.0");
  // Without this message the fallback was not taken, and a good exit status would prove nothing
  // about it.
  if (r.err.find("No OpenGL ES 3.0 context") == std::string::npos) GTEST_SKIP() << "ES 3 could not be refused here";
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;  // shaders built, frame read back
  EXPECT_TRUE(fs::exists(shot));
}

TEST_F(ExecutableTest, ARecordedRunReplaysToTheSameReportWithoutThePilot) {
  // Free flight on the range, the first campaign's framed flight, and a second-campaign mission
  // whose pilot also taps on-screen buttons: each replays from its recording alone.
  struct Flight {
    // `dt` is text so that it reaches the command line as written; std::to_string would turn 0.025
    // into 0.025000.
    const char* scene;
    int frames;
    const char* dt;
  };
  for (const Flight& f : {Flight{"flighttest", 240, "0.025"}, Flight{"Scene1", 400, "0.04"},
                          Flight{"Scene2d", 600, "0.04"}}) {
    SCOPED_TRACE(f.scene);
    const std::string scene = std::string(" --headless --scene ") + f.scene;
    const fs::path recording = dir_ / (std::string(f.scene) + ".input");
    const RunResult flown = run(scene + " --frames " + std::to_string(f.frames) + " --dt " + f.dt +
                                " --autopilot --record '" + recording.string() + "' --report '" +
                                (dir_ / "flown.json").string() + "'");
    ASSERT_EQ(flown.status, 0) << flown.err;
    const std::string script = slurp(recording);
    // A recording without stick movements or frame steps is caught here, before the replay is
    // compared.
    EXPECT_NE(script.find("axis Horizontal"), std::string::npos);
    EXPECT_NE(script.find(" step "), std::string::npos);

    fs::remove_all(dir_ / "data");  // the replay starts from the same fresh saves
    // No --frames, --dt or --autopilot this time: the step lengths, the controls and the end of
    // the run are left to the recording, and the frame count below must still match.
    const RunResult replayed =
        run(scene + " --input '" + recording.string() + "' --report '" + (dir_ / "replayed.json").string() + "'");
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(slurp(dir_ / "replayed.json"), slurp(dir_ / "flown.json"));
    EXPECT_NE(replayed.out.find(std::to_string(f.frames) + " frames"), std::string::npos) << replayed.out;
    // The next flight shares this folder and must not start from the saves of this one.
    fs::remove_all(dir_ / "data");
  }
}

TEST_F(ExecutableTest, RecordingAndPlayingAScriptAtOnceIsRefused) {
  const fs::path input = file("play.input", "0 key down w\n");
  const RunResult r = run("--headless --frames 1 --input '" + input.string() + "' --record '" +
                          (dir_ / "r.input").string() + "'");
  // The same code as for an unknown option: the clash counts as a bad command line, not as a
  // failed run.
  EXPECT_EQ(r.status, 2);
}

}  // namespace
