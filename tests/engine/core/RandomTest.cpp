/*
 * Checks the seeded random generator: the same seed replays the same sequence, integer and float
 * ranges reach both ends and never leave them, and a command-line option can seed the shared
 * instance. Apart from the shared generator, which is reseeded for each case, every test makes its
 * own generator with a fixed seed, so the statistical checks give the same result on every run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <map>
#include <vector>

namespace engine {
namespace {

// Alternates integer and float draws, so a change in how much either kind consumes shifts
// everything after it. Integers up to 1000 are exact as floats, so one vector can hold both.
std::vector<float> mixedDraws(Random& generator) {
    std::vector<float> draws;
    for (int i = 0; i < 200; ++i) {
        draws.push_back(static_cast<float>(generator.range(-1000, 1000)));
        draws.push_back(generator.range(0.0f, 1.0f));
    }
    return draws;
}

TEST(RandomTest, SeedDecidesTheWholeSequence) {
    Random first(7);
    Random second(7);
    const std::vector<float> sequence = mixedDraws(first);
    EXPECT_EQ(mixedDraws(second), sequence);
    // By now first has made 400 draws; reseeding must discard all of that state.
    first.seed(7);
    EXPECT_EQ(mixedDraws(first), sequence);
    Random other(8);
    EXPECT_NE(mixedDraws(other), sequence);

    Random unseeded;
    Random defaultSeeded(Random::kDefaultSeed);
    EXPECT_EQ(mixedDraws(unseeded), mixedDraws(defaultSeeded));
}

// Saved seeds must replay the same on every platform and after refactors.
TEST(RandomTest, SequenceIsPinned) {
    // mt19937's reference seed; its first raw draws modulo 100, none of them redrawn.
    Random generator(5489);
    // The first raw draw is 3499211612, and 3499211612 % 100 = 12.
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(generator.range(0, 99));
    EXPECT_EQ(draws, (std::vector<int>{12, 2, 34, 85, 4, 91}));
}

TEST(RandomTest, IntRangeGivesEveryValueFromEndToEndEvenly) {
    struct Case {
        int a;
        int b;
    };
    // Covers a single value, bounds given in reverse, and both limits of int, where computing the
    // width or the result carelessly would overflow.
    const Case cases[] = {
        {0, 1}, {1, 3}, {-5, 5}, {7, 7}, {3, -2}, {INT_MIN, INT_MIN + 2}, {INT_MAX - 3, INT_MAX}};
    constexpr int kDrawsPerValue = 2000;
    Random generator(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
        const int low = std::min(c.a, c.b);
        const int high = std::max(c.a, c.b);
        // Widened before subtracting, because the distance between two ints may not fit in an int.
        const long long valueCount = static_cast<long long>(high) - low + 1;
        std::map<int, int> seen;
        for (long long i = 0; i < valueCount * kDrawsPerValue; ++i)
            ++seen[generator.range(c.a, c.b)];

        EXPECT_EQ(static_cast<long long>(seen.size()), valueCount);
        EXPECT_EQ(seen.begin()->first, low);
        EXPECT_EQ(seen.rbegin()->first, high);
        for (const auto& [value, count] : seen) {
            // Allows 1800 to 2200 hits per value. Chance alone strays by about 45, so a bias has
            // to be real to fail here.
            EXPECT_NEAR(count, kDrawsPerValue, kDrawsPerValue / 10) << "value " << value;
        }
    }
}

// The full range has 2^32 values, one more than a 32-bit count can hold, so its width would wrap
// to 0.
TEST(RandomTest, FullIntRangeReachesBothSigns) {
    Random generator(3);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; ++i) {
        const int value = generator.range(INT_MIN, INT_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

struct FloatCase {
    float a;
    float b;
};
const FloatCase kFloatCases[] = {{0.0f, 1.0f}, {-1.0f, 1.0f},    {1.0f, 0.0f},       {2.5f, 2.5f},
                                 {0.1f, 1e8f}, {-1e30f, 1e-30f}, {-FLT_MAX, FLT_MAX}};

TEST(RandomTest, FloatScaleLandsExactlyOnBothEndsAndNeverOutside) {
    for (const FloatCase& c : kFloatCases) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
        // Equality is exact on purpose, also for reversed bounds: step 0 gives a and step
        // kFloatSteps gives b, with no rounding error.
        EXPECT_EQ(Random::scale(0, c.a, c.b), c.a);
        EXPECT_EQ(Random::scale(Random::kFloatSteps, c.a, c.b), c.b);
        for (uint32_t step = 1; step < Random::kFloatSteps; step += 65521) {
            const float value = Random::scale(step, c.a, c.b);
            EXPECT_GE(value, std::min(c.a, c.b));
            EXPECT_LE(value, std::max(c.a, c.b));
        }
        // The step just before the end is where rounding is likeliest to overshoot, and the coarse
        // stride above may miss it.
        const float lastInside = Random::scale(Random::kFloatSteps - 1, c.a, c.b);
        EXPECT_GE(lastInside, std::min(c.a, c.b));
        EXPECT_LE(lastInside, std::max(c.a, c.b));
    }
}

TEST(RandomTest, FloatRangeSpreadsOverTheRangeAndStaysInside) {
    Random generator(5);
    for (const FloatCase& c : kFloatCases) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
        const float low = std::min(c.a, c.b);
        const float high = std::max(c.a, c.b);
        // Each extreme starts at the opposite end, so it only gets near its own end if draws
        // really land there.
        float smallest = high;
        float largest = low;
        for (int i = 0; i < 10000; ++i) {
            const float value = generator.range(c.a, c.b);
            smallest = std::min(smallest, value);
            largest = std::max(largest, value);
        }
        EXPECT_GE(smallest, low);
        EXPECT_LE(largest, high);
        // Within 1% of each end, so the draws are not stuck in one part of the range.
        const float onePercent = high / 100 - low / 100;
        // Each bound is divided before subtracting, as FLT_MAX - -FLT_MAX would overflow to
        // infinity. For 2.5 to 2.5 the margin is 0, so every draw must be 2.5.
        EXPECT_LE(smallest, low + onePercent);
        EXPECT_GE(largest, high - onePercent);
    }
}

TEST(RandomTest, CommandLineSeedsTheSharedGenerator) {
    struct Case {
        std::vector<const char*> args;
        bool seeded;
        uint32_t seed;
    };
    // 4294967295 is the largest uint32_t and 4294967296 the first value too big. Where seeded is
    // false, the seed column isn't used.
    const Case cases[] = {
        {{"game", "--seed=42"}, true, 42},
        {{"game", "--windowed", "--seed=4294967295"}, true, 4294967295u},
        {{"game"}, false, 0},
        {{"game", "--seed="}, false, 0},
        {{"game", "--seed=abc"}, false, 0},
        {{"game", "--seed=-1"}, false, 0},
        {{"game", "--seed=4294967296"}, false, 0},
        {{"--seed=42"}, false, 0},  // argv[0] is the program, never an option
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        // The shared generator keeps its state between cases, so it starts from a known seed; a
        // rejected option must leave it there, which the draws below confirm.
        random().seed(1);
        Random expected(c.seeded ? c.seed : 1);
        EXPECT_EQ(seedFromCommandLine(static_cast<int>(c.args.size()), c.args.data()), c.seeded);
        EXPECT_EQ(mixedDraws(random()), mixedDraws(expected));
    }
}

}  // namespace
}  // namespace engine
