/*
 * Exercises a store of typed settings kept in an SQLite file, with the emphasis on what happens
 * when things go wrong. Most tests follow one path: prepare a file or folder in a temporary
 * directory, open the store under a warning capture, set some values, then open the path again to
 * see what really reached the disk. Stores are closed by leaving a scope, so the order of scopes
 * decides what a later open or a raw read of the bytes can see. Cases that need a kill, lowered
 * limits, dropped rights or a private mount run in a child process, which mostly sends its
 * findings back as text for the parent to compare.
 */
#include "engine/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/core/engine.h"
#include "support/child_process.h"
#include "support/warn_capture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefsStore;
using testing_support::WarnCapture;
using testing_support::TempDir;

// Goes past the store with a plain SQLite connection, to build files the store itself would not
// write. The fatal check on opening leaves just this function, not the calling test. The error
// text belongs to SQLite and is freed with its own call, which accepts null.
void execSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// "key=type:value" per entry, one line each: easy to compare and to ship
// back from a child process.
std::string dump(const PrefsStore& store) {
  std::string out;
  for (const auto& e : store.all()) out += e.key + "=" + engine::prefTypeName(e.type) + ":" + e.value + "\n";
  return out;
}

// Matching rfind at position 0 tests for a prefix. Directory order is unspecified, so the result
// is sorted; a shorter name sorts before the same name with a suffix, which puts "x" ahead of
// "x-wal".
std::vector<fs::path> filesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  return found;
}

TEST(PrefsStore, TypesAreKeptApartAndReadsFallBackToTheirDefault) {
  // SQLite takes this name to mean a database in memory, so the test leaves no file behind.
  auto store = PrefsStore::open(":memory:");
  store->setInt("cash", 1500);
  store->setFloat("sound", 0.6f);
  store->setString("level", "Scene2d");

  EXPECT_EQ(store->getInt("cash"), 1500);
  EXPECT_FLOAT_EQ(store->getFloat("sound"), 0.6f);
  EXPECT_EQ(store->getString("level"), "Scene2d");

  // The launchers read the float volume as an int with default 1.
  EXPECT_EQ(store->getInt("sound", 1), 1);
  EXPECT_FLOAT_EQ(store->getFloat("cash", 2.5f), 2.5f);
  EXPECT_EQ(store->getString("cash", "none"), "none");
  // A value of another type is never converted: asking for the string "Scene2d" as an int gives
  // the caller's default, just as an absent key does.
  EXPECT_EQ(store->getInt("level", -3), -3);

  // Absent keys, with and without a default; keys are case-sensitive.
  EXPECT_EQ(store->getInt("Cash"), 0);
  EXPECT_EQ(store->getInt("UnLockedLevel", 1), 1);
  EXPECT_FLOAT_EQ(store->getFloat("star1"), 0.0f);
  EXPECT_EQ(store->getString("LEVEL"), "");
  EXPECT_TRUE(store->hasKey("sound"));
  EXPECT_FALSE(store->hasKey("Sound"));

  // A set replaces the value and its type.
  store->setString("cash", "broke");
  EXPECT_EQ(store->getInt("cash", 7), 7);
  EXPECT_EQ(store->getString("cash"), "broke");
}

