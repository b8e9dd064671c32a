#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

constexpr size_t kMaxWebAddressLength = 2048;

// The guard in front of every download and every opened link: an http:// or https:// address
// (scheme in any case) with a host name or IPv6 literal, an optional port up to 65535, no user
// name, only characters that may stand in an address (no spaces, control characters or raw
// non-ASCII bytes) and at most kMaxWebAddressLength characters.
bool isAllowedWebAddress(std::string_view address);

}  // namespace engine
