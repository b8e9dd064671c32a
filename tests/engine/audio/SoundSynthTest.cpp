/*
 * Checks the synthesiser that turns a SoundRecipe into 16-bit samples: clip length, peak level,
 * pitch, noise seeding, envelope and rejected arguments. Most tests are tables of recipes, each
 * rendered and then measured by peakOf or zeroCrossings, or read at chosen samples. Rendered clips
 * are normalised to one peak, so the tests compare shapes and ratios and not the loudness a recipe
 * asks for.
 */
#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// The common peak on the 16-bit scale; comparisons with it allow a difference of 2 for rounding.
const int kExpectedPeak = static_cast<int>(std::lround(kSoundPeakLevel * 32767.0f));

int peakOf(std::span<const int16_t> pcm) {
    int peak = 0;
    for (int16_t s : pcm) peak = std::max(peak, std::abs(int{s}));
    return peak;
}

// Counts sign changes and skips samples that are exactly 0, so 5, 0, -3 is one crossing and 5, 0,
// 3 is none. Silence gives 0.
int zeroCrossings(const std::vector<int16_t>& pcm) {
    int crossings = 0;
    int lastSign = 0;
    for (int16_t s : pcm) {
        const int sign = (s > 0) - (s < 0);
        if (sign != 0 && lastSign != 0 && sign != lastSign) ++crossings;
        if (sign != 0) lastSign = sign;
    }
    return crossings;
}

// The same start and end pitch means no glide, and without notes the length comes from seconds
// alone.
SoundRecipe tone(Waveform wave, float hz, float seconds) {
    return {.layers = {{wave, hz, hz}}, .seconds = seconds};
}

