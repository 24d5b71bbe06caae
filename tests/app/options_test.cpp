// Command-line options: what they accept, what they refuse, and that the
// README documents every one of them.
#include "app/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// Runs the parser on words given as a list and returns its result, empty when it refuses them. The
// program name goes in front because argument parsing starts after argv[0]; without it the first
// real option would be taken for the name.
std::optional<app::Options> parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "skystrike");
  std::vector<char*> argv;
  // The pointers lead into the strings held by args, so the insertion above has to come first:
  // growing the vector afterwards could move the strings and leave argv dangling. The by-value
  // parameter keeps them alive until the parser returns.
  for (auto& a : args) argv.push_back(a.data());
  return app::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(Options, DefaultsAndValues) {
  std::string error;
  const auto none = parse({}, error);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->width, 1280);
  EXPECT_EQ(none->height, 720);
  EXPECT_TRUE(none->vsync);
  EXPECT_FALSE(none->fullscreen);
  EXPECT_EQ(none->fpsCap, 0);
  EXPECT_FALSE(none->msaa);  // the stored setting or the platform's default decides
  EXPECT_EQ(none->seed, 1u);
  EXPECT_FALSE(none->autopilot);
  const auto flown = parse({"--autopilot"}, error);
  ASSERT_TRUE(flown) << error;
  EXPECT_TRUE(flown->autopilot);

  // The explicit zeros matter: "--msaa 0" has to arrive as a set value of 0, not as the unset
  // state that the defaults above show.
  const auto o = parse({"--headless", "--scene", "sandbox", "--frames", "0", "--dt", "0.02", "--seed", "42",
                        "--data-dir", "d", "--input", "i.txt", "--report", "r.json", "--size", "800x600",
                        "--no-vsync", "--fps", "30", "--fullscreen", "--msaa", "0"},
                       error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->scene, "sandbox");
  EXPECT_EQ(o->frames, 0);
  // Compared as floats because 0.02 has no exact binary form.
  EXPECT_FLOAT_EQ(*o->fixedDt, 0.02f);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->dataDir, "d");
  EXPECT_EQ(o->inputScript, "i.txt");
  EXPECT_EQ(o->reportFile, "r.json");
  EXPECT_EQ(o->width, 800);
  EXPECT_EQ(o->height, 600);
  EXPECT_FALSE(o->vsync);
  EXPECT_EQ(o->fpsCap, 30);
  EXPECT_TRUE(o->fullscreen);
  // An empty optional does not equal 0, so this fails if a given 0 is mistaken for no value.
  EXPECT_EQ(o->msaa, 0);
}

TEST(Options, RefusesBadValuesWithAReason) {
  // Each row pairs the words typed with a fragment that the error has to contain. The twenty nines
  // exceed the largest 64-bit value, 18446744073709551615. 1e-50 is above 0 as written but is too
  // small for a float, where it becomes 0, so it is refused like "0". 17 and 8193 sit one past
  // their upper limits.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--frames"}, "--frames: 1 required N missing"},
      {{"--frames", "-1"}, "--frames needs a whole number"},
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--frames", "99999999999999999999"}, "--frames needs a whole number"},
      {{"--dt", "0"}, "--dt needs a number of seconds above 0"},
      {{"--dt", "1.5"}, "--dt needs a number of seconds above 0"},
      {{"--dt", "nan"}, "--dt needs a number of seconds above 0"},
      {{"--dt", "1e-50"}, "--dt needs a number of seconds above 0"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--fps", "-1"}, "--fps needs a whole number"},
      {{"--msaa", "-1"}, "--msaa needs a whole number from 0 to 16"},
      {{"--msaa", "17"}, "--msaa needs a whole number from 0 to 16"},
      {{"--size", "1280"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "16384x16384"}, "--size needs WIDTHxHEIGHT, each side from 64 to 8192"},
      {{"--size", "1280x8193"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "1280x720x2"}, "--size needs WIDTHxHEIGHT"},
      {{"--data-dir", ""}, "--data-dir: needs a folder name"},
      {{"prefs", "list", "--data-dir", ""}, "--data-dir: needs a folder name"},
      {{"--scene"}, "--scene: 1 required NAME missing"},
      {{"--fly"}, "not expected: --fly"},
      {{"--headless", "extra"}, "not expected: extra"},
      {{"--autopilot", "--input", "i.txt"}, "--input excludes --autopilot"},
      {{"prefs"}, "prefs needs a command"},
  };
  for (const auto& [args, reason] : cases) {
    // Declared inside the loop, so a message left by one case cannot satisfy the next.
    std::string error;
    EXPECT_FALSE(parse(args, error)) << args[0];
    EXPECT_NE(error.find(reason), std::string::npos) << args[0] << ": " << error;
  }
}

