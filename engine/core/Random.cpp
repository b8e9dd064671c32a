#include "engine/core/Random.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr uint64_t kDrawCount = uint64_t{1} << 32;  // values one mt19937 draw can take

std::optional<uint32_t> parseSeed(std::string_view text) {
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace

uint32_t Random::below(uint64_t count) {
    // Draws past the last whole multiple of count are redrawn; keeping them would favour the
    // low values.
    const uint64_t limit = kDrawCount - kDrawCount % count;
    uint64_t draw = engine_();
    while (draw >= limit) draw = engine_();
    return static_cast<uint32_t>(draw % count);
}

int Random::range(int a, int b) {
    if (a > b) std::swap(a, b);
    const uint64_t count = static_cast<uint64_t>(int64_t{b} - a) + 1;
    return static_cast<int>(int64_t{a} + below(count));
}

float Random::range(float a, float b) {
    return scale(below(uint64_t{kFloatSteps} + 1), a, b);
}

float Random::scale(uint32_t step, float a, float b) {
    // Both products are exact in double (24-bit times 25-bit significands), so the sum rounds to
    // a value between a and b, and the weights 1 and 0 give the ends exactly.
    const double t = static_cast<double>(step) / kFloatSteps;
    return static_cast<float>(a * (1.0 - t) + b * t);
}

Random& random() {
    static Random instance;
    return instance;
}

bool seedFromCommandLine(int argc, const char* const* argv) {
    constexpr std::string_view kOption = "--seed=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!argument.starts_with(kOption)) continue;
        const std::optional<uint32_t> seed = parseSeed(argument.substr(kOption.size()));
        if (seed) random().seed(*seed);
        return seed.has_value();
    }
    return false;
}

}  // namespace engine