TEST(PrefsStore, ValuesSurviveARestartExactly) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  // The value carries its own type, which picks the setter and getter below, while listed is the
  // text the store should show for it.
  struct Case {
    const char* key;
    std::variant<int, float, std::string> value;
    const char* listed;
  };
  // These cover both ends of int, a float that needs eight digits to read back the same, a very
  // small float, an empty string, bytes outside ASCII, and quotes in a key that would break a
  // statement built by pasting text together.
  const Case cases[] = {
      {"UnLockedLevel", 6, "int:6"},
      {"cash", INT_MAX, "int:2147483647"},
      {"debt", INT_MIN, "int:-2147483648"},
      {"music", 0.3f, "float:0.3"},
      {"star1", 1.0f / 3.0f, "float:0.33333334"},
      {"tiny", 1e-38f, "float:1e-38"},
      {"level", std::string("Scene1d"), "string:Scene1d"},
      {"empty", std::string(), "string:"},
      {"x'); DROP TABLE prefs; --", std::string("it's \"quoted\"\nand multi-line"),
       "string:it's \"quoted\"\nand multi-line"},
      {"pilote\xc3\xa9", std::string("caf\xc3\xa9"), "string:caf\xc3\xa9"},
  };
  std::string expected;
  {
    // The inner scope closes this store, so the open that follows has to read the values from disk
    // as a new run would.
    auto store = PrefsStore::open(path);
    for (const auto& c : cases) {
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The visitor gets a const reference, so decay_t strips it down to the bare type
            // before the comparison. The branches are chosen at compile time, because each setter
            // takes a different type.
            if constexpr (std::is_same_v<T, int>) store->setInt(c.key, v);
            else if constexpr (std::is_same_v<T, float>) store->setFloat(c.key, v);
            else store->setString(c.key, v);
          },
          c.value);
    }
    expected = dump(*store);
    EXPECT_TRUE(store->savesToDisk());
  }
  // The capture starts before the second open, so that opening a good file without a warning is
  // checked too.
  WarnCapture log;
  auto store = PrefsStore::open(path);
  EXPECT_EQ(dump(*store), expected);
  EXPECT_TRUE(log.lines().empty());
  for (const auto& c : cases) {
    EXPECT_TRUE(store->hasKey(c.key)) << c.key;
    if (const int* i = std::get_if<int>(&c.value)) {
      EXPECT_EQ(store->getInt(c.key), *i);
    } else if (const float* f = std::get_if<float>(&c.value)) {
      EXPECT_EQ(store->getFloat(c.key), *f);  // bit-exact
    } else {
      EXPECT_EQ(store->getString(c.key), std::get<std::string>(c.value));
    }
  }
  // Listed sorted by key (byte order), with type and text.
  const auto entries = store->all();
  // Equal sizes together with the lookup of each case below mean that nothing extra was stored.
  ASSERT_EQ(entries.size(), std::size(cases));
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.key < b.key; }));
  for (const auto& c : cases) {
    const auto it = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e.key == c.key; });
    ASSERT_NE(it, entries.end());
    EXPECT_EQ(std::string(engine::prefTypeName(it->type)) + ":" + it->value, c.listed);
  }
}

TEST(PrefsStore, ANonFiniteFloatIsRefusedAndTheKeyKeepsItsValue) {
  WarnCapture log;
  auto store = PrefsStore::open(":memory:");
  // A good value goes in first, so that the refused NaN has something it could wrongly overwrite.
  // The key star3 has no earlier value and must stay absent.
  store->setFloat("star2", 0.5f);
  store->setFloat("star2", std::nanf(""));
  store->setFloat("star3", INFINITY);
  EXPECT_FLOAT_EQ(store->getFloat("star2"), 0.5f);
  EXPECT_FALSE(store->hasKey("star3"));
  // One warning for the NaN and one for the infinity; the good set before them gives none.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("\"star2\""), std::string::npos) << log.lines()[0];
}

TEST(PrefsStore, AKilledProcessKeepsEverythingItSet) {
  struct Ending {
    const char* name;
    // Lambdas that capture nothing convert to plain function pointers. Both endings leave without
    // running destructors, so the store gets no chance to save on closing.
    void (*leave)();
  };
  const Ending endings[] = {
      {"SIGKILL", [] { raise(SIGKILL); }},
      {"_exit without closing", [] { _exit(0); }},
  };
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.name);
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    // The temporary store is destroyed at the end of this statement, so the file is complete and
    // closed before the child starts.
    PrefsStore::open(path)->setInt("cash", 100);  // an earlier run
    testing_support::runInChild([&] {
      auto store = PrefsStore::open(path);
      // Reads the earlier run's 100 and adds 1000, so the 1100 expected later proves that both the
      // old value and the new one held.
      store->setInt("cash", store->getInt("cash") + 1000);
      store->setString("level", "Scene3");
      store->setFloat("star2", 0.75f);
      ending.leave();
      // Not reached, since both endings leave the process; it is there to give the lambda its
      // return type.
      return std::string();
    });
    auto store = PrefsStore::open(path);
    EXPECT_EQ(store->getInt("cash"), 1100);
    EXPECT_EQ(store->getString("level"), "Scene3");
    EXPECT_FLOAT_EQ(store->getFloat("star2"), 0.75f);
  }
}