// Numbers read one way for every option: the whole text in plain decimal.
// Spaces around a number, hex, a leading '+' and digit separators are all
// refused alike, and a leading 0 is not octal.
TEST(Options, NumbersAreReadWholeInPlainDecimal) {
  // The refused spellings mostly stand for values that would be accepted in plain form: 0x1p-3 is
  // 0.125, and " 0.02" differs from the first row only by its space. That way a refusal can only
  // come from the spelling, not from the range.
  const std::pair<const char*, bool> dts[] = {
      {"0.02", true}, {".5", true}, {"2e-2", true}, {"1", true},
      {" 0.02", false}, {"0.02 ", false}, {"0x1p-3", false}, {"+0.02", false}, {"0,02", false}, {"", false},
      {"inf", false},
  };
  for (const auto& [text, accepted] : dts) {
    std::string error;
    EXPECT_EQ(parse({"--dt", text}, error).has_value(), accepted) << '"' << text << "\" " << error;
  }
  // "5.0" is whole in value but is still refused, because the decimal point is not part of a whole
  // number's text.
  const std::pair<const char*, bool> frames[] = {
      {"010", true}, {"0", true}, {" 5", false}, {"5 ", false}, {"0x10", false}, {"+5", false}, {"1_000", false},
      {"5.0", false},
  };
  for (const auto& [text, accepted] : frames) {
    std::string error;
    const auto o = parse({"--frames", text}, error);
    EXPECT_EQ(o.has_value(), accepted) << '"' << text << "\" " << error;
    // The text is wrapped in a std::string so that characters are compared, not pointers. Read as
    // octal, 010 would give 8; the expected value is 10.
    if (o && std::string(text) == "010") {
      EXPECT_EQ(o->frames, 10);
    }
  }
  std::string error;
  // The seed is the largest unsigned 64-bit number, so it would be lost in a signed or narrower
  // type on the way. 8192x64 uses both ends of the permitted side length, which shows that the
  // limits are inclusive.
  const auto big = parse({"--seed", "18446744073709551615", "--size", "8192x64"}, error);
  ASSERT_TRUE(big) << error;
  EXPECT_EQ(big->seed, 18446744073709551615u);
  EXPECT_EQ(big->width, 8192);
  EXPECT_EQ(big->height, 64);
}

TEST(Options, LaterValuesWinAndHelpIsAskedFor) {
  std::string error;
  const auto o = parse({"--frames", "3", "--scene", "a", "--frames", "4", "--scene", "b"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->frames, 4);
  EXPECT_EQ(o->scene, "b");
  // Asking for help is a successful parse with a flag set, not a refusal, and it works after other
  // options too.
  for (const char* help : {"--help", "-h"}) {
    const auto h = parse({"--headless", help}, error);
    ASSERT_TRUE(h) << help;
    EXPECT_TRUE(h->help);
  }
}

// The prefs command's words pass through as typed, a value starting with '-'
// included; --data-dir may come anywhere after "prefs".
TEST(Options, PrefsCommandKeepsItsWordsAndTakesTheDataFolder) {
  // The left list is what is typed, the right one what prefsCommand holds. "prefs" itself and the
  // --data-dir pair are taken out, so "prefs --data-dir d get cash" leaves "get cash". As values,
  // -h must not ask for help and --ace must not be refused as an unknown option.
  const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
      {{"prefs", "list"}, {"list"}},
      {{"prefs", "set", "cash", "int", "-5"}, {"set", "cash", "int", "-5"}},
      {{"prefs", "set", "name", "string", "-h"}, {"set", "name", "string", "-h"}},
      {{"prefs", "set", "name", "string", "--ace"}, {"set", "name", "string", "--ace"}},
      {{"prefs", "--data-dir", "d", "get", "cash"}, {"get", "cash"}},
      {{"prefs", "get", "cash", "--data-dir", "d"}, {"get", "cash"}},
  };
  for (const auto& [args, words] : cases) {
    std::string error;
    const auto o = parse(args, error);
    ASSERT_TRUE(o) << args.back() << ": " << error;
    EXPECT_EQ(o->prefsCommand, words);
    // Only the rows that name a folder have a dataDir to compare.
    if (std::find(args.begin(), args.end(), "--data-dir") != args.end()) {
      EXPECT_EQ(o->dataDir, "d");
    }
  }
}

TEST(Options, ReadmeDocumentsEveryOptionOfTheHelp) {
  // Three steps up from this source file: tests/app, tests, then the project root. Moving the file
  // to another depth breaks the path, and the source tree has to be present when the test runs.
  const auto readmePath = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "README.md";
  std::ifstream in(readmePath);
  ASSERT_TRUE(in) << readmePath;
  std::stringstream readme;
  readme << in.rdbuf();
  const std::string text = readme.str();
  const std::string help = app::usage();
  // Two hyphens followed by lower-case letters or hyphens: this picks the long option names out of
  // the help text and leaves out "-h" and placeholders such as N.
  const std::regex option("--[a-z-]+");
  int seen = 0;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it, ++seen) {
    // Only the opening backquote is required, so the README may put a value after the name inside
    // the same quotes.
    std::string quoted = "`";  // appended: g++ 12 warns falsely on "`" + std::string
    quoted += it->str();
    EXPECT_NE(text.find(quoted), std::string::npos) << it->str() << " is missing from the README";
  }
  // Guards against an empty pass: if the help text were blank or changed its form, the loop would
  // find nothing and check nothing. An option mentioned twice counts twice.
  EXPECT_GT(seen, 10);
}

}  // namespace
