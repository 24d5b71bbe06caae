/*
 * Runs one prefs command from its words to an exit status. The words are checked before the store
 * is opened, so bad usage touches no folder. Listing and getting only read, while setting and
 * resetting first make sure the store can save. Results go to out and complaints to err, so a
 * caller can pass its own streams.
 */
#include "app/prefs_command.h"

#include <cmath>
#include <iostream>

#include "app/data_dir.h"
#include "app/number_text.h"
#include "app/run.h"
#include "engine/prefs/prefs_store.h"

namespace app {
namespace {

constexpr const char* kUsage =
    "usage: skystrike prefs list | get KEY | set KEY int|float|string VALUE | reset [--data-dir DIR]\n";

// Strings are quoted with C escapes so that every entry stays on one line.
std::string shown(const engine::PrefsStore::Entry& e) {
  std::string text = e.key + " (" + engine::prefTypeName(e.type) + ") = ";
  if (e.type != engine::PrefType::String) return text + e.value;
  text += '"';
  for (const char c : e.value) {
    switch (c) {
      case '"': text += "\\\""; break;
      // Escaped too, so that a typed backslash followed by n shows as \\n and stays distinct from
      // a real line break, shown as \n.
      case '\\': text += "\\\\"; break;
      case '\n': text += "\\n"; break;
      case '\t': text += "\\t"; break;
      case '\r': text += "\\r"; break;
      default: text += c;
    }
  }
  return text + '"';
}

// Expects a type already checked by runPrefsCommand: whatever is neither int nor float is stored
// as a string. Numbers are parsed in full before the store is touched, so a refused value leaves
// the old one in place.
int set(engine::PrefsStore& store, const std::string& key, const std::string& type, const std::string& text,
        std::ostream& out, std::ostream& err) {
  if (type == "int") {
    int value = 0;
    // 2147483648 is refused as out of range, and "7 " because text is left over.
    if (!parseWhole(text, value)) {
      err << "prefs: \"" << text << "\" is not a whole number from -2147483648 to 2147483647; nothing written\n";
      return kExitUsage;
    }
    store.setInt(key, value);
  } else if (type == "float") {
    float value = 0.0f;
    // std::from_chars also reads "inf" and "nan", so a successful parse alone is not enough.
    if (!parseWhole(text, value) || !std::isfinite(value)) {
      err << "prefs: \"" << text << "\" is not a finite number such as 0.6 or -2e3; nothing written\n";
      return kExitUsage;
    }
    store.setFloat(key, value);
  } else {
    store.setString(key, text);
  }
  // Asked again because the caller's check came before this write.
  if (!store.savesToDisk()) {
    err << "prefs: could not save to " << store.path() << "\n";
    return kExitFailure;
  }
  // Prints the entry as the store now holds it, not the text that was typed.
  for (const auto& e : store.all())
    if (e.key == key) out << shown(e) << "\n";
  return kExitOk;
}

}  // namespace

int runPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir) {
  return runPrefsCommand(args, dataDir, std::cout, std::cerr);
}

int runPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                    std::ostream& err) {
  const std::string command = args.empty() ? "" : args[0];
  // The exact word counts keep the indexing of args below in range.
  const bool known = (command == "list" && args.size() == 1) || (command == "get" && args.size() == 2) ||
                     (command == "reset" && args.size() == 1) ||
                     (command == "set" && args.size() == 4 &&
                      (args[2] == "int" || args[2] == "float" || args[2] == "string"));
  if (!known) {
    err << kUsage;
    return kExitUsage;
  }
  const auto store = engine::PrefsStore::open(prefsPath(resolveDataDir(dataDir)));

  if (command == "list") {
    for (const auto& e : store->all()) out << shown(e) << "\n";
    return kExitOk;
  }
  if (command == "get") {
    for (const auto& e : store->all())
      if (e.key == args[1]) {
        // The bare value, without the quotes and escapes that list adds.
        out << e.value << "\n";
        return kExitOk;
      }
    err << "prefs: no key \"" << args[1] << "\" in " << store->path() << "\n";
    return kExitFailure;
  }
  // Writing commands: refuse at once when nothing can reach the file.
  if (!store->savesToDisk()) {
    err << "prefs: cannot write " << store->path() << "; nothing changed\n";
    return kExitFailure;
  }
  if (command == "set") return set(*store, args[1], args[2], args[3], out, err);

  const auto removed = store->resetAll();
  if (!removed) {
    err << "prefs: could not clear " << store->path() << "; nothing removed\n";
    return kExitFailure;
  }
  // resetAll hands back the entries it removed; an already empty store prints just "removed 0
  // keys" and still succeeds.
  for (const auto& e : *removed) out << "removed " << shown(e) << "\n";
  out << "removed " << removed->size() << (removed->size() == 1 ? " key" : " keys") << " from " << store->path()
      << "\n";
  return kExitOk;
}

}  // namespace app
