#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// Messages show at most this many characters of what they quote.
constexpr size_t kQuotedLength = 64;

// Input as a message quotes it: between single quotes, with every byte that would not show as
// itself (control characters, tabs, bytes beyond ASCII such as a byte-order mark) written as
// \xHH and a backslash as \\, and cut after kQuotedLength characters with "..." behind.
std::string quote(std::string_view input);

}  // namespace app
