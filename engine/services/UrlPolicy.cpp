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

// "[::1]" and the like.
bool isIpLiteral(std::string_view host) {
    if (host.size() < 3 || host.front() != '[' || host.back() != ']') return false;
    std::string_view inside = host.substr(1, host.size() - 2);
    return std::all_of(inside.begin(), inside.end(),
                       [](char c) { return isHexDigit(c) || c == ':' || c == '.'; });
}

bool isPort(std::string_view port) {
    return !port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), isAsciiDigit);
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
