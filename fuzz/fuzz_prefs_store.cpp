// Store files from anywhere: opening never crashes whatever the file holds or
// whatever stands at its name; in a folder it may write, the store always
// saves, keeps what it read and what it is given across a reopen, which is
// then clean; a damaged file is kept aside byte for byte.
//
// An input is [3 bytes: the store's length, little-endian][1 byte: what is in
// the way (kFolderAsLog, ...)][store][its log].
// The files live in a folder under TMPDIR that scripts/fuzz.sh clears.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

namespace {

namespace fs = std::filesystem;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_prefs_store: %s\n", what);
  std::abort();
}

const fs::path& folder() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "skystrike-fuzz-XXXXXX").string();
    check(mkdtemp(pattern.data()) != nullptr, "no temp folder");
    return fs::path(pattern);
  }();
  return dir;
}

void write(const fs::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int warnings = 0;

// What else stands at the store's names.
constexpr std::uint8_t kFolderAsLog = 1;    // a folder named as the log, instead of the log
constexpr std::uint8_t kFolderAsIndex = 2;  // a folder named as the index
constexpr std::uint8_t kPipeAsStore = 4;    // a pipe named as the store, instead of the store

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::log::setSink([](engine::log::Level level, std::string_view) {
      if (level >= engine::log::Level::Warn) ++warnings;
    });
    return true;
  }();
  (void)quiet;
  for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t storeLength = input.size();
  std::uint8_t inTheWay = 0;
  std::string_view store = input, log;
  if (input.size() >= 4) {
    storeLength = std::min<std::size_t>(data[0] | data[1] << 8 | data[2] << 16, input.size() - 4);
    inTheWay = data[3];
    store = input.substr(4, storeLength);
    log = input.substr(4 + storeLength);
  }
  const fs::path path = folder() / "prefs.db";
  if (inTheWay & kPipeAsStore) {
    check(mkfifo(path.c_str(), 0600) == 0, "no pipe");
  } else {
    write(path, store);
  }
  if (inTheWay & kFolderAsLog) {
    fs::create_directory(folder() / "prefs.db-wal");
  } else if (!log.empty()) {
    write(folder() / "prefs.db-wal", log);
  }
  if (inTheWay & kFolderAsIndex) fs::create_directory(folder() / "prefs.db-shm");

  std::vector<engine::PrefsStore::Entry> read0;
  bool saves = false;
  {
    auto prefs = engine::PrefsStore::open(path.string());
    read0 = prefs->all();
    prefs->setInt("fuzz", 7);
    prefs->setString("level", "Scene2");
    saves = prefs->savesToDisk();
  }
  for (const auto& entry : fs::directory_iterator(folder())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos && entry.is_regular_file())
      check(read(entry.path()) == store, "a damaged file was not kept aside as it was");
  }
  check(saves, "a store in a folder it may write does not save");

  warnings = 0;
  const auto again = engine::PrefsStore::open(path.string());
  check(warnings == 0, "a store that saved does not reopen cleanly");
  check(again->getInt("fuzz") == 7 && again->getString("level") == "Scene2", "a saved value was lost");
  for (const auto& e : read0) {
    if (e.key == "fuzz" || e.key == "level") continue;
    bool kept = false;
    for (const auto& now : again->all()) kept = kept || (now.key == e.key && now.type == e.type && now.value == e.value);
    check(kept, "a value read at the first open was lost");
  }
  return 0;
}
