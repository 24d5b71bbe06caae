#include "app/early_start.h"

#include <gtest/gtest.h>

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

TEST(EarlyStart, OpensTheDataFoldersPrefsBesideAndHandsThemOverOnce) {
  testing_support::TempDir dir;
  engine::PrefsStore::open(app::prefsPath(dir.path().string()))->setInt("msaa", 2);
  app::EarlyStart early(inFolder(dir.path()));
  auto prefs = early.finish();
  ASSERT_NE(prefs, nullptr);
  EXPECT_EQ(prefs->getInt("msaa", -1), 2);
  EXPECT_EQ(early.finish(), nullptr);

  // A data folder not made yet is made, and its new file saves.
  const std::filesystem::path fresh = dir.path() / "new" / "folder";
  {
    app::EarlyStart other(inFolder(fresh));
    auto store = other.finish();
    ASSERT_NE(store, nullptr);
    store->setInt("msaa", 4);
  }
  EXPECT_EQ(engine::PrefsStore::open(app::prefsPath(fresh.string()))->getInt("msaa", -1), 4);
}

TEST(EarlyStart, ADamagedPrefsFileIsMovedAsideWithItsWarningAndANewOneUsed) {
  testing_support::TempDir dir;
  std::ofstream(app::prefsPath(dir.path().string()), std::ios::binary) << "not a database at all, but long enough to be read";
  testing_support::WarnCapture warned;
  {
    app::EarlyStart early(inFolder(dir.path()));
    auto prefs = early.finish();
    ASSERT_NE(prefs, nullptr);
    prefs->setInt("msaa", 2);
  }
  ASSERT_EQ(warned.lines().size(), 1u);
  EXPECT_NE(warned.lines()[0].find("moved it to"), std::string::npos) << warned.lines()[0];
  EXPECT_EQ(engine::PrefsStore::open(app::prefsPath(dir.path().string()))->getInt("msaa", -1), 2);
}

}  // namespace
