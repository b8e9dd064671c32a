/*
 * Turns the command line into an Options value and holds the help text. Flags without a value are
 * matched directly in parseOptions; an option with a value is looked up by name in a table, whose
 * setters parse the text, store it and return a message, empty when the value was good. The first
 * message ends the loop and becomes ParsedOptions::error, so look at it before using the options,
 * which may be half filled by then. A new option with a value needs an entry in the table and a
 * line in usage.
 */
#include "app/Options.h"

#include "app/Quote.h"

#include <charconv>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace app {
namespace {

// The whole text must be one number: from_chars stops at the first character it cannot use, so
// "12x" ends early and gives none. Empty text, a leading space or plus sign and a value outside
// Number's range give none too.
template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Each option that takes a value stores it, or says what is wrong with it.
using ValueSetter = std::function<std::string(Options&, std::string_view)>;

// An option whose value is kept as it stands, as long as there is one.
ValueSetter textOption(std::string Options::*field, const char* missing) {
    // The lambda lives on in the table, so it captures by copy. `missing` stays a bare pointer and
    // must point at something as lasting as the table, such as a string literal.
    return [field, missing](Options& o, std::string_view v) -> std::string {
        o.*field = v;
        return v.empty() ? missing : "";
    };
}

const std::map<std::string_view, ValueSetter>& valueOptions() {
    static const std::map<std::string_view, ValueSetter> kOptions{
        {"--seed",
         [](Options& o, std::string_view v) -> std::string {
             // 4294967296 is one past the range of uint32_t, so it gives none and the message is
             // returned.
             o.seed = parseNumber<uint32_t>(v);
             return o.seed ? "" : "--seed takes a whole number from 0 to 4294967295";
         }},
        {"--scene",
         [](Options& o, std::string_view v) -> std::string {
             // "-1" is a good int, so the sign needs its own check. Whether the scene exists shows
             // only when Game::start loads it.
             o.scene = parseNumber<int>(v);
             return o.scene && *o.scene >= 0 ? "" : "--scene takes a build index (0 or more)";
         }},
        {"--settings-dir", textOption(&Options::settingsDir, "--settings-dir takes a folder")},
        {"--assets", textOption(&Options::assets, "--assets takes a folder")},
        {"--script", textOption(&Options::script, "--script takes a file")},
        {"--screen",
         [](Options& o, std::string_view v) -> std::string {
             // "1280x720" has its x at 4, which leaves "1280" and "720". Without an x the height
             // is none, and "1x2x3" fails because "2x3" is not one number.
             size_t x = v.find('x');
             auto width = parseNumber<int>(v.substr(0, x));
             auto height =
                 x == std::string_view::npos ? std::nullopt : parseNumber<int>(v.substr(x + 1));
             if (!width || !height || *width < 1 || *height < 1 || *width > 8192 || *height > 8192)
                 return "--screen takes WIDTHxHEIGHT in pixels, up to 8192x8192";
             // Stored only after both numbers passed, so a refused size leaves the earlier pair
             // whole.
             o.screenWidth = *width;
             o.screenHeight = *height;
             return "";
         }},
        {"--record", textOption(&Options::record, "--record takes a file")},
        {"--minutes",
         [](Options& o, std::string_view v) -> std::string {
             o.minutes = parseNumber<double>(v);
             // from_chars also reads "inf" and "nan"; the upper limit refuses the first, and nan >
             // 0 is false.
             bool good = o.minutes && *o.minutes > 0 && *o.minutes <= 24 * 60;
             return good ? "" : "--minutes takes a number of game minutes from 0 to 1440";
         }},
        {"--platform",
         [](Options& o, std::string_view v) -> std::string {
             auto platform = engine::parsePlatformKind(v);
             if (platform) o.platform = *platform;
             return platform ? "" : "--platform takes android, ios, editor or other";
         }},
    };
    return kOptions;
}

}  // namespace

ParsedOptions parseOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
        std::string_view arg = args[i];
        // Flags are compared whole, so "--headless=1" does not match here and ends as an unknown
        // option.
        if (arg == "--headless") {
            parsed.options.headless = true;
            continue;
        }
        if (arg == "--soak") {
            parsed.options.soak = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            parsed.options.help = true;
            continue;
        }
        // Only the first '=' splits: "--record=a=b" stores "a=b". Without one, substr keeps the
        // whole argument as the name.
        size_t equals = arg.find('=');
        std::string_view name = arg.substr(0, equals);
        auto option = valueOptions().find(name);
        if (option == valueOptions().end()) {
            parsed.error = "unknown option " + quote(arg);
        } else if (equals != std::string_view::npos) {
            parsed.error = option->second(parsed.options, arg.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            // The next argument is the value whatever it looks like, so "--script --soak" names a
            // file "--soak". Moving i on keeps it from being read again as an option.
            parsed.error = option->second(parsed.options, args[++i]);
        } else {
            parsed.error = std::string(name) + " needs a value";
        }
    }
    return parsed;
}

std::string usage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --headless           run without a window or sound device, 1/60 s per frame\n"
           "  --script FILE        play a scenario file, then quit\n"
           "  --record FILE        write the play to FILE as a scenario that replays it\n"
           "  --soak               play random games headless from --seed, checking the room\n"
           "                       after every delete-all; failing games go to soak-SEED.txt\n"
           "  --minutes N          game minutes the soak plays (default 1)\n"
           "  --seed N             fix the random draws\n"
           "  --scene N            start the scene with build index N\n"
           "  --settings-dir DIR   keep the stored settings in DIR\n"
           "  --assets DIR         take the art from DIR/assets (default: beside the program)\n"
           "  --platform NAME      pose as android, ios, editor or other\n"
           "  --screen WxH         size of the off-screen picture when headless (1280x720)\n"
           "  --help               show this\n"
           "In the window, F3 shows frame times and object counts.\n";
}

}  // namespace app
