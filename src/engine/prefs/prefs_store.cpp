#include "engine/prefs/prefs_store.h"

#include <sqlite3.h>

#include <charconv>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks the file as ours in its header ("SkyS"); the schema version follows.
constexpr int kApplicationId = 0x536b7953;
constexpr int kSchemaVersion = 1;

// STRICT with an ANY column keeps integers, reals and text apart on round trips.
// One transaction under the write lock, and only if no one made the table
// first: another process may be creating the store at this very moment.
std::string createSchemaSql() {
  return "BEGIN IMMEDIATE;"
         "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;"
         "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
         "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
         "COMMIT;";
}

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    prepared_ = rc_ == SQLITE_OK;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_ROW, SQLITE_DONE or an error code (also a failed prepare's).
  int step() { return prepared_ ? rc_ = sqlite3_step(stmt_) : rc_; }
  int rc() const { return rc_; }
  int columnInt(int i) const { return sqlite3_column_int(stmt_, i); }
  std::string columnText(int i) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))) : std::string();
  }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
  bool prepared_ = false;
};

// The system's reason (errno) for the last failure on the store's files.
int systemCause(sqlite3* db) {
  if (const int cause = sqlite3_system_errno(db); cause != 0) return cause;
  // errno itself may have moved on by now; each open file keeps its own last one.
  int cause = 0;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &cause);
  sqlite3_file* log = nullptr;
  if (cause == 0 && sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK && log &&
      log->pMethods)
    log->pMethods->xFileControl(log, SQLITE_FCNTL_LAST_ERRNO, &cause);
  return cause;
}

// SQLite's words for a failure. A write refused for want of room (a full
// disk, a used-up quota, a file size limit) often comes back as an I/O error
// carrying the system's reason: it is said to be what it is.
std::string describe(sqlite3* db, int rc) {
  if (!db) return sqlite3_errstr(rc);
  if ((rc & 0xff) == SQLITE_IOERR) {
    const int cause = systemCause(db);
    if (cause == ENOSPC || cause == EDQUOT || cause == EFBIG) return sqlite3_errstr(SQLITE_FULL);
  }
  return sqlite3_errmsg(db);
}

// A prefs file holds a few kilobytes; its log rarely more.
constexpr std::uintmax_t kLargestPlausibleStore = 1 << 20;

// True when the store's file and its log together are too small for reading
// them to need real memory.
bool isSmallStore(sqlite3* db) {
  const sqlite3_filename name = sqlite3_db_filename(db, "main");
  if (!name || !*name) return false;
  std::error_code ec;
  std::uintmax_t bytes = 0;
  for (const char* file : {static_cast<const char*>(name), sqlite3_filename_wal(name)}) {
    const std::uintmax_t size = fs::file_size(file, ec);
    if (!ec) bytes += size;
  }
  return bytes <= kLargestPlausibleStore;
}

// A damaged length field can ask SQLite for gigabytes, which it reports as a
// value too big or as running out of memory: on a file this small that is the
// file, not the machine.
bool isImpossibleLengthInASmallFile(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  return (primary == SQLITE_NOMEM || primary == SQLITE_TOOBIG) && db && isSmallStore(db);
}

bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// What reading a prefs file found.
struct Reading {
  enum class Result { Ok, Damaged, Unusable };
  Result result = Result::Ok;
  std::string problem;                // for the log line
  std::map<std::string, PrefValue, std::less<>> values;
  std::vector<std::string> badKeys;   // rows holding a value of no type of ours
};

Reading failure(sqlite3* db, int rc) {
  Reading r;
  if (isImpossibleLengthInASmallFile(db, rc)) {
    r.result = Reading::Result::Damaged;
    r.problem = "a length in it is far larger than the file";
    return r;
  }
  r.result = isDamage(rc) ? Reading::Result::Damaged : Reading::Result::Unusable;
  r.problem = describe(db, rc);
  return r;
}

