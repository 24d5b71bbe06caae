// The maintainers' command on the saved progress:
//   skystrike prefs list | get KEY | set KEY int|float|string VALUE | reset
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// args are the words after "prefs"; dataDir is --data-dir (empty: the
// per-user folder). Returns the exit status: 0 done, 1 not found or not
// saved, 2 bad usage or a bad value (nothing written).
int runPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir);
int runPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                    std::ostream& err);

}  // namespace app