// Several processes creating the store at once (a game and the prefs command,
// say) all keep what they set; so do two running on one store.
TEST(PrefsStore, ProcessesSharingOneStoreAllKeepWhatTheySet) {
  // Which process gets to create the file first changes from run to run, so the race is repeated
  // with a new folder each round.
  constexpr int kRounds = 12;
  constexpr int kProcesses = 4;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    const auto results = testing_support::runInChildrenTogether(kProcesses, [&](int i) {
      WarnCapture log;
      auto store = PrefsStore::open(path);
      // Each process writes under its own prefix, such as "p2-17", so a lost write shows as a
      // missing key. The "shared" key is written by all of them, to make them contend for one row
      // as well.
      const std::string own = "p" + std::to_string(i) + "-";
      for (int n = 0; n < 40; ++n) {
        store->setInt(own + std::to_string(n), n);
        store->setInt("shared", i);
      }
      // An empty answer means success: problems and warnings come back as text, so the parent can
      // show them when its comparison fails.
      std::string out = store->savesToDisk() ? "" : "not saved\n";
      for (const auto& line : log.lines()) out += line + "\n";
      return out;
    });
    for (const auto& r : results) {
      EXPECT_TRUE(r.exitedCleanly());
      EXPECT_EQ(r.output, "");
    }
    auto store = PrefsStore::open(path);
    // Four processes with 40 keys each, plus the one shared key, make 161.
    EXPECT_EQ(store->all().size(), std::size_t{kProcesses * 40 + 1});
    for (int i = 0; i < kProcesses; ++i)
      for (int n = 0; n < 40; n += 13) EXPECT_EQ(store->getInt("p" + std::to_string(i) + "-" + std::to_string(n), -1), n);
    // Whoever wrote last wins, and that is not predictable, so only the range 0 to 3 is checked.
    // The default of -1 would fail the next line if the key were missing.
    EXPECT_LT(store->getInt("shared", -1), kProcesses);
    EXPECT_GE(store->getInt("shared", -1), 0);
  }
}

