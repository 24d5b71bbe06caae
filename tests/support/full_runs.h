// Whether the tests that play the game at length (every mission of both
// campaigns, the walk through them, every scene twice) play all of it. Under
// AddressSanitizer and UndefinedBehaviorSanitizer a run costs several times
// as much, and what it can find there is a memory or undefined-behaviour
// fault, not a lost mission or a run that differs from the last, which the
// normal build checks in full. So there those tests play a few runs chosen
// for the widest code paths. SKYSTRIKE_FULL_RUNS=1 plays everything in any
// build, SKYSTRIKE_FULL_RUNS=0 only the chosen runs.
#pragma once
#include <cstdlib>
#include <string_view>

namespace testing_support {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

inline bool fullRuns() {
  if (const char* set = std::getenv("SKYSTRIKE_FULL_RUNS")) return std::string_view(set) != "0";
  return !kSanitizedBuild;
}

}  // namespace testing_support
