#include "app/Quote.h"

namespace app {

std::string quote(std::string_view input) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "'";
    for (unsigned char c : input.substr(0, kQuotedBytes)) {
        if (c == '\\') {
            quoted += "\\\\";
        } else if (c >= ' ' && c <= '~') {
            quoted += static_cast<char>(c);
        } else {
            quoted += "\\x";
            quoted += kHex[c >> 4];
            quoted += kHex[c & 0xF];
        }
    }
    quoted += '\'';
    if (input.size() > kQuotedBytes) quoted += "...";
    return quoted;
}

}  // namespace app
