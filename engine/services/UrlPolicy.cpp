#include "engine/services/UrlPolicy.h"

#include <algorithm>
#include <array>
#include <optional>

namespace engine {
namespace {

bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Letters, digits and the reserved and unreserved marks of an address; anything else has to
// arrive percent-encoded.
bool isAddressCharacter(char c) {
    constexpr std::string_view kMarks = "-._~:/?#[]@!$&'()*+,;=%";
    return isAsciiAlnum(c) || kMarks.find(c) != std::string_view::npos;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
        return p == (t >= 'A' && t <= 'Z' ? char(t - 'A' + 'a') : t);
    });
}

// What follows "http://" or "https://", if the address starts with either.
std::optional<std::string_view> afterWebScheme(std::string_view address) {
    constexpr std::array<std::string_view, 2> kSchemes{"http://", "https://"};
    for (std::string_view scheme : kSchemes) {
        if (startsWithIgnoringCase(address, scheme)) return address.substr(scheme.size());
    }
    return std::nullopt;
}

bool isHostName(std::string_view host) {
    return !host.empty() && isAsciiAlnum(host.front()) &&
           std::all_of(host.begin(), host.end(),
                       [](char c) { return isAsciiAlnum(c) || c == '-' || c == '.'; });
}

// A whole number from 0 to `largest`, without leading zeros when `plain` is set.
bool isNumberUpTo(std::string_view digits, int largest, bool plain) {
    if (digits.empty() || digits.size() > 5 || (plain && digits.size() > 1 && digits[0] == '0'))
        return false;
    if (!std::all_of(digits.begin(), digits.end(), isAsciiDigit)) return false;
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value <= largest;
}

// Four numbers from 0 to 255 between dots.
bool isIpv4(std::string_view text) {
    for (int part = 0; part < 4; ++part) {
        size_t dot = text.find('.');
        if ((dot == std::string_view::npos) != (part == 3)) return false;
        if (!isNumberUpTo(text.substr(0, dot), 255, true)) return false;
        text = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    }
    return true;
}

bool isHexGroup(std::string_view group) {
    return !group.empty() && group.size() <= 4 &&
           std::all_of(group.begin(), group.end(), isHexDigit);
}

// Eight groups of up to four hex digits between colons, where one "::" may stand for one or more
// zero groups and an IPv4 address for the last two.
bool isIpv6(std::string_view text) {
    int groups = 0;
    bool gap = text.starts_with("::");
    if (gap) text.remove_prefix(2);
    while (!text.empty()) {
        size_t colon = text.find(':');
        std::string_view group = text.substr(0, colon);
        if (colon == std::string_view::npos && isIpv4(group)) {
            groups += 2;
            break;
        }
        if (!isHexGroup(group)) return false;
        ++groups;
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
        if (text.starts_with(':')) {
            if (gap) return false;
            gap = true;
            text.remove_prefix(1);
        } else if (text.empty()) {
            return false;  // a single colon at the end
        }
    }
    return gap ? groups < 8 : groups == 8;
}

// "[::1]" and the like.
bool isIpLiteral(std::string_view host) {
    if (host.size() < 3 || host.front() != '[' || host.back() != ']') return false;
    return isIpv6(host.substr(1, host.size() - 2));
}

bool isPort(std::string_view port) {
    return isNumberUpTo(port, 65535, false);
}

// Host, then an optional ":port". User names ("store.example@elsewhere") are refused because
// they make an address look as if it led somewhere it does not.
bool isAuthority(std::string_view authority) {
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
    size_t hostEnd = authority.front() == '[' ? authority.find(']') : authority.find(':');
    if (authority.front() == '[' && hostEnd != std::string_view::npos) ++hostEnd;
    std::string_view host = authority.substr(0, hostEnd);
    std::string_view port = hostEnd < authority.size() ? authority.substr(hostEnd) : "";
    if (!isHostName(host) && !isIpLiteral(host)) return false;
    return port.empty() || (port.front() == ':' && isPort(port.substr(1)));
}

}  // namespace

bool isAllowedWebAddress(std::string_view address) {
    if (address.size() > kMaxWebAddressLength) return false;
    if (!std::all_of(address.begin(), address.end(), isAddressCharacter)) return false;
    std::optional<std::string_view> rest = afterWebScheme(address);
    return rest && isAuthority(rest->substr(0, rest->find_first_of("/?#")));
}

}  // namespace engine
