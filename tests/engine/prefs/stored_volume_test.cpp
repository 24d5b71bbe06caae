/*
 * Checks how a stored volume is read back through the engine's preferences. A float from 0 to 1
 * comes back unchanged, a missing store or key reads as 0, and a value out of range or of the
 * wrong type is turned into a usable one with a single warning. The cases share one in-memory
 * store, which is emptied before each.
 */
#include "engine/prefs/stored_volume.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/prefs_store.h"
#include "support/warn_capture.h"

namespace {

TEST(StoredVolume, ReadsWithin0To1AndADamagedValueAsTheNearestSoundOne) {
  engine::Engine eng;
  // This has to run before the store is adopted below, while the engine has none.
  EXPECT_EQ(engine::storedVolume(eng, "sound"), 0.0f) << "no store";
  auto& prefs = eng.adoptSubsystem(engine::PrefsStore::open(":memory:"));
  struct Case {
    const char* what;
    std::function<void()> store;
    float volume;
    bool logged;
  };
  const Case cases[] = {
      {"absent", [] {}, 0.0f, false},
      {"0.6", [&] { prefs.setFloat("v", 0.6f); }, 0.6f, false},
      {"0", [&] { prefs.setFloat("v", 0.0f); }, 0.0f, false},
      {"1", [&] { prefs.setFloat("v", 1.0f); }, 1.0f, false},
      {"above 1", [&] { prefs.setFloat("v", 7.5f); }, 1.0f, true},
      {"below 0", [&] { prefs.setFloat("v", -0.25f); }, 0.0f, true},
      {"the integer 1", [&] { prefs.setInt("v", 1); }, 1.0f, true},
      {"a huge integer", [&] { prefs.setInt("v", 2147483647); }, 1.0f, true},
      {"a string", [&] { prefs.setString("v", "loud"); }, 0.0f, true},
  };
  for (const Case& c : cases) {
    prefs.resetAll();
    c.store();
    // Capturing starts after the value is written, so only what the two reads log is counted.
    testing_support::WarnCapture warns;
    EXPECT_EQ(engine::storedVolume(eng, "v"), c.volume) << c.what;
    EXPECT_EQ(engine::storedVolume(eng, "v"), c.volume) << c.what;
    EXPECT_EQ(warns.lines().size(), c.logged ? 1u : 0u) << c.what << ": logged once, not on every read";
    // A failed EXPECT doesn't stop the test, so the emptiness check keeps the index below in
    // bounds.
    if (c.logged && !warns.lines().empty()) {
      EXPECT_NE(warns.lines()[0].find("\"v\""), std::string::npos) << warns.lines()[0];
    }
  }
  prefs.setFloat("v", 9.0f);
  EXPECT_EQ(engine::storedVolume(eng, "v"), 1.0f);
  EXPECT_EQ(prefs.getFloat("v"), 9.0f) << "reading mends nothing in the store";
}

}  // namespace
