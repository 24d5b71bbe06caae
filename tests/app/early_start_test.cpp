/*
 * Checks that the early start opens the prefs and the sound and gives them to its first caller.
 * Each test works in a temporary data folder, lets EarlyStart open it, then opens the prefs file
 * again to see that values written through the handed-over store reached the disk.
 */
#include "app/early_start.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/data_dir.h"
#include "support/temp_dir.h"
#include "support/warn_capture.h"

namespace {

app::Options inFolder(const std::filesystem::path& dir) {
  app::Options o;
  o.dataDir = dir.string();
  return o;
}

TEST(EarlyStart, OpensTheDataFoldersPrefsAndTheSoundBesideAndHandsThemOverOnce) {
  testing_support::TempDir dir;
  // Saved ahead of the start: 2 differs from the fallback -1, so reading 2 proves this file was
  // opened.
  engine::PrefsStore::open(app::prefsPath(dir.path().string()))->setInt("msaa", 2);
  app::Options options = inFolder(dir.path());
  options.headless = true;  // a headless run plays no sound
  app::EarlyStart early(options);
  app::OpenedEarly opened = early.finish();
  ASSERT_NE(opened.prefs, nullptr);
  EXPECT_EQ(opened.prefs->getInt("msaa", -1), 2);
  ASSERT_NE(opened.audio, nullptr);
  EXPECT_EQ(opened.audio->mode(), engine::AudioMode::Silent);
  const app::OpenedEarly again = early.finish();
  EXPECT_EQ(again.prefs, nullptr);
  EXPECT_EQ(again.audio, nullptr);

  // A data folder not made yet is made, and its new file saves. A windowed
  // start opens its window without the Compose table and puts the
  // environment back once its threads are done.
  const std::filesystem::path fresh = dir.path() / "new" / "folder";
  {
    // When the caller's environment already sets XCOMPOSEFILE, both checks on it are left out; the
    // expected /dev/null and the later unset hold only for a variable that was unset before.
    const bool chosen = std::getenv("XCOMPOSEFILE") != nullptr;
    app::EarlyStart other(inFolder(fresh));
    if (!chosen) {
      EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/dev/null");
    }
    auto store = other.finish().prefs;
    if (!chosen) {
      EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr);
    }
    ASSERT_NE(store, nullptr);
    store->setInt("msaa", 4);
  }
  EXPECT_EQ(engine::PrefsStore::open(app::prefsPath(fresh.string()))->getInt("msaa", -1), 4);
}

TEST(EarlyStart, ADamagedPrefsFileIsMovedAsideWithItsWarningAndANewOneUsed) {
  testing_support::TempDir dir;
  // The temporary stream closes at the end of this statement, so the bytes are written before
  // EarlyStart opens the file.
  std::ofstream(app::prefsPath(dir.path().string()), std::ios::binary) << "not a database at all, but long enough to be read";
  // Has to exist before EarlyStart does, or the warning could be given before anything captures
  // it.
  testing_support::WarnCapture warned;
  {
    app::EarlyStart early(inFolder(dir.path()));
    auto prefs = early.finish().prefs;
    ASSERT_NE(prefs, nullptr);
    prefs->setInt("msaa", 2);
  }
  ASSERT_EQ(warned.lines().size(), 1u);
  EXPECT_NE(warned.lines()[0].find("moved it to"), std::string::npos) << warned.lines()[0];
  EXPECT_EQ(engine::PrefsStore::open(app::prefsPath(dir.path().string()))->getInt("msaa", -1), 2);
}

}  // namespace