// Files that are not a prefs store of ours are moved aside, byte for byte,
// and the game starts on defaults with a fresh file in their place.
TEST(PrefsStore, ADamagedFileIsMovedAsideAndTheStoreStartsAfresh) {
  struct Case {
    const char* name;
    // Builds the bad file at the given path and leaves it closed, because its bytes are read for
    // comparison straight afterwards.
    std::function<void(const std::string& path)> make;
  };
  const Case cases[] = {
      {"garbage bytes with a log beside them",
       [](const std::string& path) {
         std::string junk;
         for (int i = 0; i < 200; ++i) junk += "this is not a database ";
         testing_support::writeFile(path, junk);
         testing_support::writeFile(path + "-wal", "not a log either");
       }},
      {"truncated store",
       [](const std::string& path) {
         {
           // Three hundred values of 100 bytes spread over many pages, so cutting the file in half
           // loses real data. The scope closes the store first, so that the file holds the rows
           // before its size is taken.
           auto store = PrefsStore::open(path);
           for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(100, 'v'));
         }
         fs::resize_file(path, fs::file_size(path) / 2);
       }},
      {"another program's database",
       [](const std::string& path) {
         // A sound SQLite file, but with no prefs table: being readable is not enough for it to be
         // used as the store.
         execSql(path, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ace', 3);");
       }},
      {"a prefs table of another shape",
       [](const std::string& path) {
         // The table has the right name and column names but lacks the key constraint and the
         // strict typing that the store's own table has.
         execSql(path, "CREATE TABLE prefs (key TEXT, value TEXT); INSERT INTO prefs VALUES ('cash', '12');");
       }},
      {"a store whose header names a file format SQLite does not know",
       [](const std::string& path) {
         PrefsStore::open(path)->setInt("cash", 12);
         std::string bytes = testing_support::readFile(path);
         // The number is stored in four bytes with the highest first, so changing the last of them
         // makes the whole value 5.
         bytes[47] = 5;  // the schema format number: 1 to 4
         testing_support::writeFile(path, bytes);
       }},
      {"rows out of key order (a write would go where no read finds it)",
       [](const std::string& path) {
         {
           auto store = PrefsStore::open(path);
           store->setInt("Q1", 1);
           store->setInt("Q2", 2);
         }
         std::string bytes = testing_support::readFile(path);
         const auto first = bytes.find("Q1"), second = bytes.find("Q2");
         ASSERT_NE(first, std::string::npos);
         ASSERT_NE(second, std::string::npos);
         // Swaps just the digits, so the row stored first now says Q2 and the second says Q1.
         // Lengths and positions stay the same, which leaves a file that is well formed apart from
         // its order.
         std::swap(bytes[first + 1], bytes[second + 1]);
         testing_support::writeFile(path, bytes);
       }},
      {"a row whose length is far larger than the file",
       [](const std::string& path) {
         // Small pages keep the row on the first page, where the length is read whole.
         execSql(path,
                 "PRAGMA page_size = 512; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) "
                 "STRICT, WITHOUT ROWID; INSERT INTO prefs VALUES ('cash', 12);");
         std::string bytes = testing_support::readFile(path);
         // On the first page the 100-byte file header is followed by an 8-byte page header and
         // then the two-byte cell positions, highest byte first, so the first one is at 108. Bytes
         // 0x01 and 0x72 give 0x172, or 370. The casts stop a byte above 127 from turning negative
         // and spoiling the sum.
         const std::size_t firstCell = static_cast<unsigned char>(bytes[108]) << 8 | static_cast<unsigned char>(bytes[109]);
         // A cell begins with its length, written in at most nine bytes. Nine bytes of 0xff are
         // the longest form and give a length no file could hold.
         bytes.replace(firstCell, 9, 9, '\xff');
         testing_support::writeFile(path, bytes);
       }},
      {"values of no known type in a table whose kind is misspelt",
       [](const std::string& path) {
         // Opening must not stamp the file as new: it goes aside as it was found.
         execSql(path,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;"
                 "INSERT INTO prefs VALUES ('blob', x'00ff'); PRAGMA writable_schema = ON;"
                 "UPDATE sqlite_schema SET type = 'tAble' WHERE name = 'prefs';");
       }},
      {"an empty store whose header asks for a newer format to write",
       [](const std::string& path) {
         // Creating a table and dropping it makes SQLite write a proper file that holds no tables,
         // which gives a header to change.
         execSql(path, "CREATE TABLE t (x); DROP TABLE t;");
         std::string bytes = testing_support::readFile(path);
         bytes[18] = 3;  // the format version needed to write: 1 or 2
         testing_support::writeFile(path, bytes);
       }},
      {"a database of another application",
       [](const std::string& path) {
         // The table matches the store's own shape, so the application id is all that tells this
         // file apart.
         execSql(path,
                 "PRAGMA application_id = 42; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) "
                 "STRICT, WITHOUT ROWID;");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    c.make(path);
    // The bytes are read before the store opens the path, since opening is what moves the file.
    const std::string original = testing_support::readFile(path);
    const bool hadLog = fs::exists(path + "-wal");
    const std::string originalLog = hadLog ? testing_support::readFile(path + "-wal") : "";
    {
      WarnCapture log;
      auto store = PrefsStore::open(path);
      EXPECT_TRUE(store->all().empty());
      EXPECT_TRUE(store->savesToDisk());
      // One line has to cover the whole event, even when a log is moved along with the file.
      ASSERT_EQ(log.lines().size(), 1u);
      const std::string& line = log.lines()[0];
      EXPECT_NE(line.find(path), std::string::npos) << line;
      EXPECT_NE(line.find("moved it to " + path + ".damaged-"), std::string::npos) << line;
      store->setInt("cash", 5);
    }
    // Sorted, the moved file comes first, then its companions.
    const auto aside = filesStartingWith(dir.path(), "prefs.db.damaged-");
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(testing_support::readFile(aside[0].string()), original);
    if (hadLog) {
      // The log must keep its suffix behind the new name, because SQLite finds a log by adding
      // "-wal" to the database's own name.
      EXPECT_EQ(testing_support::readFile(aside[0].string() + "-wal"), originalLog);
    }
    WarnCapture log;
    EXPECT_EQ(PrefsStore::open(path)->getInt("cash"), 5);
    EXPECT_TRUE(log.lines().empty());
  }
}

// What SQLite cannot use as a file, at the store's path or at its log's or
// index's, is moved aside and a fresh file started; a good store beside a bad
// log or index keeps its values.
TEST(PrefsStore, WhatIsNotAFileIsMovedAsideAndTheStoreStartsAfresh) {
  struct Case {
    const char* name;
    const char* blocker;  // the name that is moved aside
    std::function<void(const std::string& path)> make;
    // True when the store itself is good and only its log or index name is taken, so the saved 5
    // must still be read.
    bool keepsValues;
  };
  const auto goodStore = [](const std::string& path) { PrefsStore::open(path)->setInt("cash", 5); };
  const Case cases[] = {
      {"a folder", "prefs.db",
       [](const std::string& path) {
         fs::create_directory(path);
         testing_support::writeFile(path + "/note.txt", "kept");
       },
       false},
      {"a link to nowhere", "prefs.db", [](const std::string& path) { fs::create_symlink("/nonexistent/x/prefs.db", path); },
       false},
      {"a link to a folder", "prefs.db",
       [](const std::string& path) {
         fs::create_directory(path + "-target");
         fs::create_directory_symlink(path + "-target", path);
       },
       false},
      {"a pipe", "prefs.db", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, false},
      {"a folder named as the log", "prefs.db-wal",
       [&](const std::string& path) {
         // The store is made and closed before the folder goes in, so its value is in the main
         // file and does not depend on the log whose name is about to be taken.
         goodStore(path);
         fs::create_directory(path + "-wal");
       },
       true},
      {"a folder named as the index", "prefs.db-shm",
       [&](const std::string& path) {
         goodStore(path);
         fs::create_directory(path + "-shm");
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    const std::string blocker = dir.file(c.blocker);
    c.make(path);
    // symlink_status looks at the link itself and not its target, so a link is recorded as a link
    // even when it leads nowhere.
    const fs::file_type type = fs::symlink_status(blocker).type();
    {
      WarnCapture log;
      auto store = PrefsStore::open(path);
      EXPECT_EQ(store->getInt("cash"), c.keepsValues ? 5 : 0);
      EXPECT_TRUE(store->savesToDisk());
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].find(blocker + " was "), std::string::npos) << log.lines()[0];
      EXPECT_NE(log.lines()[0].find("moved it to " + blocker + ".damaged-"), std::string::npos) << log.lines()[0];
      store->setString("level", "Scene2");
    }
    const auto aside = filesStartingWith(dir.path(), std::string(c.blocker) + ".damaged-");
    // Searching by the blocker's name shows that the log or index alone was moved; its prefix
    // would not match a moved main file.
    ASSERT_EQ(aside.size(), 1u);
    // What was moved is still the same kind of thing: a link stays a link, and a pipe stays a
    // pipe.
    EXPECT_EQ(fs::symlink_status(aside[0]).type(), type);
    WarnCapture log;
    auto store = PrefsStore::open(path);
    EXPECT_EQ(store->getString("level"), "Scene2");
    EXPECT_EQ(store->getInt("cash"), c.keepsValues ? 5 : 0);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
  }
  // A link to a file not made yet is followed, not moved: SQLite makes the file.
  TempDir dir;
  // A relative target is looked up from the folder the link is in, so the new file appears beside
  // the link. Unlike the link to nowhere above, its folder exists, so SQLite can create the file.
  fs::create_symlink("elsewhere.db", dir.file("prefs.db"));
  WarnCapture log;
  PrefsStore::open(dir.file("prefs.db"))->setInt("cash", 7);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(PrefsStore::open(dir.file("elsewhere.db"))->getInt("cash"), 7);
}

TEST(PrefsStore, ValuesOfNoKnownTypeAreSetAsideWithTheirFileAndTheRestIsKept) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  PrefsStore::open(path).reset();  // our own empty file
  // Three good rows and three the store has no type for: 5000000000 is over the int limit of
  // 2147483647, the blob is raw bytes, and 9e999 is too large for a double and becomes infinity.
  execSql(path,
          "INSERT INTO prefs VALUES ('cash', 4000), ('level', 'Scene4'), ('music', 0.25),"
          " ('huge', 5000000000), ('blob', x'00ff'), ('inf', 9e999);");
  // Taken with the bad rows still inside, because the file set aside must keep them exactly as
  // they were.
  const std::string original = testing_support::readFile(path);
  {
    WarnCapture log;
    auto store = PrefsStore::open(path);
    EXPECT_EQ(dump(*store), "cash=int:4000\nlevel=string:Scene4\nmusic=float:0.25\n");
    ASSERT_EQ(log.lines().size(), 1u);
    // The bad keys are named in key order, although they were inserted as huge, blob, inf.
    EXPECT_NE(log.lines()[0].find("\"blob\", \"huge\", \"inf\""), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("kept the 3 good values"), std::string::npos) << log.lines()[0];
  }
  const auto aside = filesStartingWith(dir.path(), "prefs.db.damaged-");
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(testing_support::readFile(aside[0].string()), original);
  // A second open gives the same three values, so they were written to the new file and not just
  // held in memory.
  EXPECT_EQ(dump(*PrefsStore::open(path)), "cash=int:4000\nlevel=string:Scene4\nmusic=float:0.25\n");
}

// A header asking for a newer format to write leaves a file SQLite reads but
// never writes: its values move to a fresh file and saving goes on.
TEST(PrefsStore, AFileThatCanBeReadButNeverWrittenIsSetAsideKeepingItsValues) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  {
    auto store = PrefsStore::open(path);
    store->setInt("cash", 4000);
    store->setString("level", "Scene4");
  }
  std::string bytes = testing_support::readFile(path);
  // The read version next to this byte is left alone, so SQLite still opens the file but treats it
  // as read-only. The earlier case with the same change held no values; this one does, and they
  // must come across.
  bytes[18] = 3;  // the format version needed to write: 1 or 2
  testing_support::writeFile(path, bytes);
  {
    WarnCapture log;
    auto store = PrefsStore::open(path);
    EXPECT_EQ(dump(*store), "cash=int:4000\nlevel=string:Scene4\n");
    EXPECT_TRUE(store->savesToDisk());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("kept the 2 good values"), std::string::npos) << log.lines()[0];
    // Changes a value that was carried over, which the last open must find as 4100 in the fresh
    // file.
    store->setInt("cash", 4100);
  }
  EXPECT_FALSE(filesStartingWith(dir.path(), "prefs.db.damaged-").empty());
  WarnCapture log;
  EXPECT_EQ(PrefsStore::open(path)->getInt("cash"), 4100);
  EXPECT_TRUE(log.lines().empty());
}