Reading damaged(std::string problem) {
  Reading r;
  r.result = Reading::Result::Damaged;
  r.problem = std::move(problem);
  return r;
}

// A header asking for a newer format to write leaves the file readable but
// never writable.
Reading readButNotWritten(sqlite3* db, int rc) {
  return damaged("it can be read but not written: " + describe(db, rc));
}

void readRows(sqlite3* db, Reading& r) {
  Statement rows(db, "SELECT key, value FROM prefs");
  while (rows.step() == SQLITE_ROW) {
    std::string key = rows.columnText(0);
    sqlite3_stmt* s = rows.get();
    switch (sqlite3_column_type(s, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(s, 1);
        if (v >= INT32_MIN && v <= INT32_MAX) {
          r.values.emplace(std::move(key), static_cast<int>(v));
          continue;
        }
        break;
      }
      case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(s, 1);
        if (std::isfinite(v) && std::fabs(v) <= FLT_MAX) {
          r.values.emplace(std::move(key), static_cast<float>(v));
          continue;
        }
        break;
      }
      case SQLITE_TEXT:
        r.values.emplace(std::move(key), rows.columnText(1));
        continue;
      default:
        break;
    }
    r.badKeys.push_back(std::move(key));
  }
  if (rows.rc() != SQLITE_DONE) {
    const Reading f = failure(db, rows.rc());
    r.result = f.result;
    r.problem = f.problem;
  }
}

// True when the database holds our table, exactly as we create it.
bool hasOurTable(sqlite3* db) {
  Statement list(db, "SELECT strict, wr FROM pragma_table_list WHERE schema = 'main' AND name = 'prefs'");
  if (list.step() != SQLITE_ROW || list.columnInt(0) != 1 || list.columnInt(1) != 1) return false;
  Statement columns(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid");
  std::vector<std::string> shape;
  while (columns.step() == SQLITE_ROW)
    shape.push_back(columns.columnText(0) + " " + columns.columnText(1) + " " + columns.columnText(2));
  return shape == std::vector<std::string>{"key TEXT 1", "value ANY 0"};
}

int pragmaInt(sqlite3* db, const char* sql) {
  Statement s(db, sql);
  return s.step() == SQLITE_ROW ? s.columnInt(0) : 0;
}

// Checks an open database and reads it, creating our table in an empty one.
Reading inspect(sqlite3* db, bool writable) {
  {
    // The full check: the quick one misses rows out of key order, where a
    // write goes that no read finds. It adds about a tenth to an open
    // (BM_PrefsOpen).
    Statement check(db, "PRAGMA integrity_check(1)");
    if (check.step() != SQLITE_ROW) {
      // The first statement reads the file's header and schema: a plain
      // error here ("unsupported file format") is about what the file holds.
      Reading r = failure(db, check.rc());
      if (check.rc() == SQLITE_ERROR) r.result = Reading::Result::Damaged;
      return r;
    }
    if (const std::string verdict = check.columnText(0); verdict != "ok")
      return damaged("integrity check failed: " + verdict);
  }
  const int appId = pragmaInt(db, "PRAGMA application_id");
  if (appId != 0 && appId != kApplicationId) return damaged("it belongs to another application");
  // Any entry at all, whatever its type says: SQLite reads a table from its
  // definition alone, so a damaged type still leaves one there.
  const int entries = pragmaInt(db, "SELECT count(*) FROM sqlite_schema");
  Reading r;
  if (entries == 0 && appId == 0) {
    if (!writable) return r;
    if (const int rc = sqlite3_exec(db, createSchemaSql().c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
      // Plain READONLY (no reason given) is the header's newer format to write.
      r = rc == SQLITE_READONLY ? readButNotWritten(db, rc) : failure(db, rc);
      if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return r;
    }
  }
  // A table another process made first is read like any other.
  if (!hasOurTable(db)) return damaged("it holds no prefs table of our shape");
  readRows(db, r);
  if (r.result == Reading::Result::Ok && r.badKeys.empty() && writable) {
    // WAL with synchronous=NORMAL: a commit is one append to the log, and
    // survives a killed process; only a power cut can drop the last commits.
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr, nullptr);
    // Writing our own mark (already there, or due in a file of our shape)
    // shows a format we may not write at once instead of at the first save.
    const std::string mark = "PRAGMA application_id = " + std::to_string(kApplicationId);
    if (const int rc = sqlite3_exec(db, mark.c_str(), nullptr, nullptr, nullptr); (rc & 0xff) == SQLITE_READONLY) {
      Reading unwritable = readButNotWritten(db, rc);
      unwritable.values = std::move(r.values);
      return unwritable;
    }
  }
  return r;
}

// Opens path for reading and writing; on a problem closes it again.
Reading openFile(const std::string& path, sqlite3*& db) {
  db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  Reading r;
  if (rc != SQLITE_OK) {
    r = failure(db, rc);
  } else {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // Until the file is known to be ours, closing must not fold its log into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    r = inspect(db, sqlite3_db_readonly(db, "main") == 0);
    if (r.result == Reading::Result::Ok && r.badKeys.empty())
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  }
  if (r.result != Reading::Result::Ok) {
    sqlite3_close_v2(db);
    db = nullptr;
  }
  return r;
}

// Best effort to see the values of a file we cannot write (say, in a
// read-only folder, where even a reader of a WAL file needs to create files).
Reading readOnly(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return {};
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789abcdef";
      uri += '%';
      uri += hex[(c >> 4) & 0xf];
      uri += hex[c & 0xf];
    } else {
      uri += c;
    }
  }
  uri += "?immutable=1";
  sqlite3* db = nullptr;
  Reading r;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) ==
      SQLITE_OK)
    r = inspect(db, false);
  sqlite3_close_v2(db);
  if (r.result != Reading::Result::Ok) r.values.clear();
  return r;
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// path.damaged-<time>, made unique with a count when taken.
std::string asideName(const std::string& path) {
  std::error_code ec;
  std::string aside = path + ".damaged-" + timestamp();
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
    aside = path + ".damaged-" + timestamp() + "-" + std::to_string(n);
  return aside;
}

