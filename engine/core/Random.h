#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's random numbers. Results depend only on the seed, on every platform: the standard
// distributions differ between standard libraries, so the draws are made here from raw mt19937
// output, which is the same everywhere.
class Random {
  public:
    static constexpr uint32_t kDefaultSeed = 1224;
    // Float draws are spread over this many equal steps; each step in [0, 1] is a distinct float.
    static constexpr uint32_t kFloatSteps = uint32_t{1} << 24;

    explicit Random(uint32_t seed = kDefaultSeed) : engine_(seed) {}
    void seed(uint32_t value) { engine_.seed(value); }

    // Any whole number from a to b inclusive, each equally likely. If a > b the two are swapped.
    int range(int a, int b);
    // A number from a to b, both ends included; the bounds may come in either order.
    float range(float a, float b);

    // Where step (0..kFloatSteps) lands between a and b: exactly a at 0, exactly b at
    // kFloatSteps, never outside.
    static float scale(uint32_t step, float a, float b);

  private:
    // A uniform draw from [0, count), for count from 1 to 2^32.
    uint32_t below(uint64_t count);

    std::mt19937 engine_;
};

// The generator game code draws from. Game thread only.
Random& random();

// Seeds random() from a `--seed=N` argument (N from 0 to 2^32 - 1). False, and no change, if
// there is none or N is not a valid seed.
bool seedFromCommandLine(int argc, const char* const* argv);

}  // namespace engine
