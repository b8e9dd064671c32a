/*
 * Checks the mixer's output level and voice lifetime by pulling blocks of samples from it
 * directly, with no audio device or engine loop. One test mixes real game clips to see that a
 * pile-up is limited while a lone clip isn't; the other uses a constant tone, so each sample shows
 * which voices are sounding.
 */
#include "engine/audio/SoundMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "content/kit/SoundRecipes.h"

namespace engine::testing {
namespace {

// Reports an unknown name as a test failure and returns null, since the fatal ASSERT macros can't
// be used in a function that returns a value.
SoundClip gameClip(std::string_view name) {
    for (const game::NamedSound& s : game::soundRecipes()) {
        if (s.name != name) continue;
        auto clip = std::make_shared<SoundClipData>();
        clip->name = name;
        clip->samples = renderSound(s.recipe, kSoundSampleRate, 1);
        return clip;
    }
    ADD_FAILURE() << "no clip " << name;
    return nullptr;
}

// The loudest sample of the mix over the given time, as a share of full scale.
float peakOf(SoundMixer& mixer, float seconds) {
    // Measuring advances the mixer, so a second call would go on from where this one stopped.
    // Whole blocks are mixed: 2 s at 44100 Hz is 88200 samples, which takes 87 blocks.
    std::vector<int16_t> buffer(1024);
    int peak = 0;
    for (int done = 0; done < seconds * kSoundSampleRate; done += 1024) {
        mixer.mix(buffer);
        for (int16_t s : buffer) peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return static_cast<float>(peak) / 32767.0f;
}

TEST(SoundMixerTest, FiveBlastsAtOnceStayBelowFullScaleAndOneKeepsItsOwnLevel) {
    SoundClip barrel = gameClip("boom"), charge = gameClip("blast");
    SoundMixer one(kSoundSampleRate);
    one.play(barrel, false, 1);
    float single = peakOf(one, 2);
    EXPECT_NEAR(single, kSoundPeakLevel * SoundMixer::kHeadroom, 0.01f) << "not limited";

    SoundMixer chain(kSoundSampleRate);
    for (int i = 0; i < 4; ++i) chain.play(barrel, false, 1);
    chain.play(charge, false, 1);
    float five = peakOf(chain, 3);
    EXPECT_LE(five, SoundMixer::kCeiling + 0.001f);
    EXPECT_GT(five, single) << "louder together, if not five times";
}

TEST(SoundMixerTest, AClipEndsOnItsOwnALoopPlaysOnUntilStopped) {
    auto tone = std::make_shared<SoundClipData>();
    // The tone lasts 100 samples and the buffer 150. Sample 50 has both voices, 1 + 0.5; sample
    // 120 has only the loop, 20 samples into its second pass.
    tone->samples.assign(100, 10000);
    SoundMixer mixer(kSoundSampleRate);
    mixer.play(tone, false, 1);
    int loop = mixer.play(tone, true, 0.5f);
    std::vector<int16_t> buffer(150);
    mixer.mix(buffer);
    EXPECT_EQ(buffer[50], std::lround(1.5f * 10000 * SoundMixer::kHeadroom));
    EXPECT_EQ(buffer[120], std::lround(0.5f * 10000 * SoundMixer::kHeadroom)) << "the first ended";
    mixer.stop(loop);
    mixer.mix(buffer);
    EXPECT_EQ(*std::max_element(buffer.begin(), buffer.end()), 0);
}

}  // namespace
}  // namespace engine::testing