// Moves one thing to p.damaged-<time>; "" and the reason in error when it cannot.
std::string moveOneAside(const std::string& p, std::string& error) {
  std::error_code ec;
  const std::string aside = asideName(p);
  fs::rename(p, aside, ec);
  if (ec) error = ec.message();
  return ec ? "" : aside;
}

// Moves path and its -wal/-shm companions to path.damaged-<time>. Returns the
// new name, or "" and the reason in error.
std::string moveAside(const std::string& path, std::string& error) {
  const std::string aside = moveOneAside(path, error);
  if (aside.empty()) return "";
  std::error_code ec;
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string from = path + suffix;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, aside + suffix, ec);
    // A log left beside a fresh file would be replayed into it.
    if (ec) {
      error = "its " + std::string(suffix + 1) + " file stayed behind: " + ec.message();
      return "";
    }
  }
  return aside;
}

// What stands at p when SQLite cannot use it as a file: a folder, a pipe, a
// device, or a link whose target's folder is missing (SQLite creates the
// target of any other link). "" when p is absent or a file, through links.
std::string notAFile(const std::string& p) {
  std::error_code ec;
  const fs::file_status self = fs::symlink_status(p, ec);
  if (!fs::exists(self)) return "";
  const fs::file_status target = fs::status(p, ec);
  if (fs::is_symlink(self) && !fs::exists(target)) {
    const fs::path to = fs::read_symlink(p, ec);
    const fs::path folder = (to.is_absolute() ? to : fs::path(p).parent_path() / to).parent_path();
    return fs::is_directory(folder.empty() ? fs::path(".") : folder, ec) ? "" : "a link to nowhere";
  }
  switch (target.type()) {
    case fs::file_type::regular: return "";
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a pipe";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    default: return "no file";
  }
}