// A child that cannot write the folder: root would write anyway, so it drops
// to an unprivileged user first.
std::string asUnprivileged(const std::function<std::string()>& fn) {
  return testing_support::runInChild([&] {
           // The user is changed inside the child, so the test process keeps its rights. If the
           // change fails, the text returned matches none of the reports expected by the callers,
           // and the test fails rather than passing as root.
           if (geteuid() == 0 && setuid(65534) != 0) return std::string("could not drop root");
           return fn();
         }).output;
}

TEST(PrefsStore, AReadOnlyFolderKeepsTheGameGoingInMemory) {
  TempDir dir;
  const fs::path folder = dir.path() / "saves";
  fs::create_directory(folder);
  const std::string path = (folder / "prefs.db").string();
  {
    auto store = PrefsStore::open(path);
    store->setInt("cash", 2500);
    store->setFloat("sound", 0.6f);
  }
  const std::string original = testing_support::readFile(path);
  // The temporary directory may be closed to other users, and the child could then not even reach
  // the folder inside it.
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
  // Reading and entering stay allowed but writing does not, so the store can be read while no log,
  // index or moved file can be created beside it. This comes after the store was filled, which
  // needed a writable folder.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Its parent folder does not exist, so there is nothing to read, and the read-only folder above
  // it prevents creating one.
  const std::string missing = (folder / "none" / "prefs.db").string();

  for (const std::string& where : {path, missing}) {
    SCOPED_TRACE(where);
    const std::string report = asUnprivileged([&] {
      WarnCapture log;
      auto store = PrefsStore::open(where);
      std::ostringstream out;
      out << "read " << store->getInt("cash") << "\n";
      // Each round reads back the value set before it, so the sum only comes out right if memory
      // keeps the changes: 2500 becomes 2800, and a store that starts empty reaches 300.
      for (int i = 1; i <= 3; ++i) store->setInt("cash", store->getInt("cash") + 100);
      store->setString("level", "Scene2");
      out << "now " << store->getInt("cash") << " " << store->getString("level") << "\n";
      out << "saves " << store->savesToDisk() << "\n";
      // Four sets cannot be saved, yet the player is told once, when the store is opened or at the
      // first failure.
      out << "warnings " << log.lines().size() << "\n";
      for (const auto& line : log.lines()) out << line << "\n";
      return out.str();
    });
    const bool hadFile = where == path;
    EXPECT_NE(report.find(hadFile ? "read 2500\n" : "read 0\n"), std::string::npos) << report;
    EXPECT_NE(report.find(hadFile ? "now 2800 Scene2\n" : "now 300 Scene2\n"), std::string::npos) << report;
    EXPECT_NE(report.find("saves 0\nwarnings 1\n"), std::string::npos) << report;
    EXPECT_NE(report.find(where), std::string::npos) << report;
  }
  EXPECT_EQ(testing_support::readFile(path), original);
  // The prefix would also match a log, an index or a moved copy, so a count of one means that
  // nothing was left beside the original.
  EXPECT_EQ(filesStartingWith(folder, "prefs.db").size(), 1u);
}

