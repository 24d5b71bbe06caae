// Numbers typed by a person (command-line options, `prefs set` values) read one
// way everywhere: the whole text in plain decimal, as std::from_chars reads it.
// So " 0.02", "0.02 ", "+1", "0x10" and "1_000" are all refused alike, and a
// value too large for its type is refused rather than clipped.
#pragma once
#include <charconv>
#include <string_view>
#include <system_error>

namespace app {

template <class T>
bool parseWhole(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && stop == end;
}

}  // namespace app