// The files SQLite keeps beside the store: they sit beside the link's
// target when the store's path is a link.
std::vector<std::string> companionsOf(const std::string& path) {
  std::error_code ec;
  std::string real = path;
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    const fs::path resolved = fs::weakly_canonical(path, ec);
    if (!ec) real = resolved.string();
  }
  return {real + "-wal", real + "-shm"};
}

// One log line for a thing that was not a file: where it went, or that
// progress will not be saved. False when it could not be moved.
bool saidWhereItWent(const std::string& p, const std::string& what, const std::string& aside,
                     const std::string& error, const char* outcome) {
  if (aside.empty()) {
    log::warn("prefs: ", p, " is ", what, ", not a file, and cannot be moved aside (", error,
              "): progress will not be saved this run");
    return false;
  }
  log::warn("prefs: ", p, " was ", what, ", not a file; moved it to ", aside, outcome);
  return true;
}

// Moves aside what stands at the store's path, or at its companions', that is
// no file: a fresh store starts in its place, as for a damaged file.
bool clearTheWay(const std::string& path) {
  std::string error;
  if (const std::string what = notAFile(path); !what.empty()) {
    const std::string aside = moveAside(path, error);  // with its companions
    return saidWhereItWent(path, what, aside, error, " and started on defaults");
  }
  for (const std::string& companion : companionsOf(path)) {
    const std::string what = notAFile(companion);
    if (what.empty()) continue;
    const std::string aside = moveOneAside(companion, error);
    if (!saidWhereItWent(companion, what, aside, error, "")) return false;
  }
  return true;
}

std::string valueText(const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, *f).ptr;
    return std::string(text, end);
  }
  return std::get<std::string>(value);
}

PrefType typeOf(const PrefValue& value) {
  if (std::holds_alternative<int>(value)) return PrefType::Int;
  if (std::holds_alternative<float>(value)) return PrefType::Float;
  return PrefType::String;
}

std::string quotedList(const std::vector<std::string>& keys) {
  std::string out;
  for (const auto& k : keys) out += (out.empty() ? "\"" : ", \"") + k + "\"";
  return out;
}

}  // namespace

const char* prefTypeName(PrefType type) {
  switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
  }
  return "";
}

std::unique_ptr<PrefsStore> PrefsStore::open(const std::string& path) {
  std::unique_ptr<PrefsStore> store(new PrefsStore(path));
  if (path != ":memory:" && !clearTheWay(path)) {
    store->values_ = readOnly(path).values;
    return store;
  }
  sqlite3* db = nullptr;
  Reading reading = openFile(path, db);
  const bool rowsBad = reading.result == Reading::Result::Ok && !reading.badKeys.empty();

  if (reading.result == Reading::Result::Ok && !rowsBad) {
    store->values_ = std::move(reading.values);
    if (std::string error; !store->adoptConnection(db, error))
      log::warn("prefs: cannot save to ", path, " (", error, "); keeping changes only for this run");
    return store;
  }

  if (reading.result == Reading::Result::Unusable) {
    Reading seen = readOnly(path);
    store->values_ = std::move(seen.values);
    log::warn("prefs: cannot save to ", path, " (", reading.problem, "); ",
              store->values_.empty() ? "starting on defaults" : "read " + std::to_string(store->values_.size()) + " values",
              " and keeping changes only for this run");
    return store;
  }

  // Damaged: the whole file, or some rows hold values of no type of ours. The
  // file is kept aside for a maintainer; what could be read carries over.
  sqlite3_close_v2(db);
  if (rowsBad) reading.problem = "values of no known type under " + quotedList(reading.badKeys);
  store->values_ = std::move(reading.values);
  const std::size_t good = store->values_.size();
  const std::string kept = good == 0   ? "started on defaults"
                           : good == 1 ? "kept the one good value"
                                       : "kept the " + std::to_string(good) + " good values";
  std::string error;
  const std::string aside = moveAside(path, error);
  if (aside.empty()) {
    log::warn("prefs: ", path, " is damaged (", reading.problem, ") and could not be moved aside (", error, "); ", kept,
              " for this run only, leaving the file as it is");
    return store;
  }
  Reading fresh = openFile(path, db);
  if (fresh.result != Reading::Result::Ok || !store->adoptConnection(db, fresh.problem)) {
    log::warn("prefs: ", path, " was damaged (", reading.problem, "); moved it to ", aside, " and ", kept,
              ", but cannot start a new file there (", fresh.problem, "): changes last only for this run");
    return store;
  }
  for (const auto& [key, value] : store->values_)
    if (!store->write(key, value)) store->unsaved_.insert(key);
  log::warn("prefs: ", path, " was damaged (", reading.problem, "); moved it to ", aside, " and ", kept);
  return store;
}