// When what is in the way cannot be moved, the store runs in memory and says
// once, clearly, that progress will not be saved.
TEST(PrefsStore, WhatCannotBeMovedAsideIsSaidOnceAndTheGameGoesOnInMemory) {
  struct Case {
    const char* name;
    const char* blocker;
    int cash;  // what the store still reads
  };
  const Case cases[] = {{"a folder as the store", "prefs.db", 0}, {"a folder as the log", "prefs.db-wal", 2500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path folder = dir.path() / "saves";
    fs::create_directory(folder);
    const std::string path = (folder / "prefs.db").string();
    // A cash of 0 marks the case where the folder takes the store's own name, so no store may be
    // made there first.
    if (c.cash) PrefsStore::open(path)->setInt("cash", c.cash);
    // This has to happen while the folder is still writable; the permissions are taken away just
    // below.
    fs::create_directory(folder / c.blocker);
    fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string report = asUnprivileged([&] {
      WarnCapture log;
      auto store = PrefsStore::open(path);
      std::ostringstream out;
      out << "read " << store->getInt("cash") << "\n";
      for (int i = 0; i < 3; ++i) store->setInt("cash", store->getInt("cash") + 100);
      out << "now " << store->getInt("cash") << " saves " << store->savesToDisk() << "\n";
      for (const auto& line : log.lines()) out << line << "\n";
      return out.str();
    });
    const std::string expected = "read " + std::to_string(c.cash) + "\nnow " + std::to_string(c.cash + 300) +
                                 " saves 0\nprefs: " + (folder / c.blocker).string() +
                                 " is a folder, not a file, and cannot be moved aside (Permission denied): "
                                 "progress will not be saved this run\n";
    // Comparing the whole text also proves that there was one warning and no other. The blocker is
    // named rather than the store, so the player knows what to remove.
    EXPECT_EQ(report, expected);
  }
}

TEST(PrefsStore, AFullDiskKeepsValuesInMemoryAndSavesThemOnceWritesWorkAgain) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  PrefsStore::open(path)->setInt("cash", 10);
  // In a child: the file size limit stands for a full disk.
  const std::string report = testing_support::runInChild([&] {
    WarnCapture log;
    auto store = PrefsStore::open(path);
    // Writing past the size limit normally kills the process with this signal. Ignored, it lets
    // the write fail with an error the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. It can be raised again up to the hard limit without special
    // rights, which the second half of the test relies on.
    const rlim_t normal = limit.rlim_cur;
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);
    store->setInt("cash", 20);
    store->setString("level", "Scene5");
    std::ostringstream out;
    out << "full: " << store->getInt("cash") << " " << store->getString("level") << " saves " << store->savesToDisk()
        << " warnings " << log.lines().size() << "\n";
    limit.rlim_cur = normal;
    setrlimit(RLIMIT_FSIZE, &limit);
    // One new set after room returns must also save the two that failed, so the reader below finds
    // cash, level and music together.
    store->setFloat("music", 0.3f);
    // The count stays at 1: the second failed set added no warning, and neither did the recovery.
    out << "again: saves " << store->savesToDisk() << " warnings " << log.lines().size() << "\n";
    // What another reader sees while this store is still open.
    out << dump(*PrefsStore::open(path));
    for (const auto& line : log.lines()) out << line << "\n";
    return out.str();
  }).output;
  // Searching backwards from position 0 can match only at the very start, so this compares the
  // beginning of the report and leaves the warning text for the next check.
  EXPECT_EQ(report.rfind("full: 20 Scene5 saves 0 warnings 1\n"
                         "again: saves 1 warnings 1\n"
                         "cash=int:20\nlevel=string:Scene5\nmusic=float:0.3\n",
                         0),
            0u)
      << report;
  EXPECT_NE(report.find("could not save \"cash\" to " + path + " (database or disk is full)"), std::string::npos)
      << report;
}

