// The prefs store per call: reads come from memory, each set is one
// autocommit upsert into a WAL file. The raw upserts compare the two
// durability levels the store could use.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/prefs_store.h"

namespace {

// A store in a fresh temp folder, holding about as many keys as the game.
class StoreFolder {
 public:
  StoreFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skystrike-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    path_ = (dir_ / "prefs.db").string();
  }
  ~StoreFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::string& path() const { return path_; }

  std::unique_ptr<engine::PrefsStore> openFilled() const {
    auto store = engine::PrefsStore::open(path_);
    for (int i = 0; i < 25; ++i) store->setInt("key" + std::to_string(i), i);
    store->setInt("cash", 1500);
    store->setFloat("sound", 0.6f);
    store->setString("level", "Scene3d");
    return store;
  }

 private:
  std::filesystem::path dir_;
  std::string path_;
};

void BM_PrefsGetInt(benchmark::State& state) {
  StoreFolder folder;
  const auto store = folder.openFilled();
  const std::string key = "cash";
  for (auto _ : state) benchmark::DoNotOptimize(store->getInt(key));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetString(benchmark::State& state) {
  StoreFolder folder;
  const auto store = folder.openFilled();
  const std::string key = "level";
  for (auto _ : state) benchmark::DoNotOptimize(store->getString(key));
}
BENCHMARK(BM_PrefsGetString);

void BM_PrefsSetInt(benchmark::State& state) {
  StoreFolder folder;
  const auto store = folder.openFilled();
  const std::string key = "cash";
  int value = 0;
  for (auto _ : state) store->setInt(key, ++value);
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond);

void BM_PrefsSetString(benchmark::State& state) {
  StoreFolder folder;
  const auto store = folder.openFilled();
  const std::string key = "level";
  int n = 0;
  for (auto _ : state) store->setString(key, (++n & 1) ? "Scene4" : "Scene4d");
}
BENCHMARK(BM_PrefsSetString)->Unit(benchmark::kMicrosecond);

// Opening a store, which checks the whole file first. Arg: keys held (the game
// keeps a few dozen).
void BM_PrefsOpen(benchmark::State& state) {
  StoreFolder folder;
  {
    auto store = engine::PrefsStore::open(folder.path());
    for (int i = 0; i < state.range(0); ++i) store->setString("key" + std::to_string(i), "value of key " + std::to_string(i));
  }
  for (auto _ : state) benchmark::DoNotOptimize(engine::PrefsStore::open(folder.path()));
}
BENCHMARK(BM_PrefsOpen)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Arg: the synchronous level, 1 = NORMAL (the store's), 2 = FULL.
void BM_RawUpsertSynchronous(benchmark::State& state) {
  StoreFolder folder;
  folder.openFilled().reset();  // our file and table
  sqlite3* db = nullptr;
  sqlite3_open(folder.path().c_str(), &db);
  const std::string pragma = "PRAGMA synchronous = " + std::to_string(state.range(0));
  sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs (key, value) VALUES ('cash', ?1) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                     -1, &upsert, nullptr);
  int value = 0;
  for (auto _ : state) {
    sqlite3_bind_int(upsert, 1, ++value);
    if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("upsert failed");
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(BM_RawUpsertSynchronous)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