bool PrefsStore::adoptConnection(sqlite3* db, std::string& error) {
  if (sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    sqlite3_close_v2(db);
    return false;
  }
  db_ = db;
  return true;
}

PrefsStore::~PrefsStore() {
  retryUnsaved();
  sqlite3_finalize(upsert_);
  sqlite3_close_v2(db_);
}

template <class T>
T PrefsStore::read(const std::string& key, T def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : std::move(def);
}

int PrefsStore::getInt(const std::string& key, int def) const { return read(key, def); }
float PrefsStore::getFloat(const std::string& key, float def) const { return read(key, def); }
std::string PrefsStore::getString(const std::string& key, std::string def) const { return read(key, std::move(def)); }

bool PrefsStore::hasKey(const std::string& key) const { return values_.find(key) != values_.end(); }

void PrefsStore::setInt(const std::string& key, int value) { set(key, value); }

void PrefsStore::setFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    log::warn("prefs: refused to store the float ", value, " under \"", key, "\": not a finite number; the key keeps its value");
    return;
  }
  set(key, value);
}

void PrefsStore::setString(const std::string& key, const std::string& value) { set(key, value); }

void PrefsStore::set(const std::string& key, PrefValue value) {
  const auto it = values_.insert_or_assign(key, std::move(value)).first;
  if (!db_) return;
  if (!write(key, it->second)) {
    unsaved_.insert(key);
    return;
  }
  unsaved_.erase(key);
  retryUnsaved();
}

bool PrefsStore::write(const std::string& key, const PrefValue& value) {
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert_, 2, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(upsert_, 2, static_cast<double>(*f));
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  const int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  if (rc == SQLITE_DONE) return true;
  warnWriteFailed("save \"" + key + "\"", rc);
  return false;
}

void PrefsStore::retryUnsaved() {
  while (db_ && !unsaved_.empty()) {
    const auto it = unsaved_.begin();
    if (!write(*it, values_.at(*it))) return;
    unsaved_.erase(it);
  }
}

void PrefsStore::warnWriteFailed(const std::string& what, int rc) {
  if (writeWarned_) return;
  writeWarned_ = true;
  log::warn("prefs: could not ", what, " to ", path_, " (", describe(db_, rc),
            "); keeping changes in memory for this run");
}

std::vector<PrefsStore::Entry> PrefsStore::all() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_)
    out.push_back({key, typeOf(value), valueText(value)});
  return out;
}

std::optional<std::vector<PrefsStore::Entry>> PrefsStore::resetAll() {
  if (const int rc = db_ ? sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) : SQLITE_OK;
      rc != SQLITE_OK) {
    warnWriteFailed("clear", rc);
    return std::nullopt;
  }
  std::vector<Entry> removed = all();
  values_.clear();
  unsaved_.clear();
  return removed;
}

}  // namespace engine
