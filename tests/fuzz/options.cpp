// The command line comes from whoever starts the game, and from scripts that pass file names and
// numbers along: any arguments must give options within their ranges or one short, printable
// reason, never a crash. Arguments are the input's pieces between NUL bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/Options.h"

namespace {

// Messages quote short excerpts of their input.
constexpr size_t kLongestMessage = 160;

void failUnless(bool good) {
    if (!good) std::abort();
}

bool printable(std::string_view text) {
    for (unsigned char c : text) {
        if (c < ' ' || c > '~') return false;
    }
    return true;
}

bool withinRanges(const app::Options& o) {
    return o.screenWidth >= 1 && o.screenWidth <= 8192 && o.screenHeight >= 1 &&
           o.screenHeight <= 8192 && (!o.scene || *o.scene >= 0) &&
           (!o.minutes || (*o.minutes > 0 && *o.minutes <= 24 * 60));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments{"winter-sandbox"};
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        size_t end = rest.find('\0');
        arguments.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    app::ParsedOptions parsed = app::parseOptions(static_cast<int>(argv.size()), argv.data());
    if (parsed.error.empty())
        failUnless(withinRanges(parsed.options));
    else
        failUnless(parsed.error.size() <= kLongestMessage && printable(parsed.error));
    return 0;
}
