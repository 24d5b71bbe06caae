// The game's saved progress and settings: typed values under string keys,
// kept in one SQLite file and mirrored in memory.
//
// Reads come from the in-memory copy; every set updates it at once and is
// written through as one small transaction, so a killed process keeps what it
// set. The store never fails: a damaged file, or anything at its path that is
// no file (a folder, a pipe, a link to nowhere), is moved aside; an unusable
// folder leaves the store running in memory, and a failing write keeps the
// value for the rest of the run. Each of these logs one warn line. Several
// processes may open one store at once, even while it is being created.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/subsystem.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PrefType { Int, Float, String };

// "int", "float" or "string".
const char* prefTypeName(PrefType type);

// A stored value: the alternatives follow PrefType.
using PrefValue = std::variant<int, float, std::string>;

class PrefsStore : public Subsystem {
 public:
  struct Entry {
    std::string key;
    PrefType type;
    std::string value;  // as text: "12", "0.6", or the string itself
  };

  // Opens (or creates) the store at path; ":memory:" keeps it in memory only.
  // Never fails: on any problem the store still works, starting on defaults.
  static std::unique_ptr<PrefsStore> open(const std::string& path);

  ~PrefsStore() override;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // A read of a key holding another type returns the default: types are kept
  // apart, so an int read of a float-valued key never truncates it.
  int getInt(const std::string& key, int def = 0) const;
  float getFloat(const std::string& key, float def = 0.0f) const;
  std::string getString(const std::string& key, std::string def = "") const;

  void setInt(const std::string& key, int value);
  // A value that is not finite is refused (logged) and the key keeps its value.
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);

  bool hasKey(const std::string& key) const;

  // Every stored value, sorted by key.
  std::vector<Entry> all() const;

  // Removes every key and returns what was removed; nullopt (and nothing
  // removed) when the file could not be changed. For maintainers' tools only:
  // the game never deletes a key.
  std::optional<std::vector<Entry>> resetAll();

  const std::string& path() const { return path_; }
  // False when values last only for this run (memory only, or writes failing).
  bool savesToDisk() const { return db_ != nullptr && unsaved_.empty(); }

 private:
  explicit PrefsStore(std::string path) : path_(std::move(path)) {}

  template <class T>
  T read(const std::string& key, T def) const;
  void set(const std::string& key, PrefValue value);
  bool write(const std::string& key, const PrefValue& value);
  void retryUnsaved();
  void warnWriteFailed(const std::string& what, int rc);
  bool adoptConnection(sqlite3* db, std::string& error);

  std::string path_;
  std::map<std::string, PrefValue, std::less<>> values_;
  std::set<std::string, std::less<>> unsaved_;  // keys set but not yet on disk
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  bool writeWarned_ = false;
};

}  // namespace engine
