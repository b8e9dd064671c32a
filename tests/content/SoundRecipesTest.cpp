/*
 * Checks the game's table of named sound recipes by rendering them and judging the PCM that comes
 * out, not the recipe fields. The length test starts from its own list of names and looks each one
 * up, so it notices a missing clip but says nothing about a recipe that isn't listed. The loudness
 * test walks the table itself, so a newly added recipe is covered without touching the test.
 * Unique names matter to both, because a lookup by name stops at the first match.
 */
#include "content/kit/SoundRecipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <span>
#include <string>

namespace game {
namespace {

using engine::kSoundSampleRate;

// The result points into the storage behind soundRecipes(), so that storage has to outlive the
// call. Null means no recipe has the name.
const NamedSound* findSound(std::string_view name) {
    const auto table = soundRecipes();
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const NamedSound& sound) { return sound.name == name; });
    return it == table.end() ? nullptr : &*it;
}

// Each sample is widened to int before abs, since -32768 has no positive counterpart in int16_t.
// An empty span gives 0.
int peakOf(std::span<const int16_t> pcm) {
    int peak = 0;
    for (int16_t s : pcm) peak = std::max(peak, std::abs(int{s}));
    return peak;
}

TEST(SoundRecipes, NamesAreUnique) {
    std::set<std::string_view> names;
    for (const NamedSound& sound : soundRecipes()) {
        EXPECT_TRUE(names.insert(sound.name).second) << sound.name;
    }
}

// Lengths the game relies on: gunshots stay short, the barrel lingers for the blast, cries
// sit between 0.4 and 0.8 s, loops last a whole second.
TEST(SoundRecipes, EveryClipTheGameUsesExistsWithItsLength) {
    struct Expected {
        std::string_view name;
        double minSeconds;
        double maxSeconds;
    };
    // Equal bounds pin a length, while a range leaves room to retune the sound. The gunshots'
    // 0.299 plus the slack below comes to 0.3 s.
    const Expected expected[] = {
        {"click", 0.05, 0.05},
        {"spawn", 0.15, 0.15},
        {"delete", 0.3, 0.3},
        {"clear_all", 0.6, 0.6},
        {"thud", 0.1, 0.25},
        {"knock", 0.1, 0.25},
        {"clink", 0.1, 0.3},
        {"rope", 0.2, 0.2},
        {"cry1", 0.4, 0.8},
        {"cry2", 0.4, 0.8},
        {"cry3", 0.4, 0.8},
        {"hit1", 0.15, 0.15},
        {"hit2", 0.15, 0.15},
        {"slash", 0.2, 0.2},
        {"shot_pistol", 0.05, 0.299},
        {"shot_rifle", 0.05, 0.299},
        {"shot_shotgun", 0.05, 0.299},
        {"shot_festive", 0.05, 0.299},
        {"shot_heavy", 0.05, 0.299},
        {"bow", 0.3, 0.3},
        {"arrow_hit", 0.15, 0.15},
        {"shock", 0.6, 0.6},
        {"drill", 1.0, 1.0},
        {"blast", 1.4, 1.6},
        {"boom", 1.4, 1.7},
        {"pop", 0.12, 0.12},
        {"payout", 0.79, 0.79},
        {"glass", 0.5, 0.5},
        {"splat", 0.2, 0.2},
        {"trumpet", 2.0, 4.0},
        {"carol1", 8.0, 15.0},
        {"carol2", 8.0, 15.0},
        {"zombie", 0.8, 0.8},
        {"eat", 0.3, 0.3},
        {"syringe", 0.3, 0.3},
        {"firecracker", 0.4, 0.4},
        {"engine", 1.0, 1.0},
        {"ad_ping", 0.2, 0.2},
        {"laser", 0.8, 0.8},
        {"coil", 0.7, 0.7},
        {"saw", 0.5, 0.5},
        {"cannon", 1.0, 1.0},
        {"washer", 1.2, 1.2},
        {"spring", 0.35, 0.35},
        {"scanner", 0.2, 0.2},
        {"sizzle", 0.8, 0.8},
        {"missile_launch", 0.7, 0.7},
        {"tank_shot", 0.6, 0.6},
        {"firework_launch", 0.65, 0.65},
        {"firework_bang", 1.2, 1.2},
    };
    // A clip is a whole number of samples, so its length in seconds can miss the decimal value
    // slightly.
    constexpr double kSlack = 0.001;
    for (const Expected& clip : expected) {
        SCOPED_TRACE(std::string(clip.name));
        const NamedSound* sound = findSound(clip.name);
        // A fatal check, because the recipe is dereferenced next; a missing clip therefore ends
        // the test before the later rows are tried.
        ASSERT_NE(sound, nullptr);
        const double seconds =
            double(engine::renderSound(sound->recipe, kSoundSampleRate, 1).size()) /
            kSoundSampleRate;
        EXPECT_GE(seconds, clip.minSeconds - kSlack);
        EXPECT_LE(seconds, clip.maxSeconds + kSlack);
    }
}

TEST(SoundRecipes, EveryClipIsEvenlyLoudAndFadesInAndOut) {
    const int expectedPeak = static_cast<int>(std::lround(engine::kSoundPeakLevel * 32767.0f));
    const std::size_t fadeCheck = kSoundSampleRate / 2000;  // the first and last half millisecond
    std::uint32_t seed = 0;
    for (const NamedSound& sound : soundRecipes()) {
        SCOPED_TRACE(std::string(sound.name));
        // Each recipe gets its own seed, counted from 1 in table order, so a failure repeats from
        // run to run.
        const std::vector<int16_t> pcm =
            engine::renderSound(sound.recipe, kSoundSampleRate, ++seed);
        // first() and last() below require at least fadeCheck samples, and front() and back() a
        // clip that isn't empty.
        ASSERT_GT(pcm.size(), 2 * fadeCheck);
        EXPECT_NEAR(peakOf(pcm), expectedPeak, 2);
        EXPECT_EQ(pcm.front(), 0);
        EXPECT_EQ(pcm.back(), 0);
        const std::span<const int16_t> all(pcm);
        // A zero first sample alone would still allow a click on the second one, so the whole
        // stretch at each end must stay under a third of the peak.
        EXPECT_LT(peakOf(all.first(fadeCheck)), expectedPeak / 3);
        EXPECT_LT(peakOf(all.last(fadeCheck)), expectedPeak / 3);
    }
}

}  // namespace
}  // namespace game
