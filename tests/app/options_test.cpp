// Command-line options: what they accept, what they refuse, and that the
// README documents every one of them.
#include "app/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

std::optional<app::Options> parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "skystrike");
  std::vector<char*> argv;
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
  EXPECT_EQ(none->seed, 1u);

  const auto o = parse({"--headless", "--scene", "sandbox", "--frames", "0", "--dt", "0.02", "--seed", "42",
                        "--data-dir", "d", "--input", "i.txt", "--report", "r.json", "--size", "800x600",
                        "--no-vsync", "--fps", "30", "--fullscreen"},
                       error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->scene, "sandbox");
  EXPECT_EQ(o->frames, 0);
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
}

TEST(Options, RefusesBadValuesWithAReason) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-1"}, "--frames needs a whole number"},
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--dt", "0"}, "--dt needs a number of seconds above 0"},
      {{"--dt", "1.5"}, "--dt needs a number of seconds above 0"},
      {{"--dt", "nan"}, "--dt needs a number of seconds above 0"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--fps", "-1"}, "--fps needs a whole number"},
      {{"--size", "1280"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT"},
      {{"--scene"}, "--scene needs a value"},
      {{"--fly"}, "unknown option --fly"},
      {{"prefs"}, "prefs needs a command"},
  };
  for (const auto& [args, reason] : cases) {
    std::string error;
    EXPECT_FALSE(parse(args, error)) << args[0];
    EXPECT_NE(error.find(reason), std::string::npos) << args[0] << ": " << error;
  }
}

TEST(Options, ReadmeDocumentsEveryOptionOfTheHelp) {
  const auto readmePath = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "README.md";
  std::ifstream in(readmePath);
  ASSERT_TRUE(in) << readmePath;
  std::stringstream readme;
  readme << in.rdbuf();
  const std::string text = readme.str();
  const std::string help = app::usage();
  const std::regex option("--[a-z-]+");
  int seen = 0;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it, ++seen) {
    std::string quoted = "`";  // appended: g++ 12 warns falsely on "`" + std::string
    quoted += it->str();
    EXPECT_NE(text.find(quoted), std::string::npos) << it->str() << " is missing from the README";
  }
  EXPECT_GT(seen, 10);
}

}  // namespace