TEST(RenderSound, LengthFollowsSecondsOrNotes) {
    struct Case {
        std::string name;
        SoundRecipe recipe;
        int sampleRate;
        std::size_t expected;
    };
    // With notes, the length is the sum of the notes, each rounded to whole samples: 4410 + 2205 +
    // 11025 = 17640. In the last row each note of 0.6 samples rounds up to 1, giving 2, whereas
    // rounding the total of 1.2 would give 1.
    const std::vector<Case> cases = {
        {"50 ms", tone(Waveform::Sine, 440, 0.05f), 44100, 2205},
        {"rounds down to the nearest sample", tone(Waveform::Sine, 440, 100.4f / 44100), 44100,
         100},
        {"other sample rate", tone(Waveform::Saw, 440, 0.1f), 22050, 2205},
        {"zero seconds", tone(Waveform::Sine, 440, 0.0f), 44100, 0},
        {"negative seconds", tone(Waveform::Sine, 440, -1.0f), 44100, 0},
        {"notes add up, rests included",
         {.layers = {{Waveform::Square, 1, 1}}, .notes = {{440, 0.1f}, {0, 0.05f}, {660, 0.25f}}},
         44100,
         17640},
        {"notes override seconds",
         {.layers = {{Waveform::Square, 1, 1}}, .seconds = 5, .notes = {{440, 0.1f}}},
         44100,
         4410},
        {"each note rounds on its own, here up",
         {.layers = {{Waveform::Sine, 1, 1}}, .notes = {{440, 0.6f / 44100}, {440, 0.6f / 44100}}},
         44100,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(renderSound(c.recipe, c.sampleRate, 1).size(), c.expected);
    }
}

TEST(RenderSound, NormalisesEveryClipToTheSamePeak) {
    struct Case {
        std::string name;
        SoundRecipe recipe;
    };
    // The layers' fourth number is their level. Levels of 0.01 and 50 make the raw mix far too
    // quiet or far too loud, and the resonant filter can boost it too, so only scaling by the
    // measured peak brings them all to the same result.
    const std::vector<Case> cases = {
        {"quiet sine", {.layers = {{Waveform::Sine, 440, 440, 0.01f}}, .seconds = 0.2f}},
        {"loud stacked layers",
         {.layers = {{Waveform::Saw, 100, 100, 50}, {Waveform::Square, 150, 150, 50}},
          .seconds = 0.2f}},
        {"resonant sweep over noise",
         {.layers = {{Waveform::Noise, 44100, 44100}, {Waveform::Saw, 300, 80}},
          .seconds = 0.5f,
          .lowpassStartHz = 4000,
          .lowpassEndHz = 200,
          .resonance = 8}},
        {"tune", {.layers = {{Waveform::Triangle, 1, 1}}, .notes = {{262, 0.2f}, {392, 0.3f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(peakOf(renderSound(c.recipe, kSoundSampleRate, 3)), kExpectedPeak, 2);
    }
}

TEST(RenderSound, SilentRecipesStaySilent) {
    // Silence arises in two ways, a layer at level 0 and a note at pitch 0. The peak is then 0,
    // which leaves normalising nothing to divide by, and the clip must still keep its full length
    // of 4410 samples.
    const SoundRecipe muted = {.layers = {{Waveform::Saw, 440, 440, 0}}, .seconds = 0.1f};
    const SoundRecipe allRests = {.layers = {{Waveform::Saw, 1, 1}}, .notes = {{0, 0.1f}}};
    for (const SoundRecipe& recipe : {muted, allRests}) {
        const std::vector<int16_t> pcm = renderSound(recipe, kSoundSampleRate, 1);
        EXPECT_EQ(pcm.size(), 4410u);
        EXPECT_EQ(peakOf(pcm), 0);
    }
}

TEST(RenderSound, SeedDrivesNoiseOnly) {
    const SoundRecipe noise = tone(Waveform::Noise, 44100, 0.1f);
    EXPECT_EQ(renderSound(noise, kSoundSampleRate, 7), renderSound(noise, kSoundSampleRate, 7));
    // Seed 0 must be a seed of its own and not fall together with seed 1.
    EXPECT_NE(renderSound(noise, kSoundSampleRate, 0), renderSound(noise, kSoundSampleRate, 1));
    EXPECT_NE(renderSound(noise, kSoundSampleRate, 1), renderSound(noise, kSoundSampleRate, 2));

    const SoundRecipe sine = tone(Waveform::Sine, 440, 0.1f);
    EXPECT_EQ(renderSound(sine, kSoundSampleRate, 1), renderSound(sine, kSoundSampleRate, 2));
}

TEST(RenderSound, SineCrossesZeroTwicePerCycle) {
    struct Case {
        std::string name;
        SoundRecipe recipe;
        int sampleRate;
        double expectedCrossings;
    };
    // Crossings are 2 * Hz * seconds. In the note row the layer's 2 multiplies the note's 220 Hz,
    // giving 440 Hz and 880 crossings. The glide gives 2 * 600 / ln 4, about 866, where a linear
    // one would give 1000.
    const std::vector<Case> cases = {
        {"A4 for a second", tone(Waveform::Sine, 440, 1), 44100, 880},
        {"1 kHz at 22.05 kHz", tone(Waveform::Sine, 1000, 0.5f), 22050, 1000},
        {"note scales the layer's pitch",
         {.layers = {{Waveform::Sine, 2, 2}}, .notes = {{220, 1}}},
         44100,
         880},
        // An exponential glide from f0 to f1 over T seconds runs T * (f1 - f0) / ln(f1 / f0)
        // cycles; a linear one would run 500 here.
        {"glide is exponential",
         {.layers = {{Waveform::Sine, 200, 800}}, .seconds = 1},
         44100,
         2 * 600 / std::log(4.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zeros at the very start and end aren't counted as sign changes, so the count may fall
        // just short.
        EXPECT_NEAR(zeroCrossings(renderSound(c.recipe, c.sampleRate, 1)), c.expectedCrossings, 2);
    }
}

TEST(RenderSound, RestsAreSilentAndNotesFadeApart) {
    // Full sustain holds each note at its top level, so any drop to zero at its edges comes from
    // the fades and not from decay.
    const SoundRecipe tune = {.layers = {{Waveform::Square, 1, 1}},
                              .sustainLevel = 1,
                              .notes = {{440, 0.1f}, {0, 0.05f}, {440, 0.1f}}};
    const std::vector<int16_t> pcm = renderSound(tune, kSoundSampleRate, 1);
    // Fatal, because the iterator offsets below would run past the end of a shorter clip.
    ASSERT_EQ(pcm.size(), 4410u + 2205u + 4410u);

    const auto restBegin = pcm.begin() + 4410;
    const auto restEnd = restBegin + 2205;
    EXPECT_TRUE(std::all_of(restBegin, restEnd, [](int16_t s) { return s == 0; }));
    // A square wave jumps between its extremes, so without a fade this sample would sit near full
    // level and click against the rest.
    EXPECT_EQ(*(restBegin - 1), 0) << "first note must fade out";
    EXPECT_EQ(*restEnd, 0) << "second note must fade in";
    EXPECT_NEAR(peakOf({pcm.begin(), restBegin}), kExpectedPeak, 2);
    EXPECT_NEAR(peakOf({restEnd, pcm.end()}), kExpectedPeak, 2);
}

// A square wave far below its first half-cycle is a constant, so the output traces the envelope.
TEST(RenderSound, EnvelopeShapesTheClipAndFadesBothEnds) {
    struct Checkpoint {
        float seconds;
        float level;
    };
    struct Case {
        std::string name;
        SoundRecipe recipe;
        std::vector<Checkpoint> checkpoints;
    };
    // At 0.1 Hz a half-cycle lasts 5 s, and the longest clip here lasts 1 s.
    const std::vector<SoundLayer> constant = {{Waveform::Square, 0.1f, 0.1f}};
    // In the first row the level is halfway up at 0.05 s, halfway from 1 to 0.5 at 0.15 s, and
    // halfway down the 0.2 s release at 0.9 s. The second row's decay is measured from 0.002 s
    // because a short ramp comes first even with no attack, so its midpoint is at 0.102 s. In the
    // last row attack and release ask for 0.16 s of a 0.1 s clip, yet both ends must still reach
    // zero.
    const std::vector<Case> cases = {
        {"attack, decay, sustain, release",
         {.layers = constant,
          .seconds = 1,
          .attack = 0.1f,
          .decay = 0.1f,
          .sustainLevel = 0.5f,
          .release = 0.2f},
         {{0, 0}, {0.05f, 0.5f}, {0.1f, 1}, {0.15f, 0.75f}, {0.5f, 0.5f}, {0.9f, 0.25f}, {1, 0}}},
        {"instant attack still ramps",
         {.layers = constant, .seconds = 1, .decay = 0.2f, .sustainLevel = 0},
         {{0, 0}, {0.002f, 1}, {0.102f, 0.5f}, {0.5f, 0}, {1, 0}}},
        {"envelope longer than the clip",
         {.layers = constant, .seconds = 0.1f, .attack = 0.08f, .release = 0.08f},
         {{0, 0}, {0.05f, 1}, {0.1f, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int16_t> pcm = renderSound(c.recipe, kSoundSampleRate, 1);
        for (const Checkpoint& point : c.checkpoints) {
            SCOPED_TRACE(point.seconds);
            // The point at the clip's end rounds to one past the last sample, 44100 of 44100, and
            // is clamped to 44099.
            const auto index = std::min<std::size_t>(std::lround(point.seconds * kSoundSampleRate),
                                                     pcm.size() - 1);
            EXPECT_NEAR(pcm[index] / double(kExpectedPeak), point.level, 0.01);
        }
    }
}

TEST(RenderSound, RejectsBadArguments) {
    const SoundRecipe sine = tone(Waveform::Sine, 440, 0.1f);
    EXPECT_THROW(renderSound(sine, 0, 1), std::invalid_argument);
    EXPECT_THROW(renderSound(sine, -44100, 1), std::invalid_argument);

    SoundRecipe crowded = sine;
    // One layer over the limit, with each layer valid in itself, so only the count can cause the
    // rejection.
    crowded.layers.assign(kMaxSoundLayers + 1, {Waveform::Sine, 440, 440});
    EXPECT_THROW(renderSound(crowded, kSoundSampleRate, 1), std::invalid_argument);
}

}  // namespace
}  // namespace engine
