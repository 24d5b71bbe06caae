/*
 * Runs the prefs command inside the test process and compares its exit status and both output
 * streams with exact or partial texts. Status 0 means done, 1 a key that is absent or a file that
 * cannot be written, and 2 wrong usage or a bad number. Commands in one test share a temporary
 * data folder, so each sees what the earlier ones stored. The last test covers how the data folder
 * and the path of the prefs file in it are worked out.
 */
#include "app/prefs_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/data_dir.h"
#include "engine/prefs/prefs_store.h"
#include "support/temp_dir.h"
#include "support/warn_capture.h"

namespace {

using testing_support::TempDir;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// String streams stand in for the console, so results and complaints can be checked apart from
// each other.
Outcome prefs(const std::vector<std::string>& args, const std::string& dataDir) {
  std::ostringstream out, err;
  const int status = app::runPrefsCommand(args, dataDir, out, err);
  return {status, out.str(), err.str()};
}

TEST(PrefsCommand, SetsGetsListsAndResets) {
  TempDir dir;
  const std::string data = dir.file("saves");
  struct Step {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  // The order matters, as every step works on what the previous ones left. "get" prints the bare
  // value, while "list" and "set" add the type and escape strings. The keys are set as cash,
  // sound, level but listed alphabetically. "Cash" is not found because keys are case-sensitive,
  // which gives status 1 and no output.
  const Step steps[] = {
      {{"list"}, 0, ""},
      {{"set", "cash", "int", "-250"}, 0, "cash (int) = -250\n"},
      {{"set", "sound", "float", "0.6"}, 0, "sound (float) = 0.6\n"},
      {{"set", "level", "string", "Scene \"2\"\nd"}, 0, "level (string) = \"Scene \\\"2\\\"\\nd\"\n"},
      {{"get", "cash"}, 0, "-250\n"},
      {{"get", "sound"}, 0, "0.6\n"},
      {{"get", "Cash"}, 1, ""},
      {{"list"}, 0, "cash (int) = -250\nlevel (string) = \"Scene \\\"2\\\"\\nd\"\nsound (float) = 0.6\n"},
      {{"reset"}, 0,
       "removed cash (int) = -250\nremoved level (string) = \"Scene \\\"2\\\"\\nd\"\nremoved sound (float) = 0.6\n"
       "removed 3 keys from " + app::prefsPath(data) + "\n"},
      {{"list"}, 0, ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.args[0] + (step.args.size() > 1 ? " " + step.args[1] : ""));
    const Outcome o = prefs(step.args, data);
    EXPECT_EQ(o.status, step.status) << o.err;
    EXPECT_EQ(o.out, step.out);
  }
  // The command and the game share one file.
  app::runPrefsCommand({"set", "UnLockedLevel", "int", "4"}, data);
  // Reads through the store itself, so the value must already be in the file once the command has
  // returned.
  EXPECT_EQ(engine::PrefsStore::open(app::prefsPath(data))->getInt("UnLockedLevel"), 4);
}

TEST(PrefsCommand, RefusesBadUsageAndBadNumbersWithoutWriting) {
  TempDir dir;
  const std::string data = dir.file("saves");
  // Gives the refused commands something to damage: all the bad "set" rows aim at this key.
  prefs({"set", "cash", "int", "900"}, data);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string errHas;
  };
  // 3000000000 is made of digits only but exceeds 2147483647, the largest 32-bit int. 1e40 is
  // beyond the float maximum of about 3.4e38, so it counts as not finite just as "inf" does.
  const Case cases[] = {
      {{}, 2, "usage: skystrike prefs"},
      {{"frobnicate"}, 2, "usage: skystrike prefs"},
      {{"get"}, 2, "usage: skystrike prefs"},
      {{"list", "extra"}, 2, "usage: skystrike prefs"},
      {{"set", "cash", "int"}, 2, "usage: skystrike prefs"},
      {{"set", "cash", "double", "1"}, 2, "usage: skystrike prefs"},
      {{"set", "cash", "int", "12abc"}, 2, "\"12abc\" is not a whole number"},
      {{"set", "cash", "int", "3000000000"}, 2, "not a whole number"},
      {{"set", "cash", "int", "1.5"}, 2, "not a whole number"},
      {{"set", "cash", "int", ""}, 2, "not a whole number"},
      {{"set", "cash", "float", "loud"}, 2, "\"loud\" is not a finite number"},
      {{"set", "cash", "float", "nan"}, 2, "not a finite number"},
      {{"set", "cash", "float", "inf"}, 2, "not a finite number"},
      {{"set", "cash", "float", "1e40"}, 2, "not a finite number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Outcome o = prefs(c.args, data);
    EXPECT_EQ(o.status, c.status);
    EXPECT_NE(o.err.find(c.errHas), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
  }
  // One look at the end covers all the cases, since a write by any of them would change or extend
  // this list.
  EXPECT_EQ(prefs({"list"}, data).out, "cash (int) = 900\n");
}

TEST(PrefsCommand, SaysSoWhenItCannotWrite) {
  TempDir dir;
  // A plain file stands where the folder should be. Nothing can be created beneath it, whatever
  // rights the test runs with.
  const std::string notAFolder = dir.file("file");
  testing_support::writeFile(notAFolder, "x");
  testing_support::WarnCapture warnings;
  for (const std::vector<std::string>& args : {std::vector<std::string>{"set", "cash", "int", "1"}, {"reset"}}) {
    const Outcome o = prefs(args, notAFolder);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("cannot write " + notAFolder + "/prefs.db; nothing changed"), std::string::npos) << o.err;
  }
  EXPECT_EQ(testing_support::readFile(notAFolder), "x");
}

TEST(DataDir, UsesTheGivenFolderOrThePerUserOne) {
  TempDir dir;
  const std::string given = dir.file("a/b");
  EXPECT_EQ(app::resolveDataDir(given), given);
  EXPECT_TRUE(std::filesystem::is_directory(given));
  EXPECT_EQ(app::prefsPath("/x/saves"), "/x/saves/prefs.db");
  EXPECT_EQ(app::prefsPath("/x/saves/"), "/x/saves/prefs.db");

  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer that getenv returned. After this, old only
  // tells whether the variable was set at all.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  const std::string perUser = app::resolveDataDir("");
  // Put back before the checks, so later tests in this process see the original environment. A
  // variable that was unset is removed again, not left empty.
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  // Searching backwards from position 0 can only match at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(perUser.rfind(dir.path().string(), 0), 0u) << perUser;
  EXPECT_NE(perUser.back(), '/');
  EXPECT_TRUE(std::filesystem::is_directory(perUser));
}

}  // namespace