// A store made on a full disk says why it cannot save: the disk is full.
TEST(PrefsStore, AStoreMadeOnAFullDiskSaysTheDiskIsFull) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  const std::string report = testing_support::runInChild([&] {
    WarnCapture log;
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Lowered before the store is opened, so here even creating the database fails, not just a
    // later change.
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);
    auto store = PrefsStore::open(path);
    store->setInt("cash", 20);
    std::string out = "saves " + std::to_string(store->savesToDisk()) + "\n";
    for (const auto& line : log.lines()) out += line + "\n";
    return out;
  }).output;
  // The reason has to be the full disk and not a damaged file, as there is nothing here to move
  // aside.
  EXPECT_EQ(report.rfind("saves 0\nprefs: cannot save to " + path + " (database or disk is full)", 0), 0u) << report;
}

// A disk that is really full: a tiny memory file system in a mount namespace
// of the child's own, which vanishes with it. Skipped where the machine
// allows no such namespace.
TEST(PrefsStore, AReallyFullDiskIsSaidToBeFull) {
  TempDir dir;
  const fs::path disk = dir.path() / "disk";
  fs::create_directory(disk);
  const std::string path = (disk / "prefs.db").string();
  const std::string report = testing_support::runInChild([&]() -> std::string {
    // Root may mount in a new mount namespace directly. Another user needs a new user namespace as
    // well, since that is where it gets the right to mount.
    const int flags = geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
    // Marking the whole tree private first keeps the mount from spreading back to the parent's
    // view of the file system. A failure at one of these steps ends the child with "skip" before
    // the store is touched.
    if (unshare(flags) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
      return "skip";
    WarnCapture log;
    const auto fillTheDisk = [&] {
      std::ofstream fill((disk / "fill").string(), std::ios::binary | std::ios::trunc);
      const std::string block(4096, 'x');
      // Each block is flushed at once, so the full disk is noticed in the loop instead of staying
      // hidden in the stream's buffer. The file is truncated on opening, so a second call starts
      // over and fills whatever is free by then.
      while (fill.write(block.data(), block.size()) && fill.flush()) {
      }
    };
    auto store = PrefsStore::open(path);
    store->setInt("cash", 10);
    fillTheDisk();
    // A short value might fit into space the file already has; 20000 characters cannot, so this
    // write must fail.
    store->setString("level", std::string(20000, 'L'));  // needs new pages
    std::string out = "saves " + std::to_string(store->savesToDisk()) + "\n";
    // Emptying the filler gives its space back while the store still holds the unsaved value.
    fs::resize_file(disk / "fill", 0);
    store.reset();  // retries what waited in memory, now that there is room
    fillTheDisk();
    // Opened on the full disk: the store reads what it has but cannot write.
    store = PrefsStore::open(path);
    // A length of 20000 shows that closing the store did write the value. Nothing is set after
    // this open, so the lack of space is found by opening alone.
    out += "then " + std::to_string(store->getString("level").size()) + " saves " +
           std::to_string(store->savesToDisk()) + "\n";
    for (const auto& line : log.lines()) out += line + "\n";
    return out;
  }).output;
  if (report == "skip") GTEST_SKIP() << "no mount namespace for a tiny file system here";
  // There are two warnings because two stores were opened, each with its own: the first failed on
  // a set, the second while opening with cash and level already read.
  EXPECT_EQ(report, "saves 0\nthen 20000 saves 0\n"
                    "prefs: could not save \"level\" to " + path + " (database or disk is full); keeping changes in "
                    "memory for this run\n"
                    "prefs: cannot save to " + path + " (database or disk is full); read 2 values and keeping "
                    "changes only for this run\n");
}

TEST(PrefsStore, ResetRemovesEveryKeyAndSaysWhich) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  {
    auto store = PrefsStore::open(path);
    store->setInt("cash", 3);
    store->setString("level", "Scene1");
    const auto removed = store->resetAll();
    // Fatal, because the lines below look inside the result and then index its entries. Those come
    // in key order, so cash is first and level second.
    ASSERT_TRUE(removed.has_value());
    ASSERT_EQ(removed->size(), 2u);
    EXPECT_EQ((*removed)[0].key, "cash");
    EXPECT_EQ((*removed)[1].value, "Scene1");
    EXPECT_FALSE(store->hasKey("cash"));
  }
  // Opening again shows that the keys were removed from the file and not just from memory.
  EXPECT_TRUE(PrefsStore::open(path)->all().empty());
}

TEST(PrefsStore, IsReachableAsAnEngineSubsystem) {
  engine::Engine eng;
  // The call hands over the new store and gives back a reference to it, so the value set here must
  // be visible through the later lookup by type.
  eng.adoptSubsystem(PrefsStore::open(":memory:")).setInt("boosts", 4);
  ASSERT_NE(eng.subsystem<PrefsStore>(), nullptr);
  EXPECT_EQ(eng.subsystem<PrefsStore>()->getInt("boosts"), 4);
}

}  // namespace
