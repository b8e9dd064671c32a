/*
 * Escapes input byte by byte for messages, stopping before an escape that would not fit whole.
 */
#include "app/Quote.h"

namespace app {
namespace {

std::string shown(unsigned char c) {
    constexpr char kHex[] = "0123456789ABCDEF";
    if (c == '\\') return "\\\\";
    if (c >= ' ' && c <= '~') return std::string(1, static_cast<char>(c));
    // Byte 0x1F becomes \x1F: the upper four bits pick the 1, the lower four the F.
    return {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
}

}  // namespace

std::string quote(std::string_view input) {
    std::string excerpt;
    size_t used = 0;
    for (; used < input.size(); ++used) {
        std::string next = shown(static_cast<unsigned char>(input[used]));
        if (excerpt.size() + next.size() > kQuotedLength) break;
        excerpt += next;
    }
    return "'" + excerpt + "'" + (used < input.size() ? "..." : "");
}

}  // namespace app
