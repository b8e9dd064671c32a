/*
 * Checks when the sound library turns a recipe into samples: at once for a clip shorter than
 * kRenderWhenPlayedSeconds, at first playback for a longer one. The tests add a recipe, fetch its
 * clip by name and play it through a SoundSource, then compare the samples with a direct render.
 */
#include "engine/audio/SoundLibrary.h"

#include <gtest/gtest.h>

#include "engine/audio/SoundSource.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {
namespace {

// Sine only, so the seed drawn from the name changes nothing and the samples can be compared.
SoundRecipe sineOf(float seconds) {
    return {.layers = {{Waveform::Sine, 440.0f, 440.0f}}, .seconds = seconds};
}

class SoundLibraryTest : public EngineTest {
  protected:
    SoundSource& source = make("speaker").addComponent<SoundSource>();
};

TEST_F(SoundLibraryTest, AShortClipIsRenderedWhenAdded) {
    const SoundRecipe recipe = sineOf(kRenderWhenPlayedSeconds - 0.5f);
    addSound("library-short", recipe);
    EXPECT_EQ(sound("library-short")->samples, renderSound(recipe, kSoundSampleRate, 0));
}

TEST_F(SoundLibraryTest, ALongClipIsRenderedWhenItFirstPlaysAndPlaysItsWholeLength) {
    const SoundRecipe recipe = sineOf(kRenderWhenPlayedSeconds + 1.0f);
    addSound("library-long", recipe);
    SoundClip tune = sound("library-long");
    ASSERT_TRUE(tune);
    // The same handle is read again after play(), which shows that the samples are filled into the
    // shared clip and not into a copy.
    EXPECT_TRUE(tune->samples.empty());

    source.clip = tune;
    source.play();
    EXPECT_EQ(tune->samples, renderSound(recipe, kSoundSampleRate, 0));
    EXPECT_FLOAT_EQ(tune->seconds(), recipe.seconds);
    // At 60 frames a second the clip lasts seconds * 60 frames; checking 2 frames before and 2
    // after that brackets its end.
    runFrames(static_cast<int>(recipe.seconds * 60.0f) - 2);
    EXPECT_TRUE(source.isPlaying());
    runFrames(4);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SoundLibraryTest, AOneShotRendersItsLongClipToo) {
    const SoundRecipe recipe = sineOf(kRenderWhenPlayedSeconds + 0.5f);
    addSound("library-shot", recipe);
    source.playOneShot(sound("library-shot"));
    EXPECT_EQ(sound("library-shot")->samples, renderSound(recipe, kSoundSampleRate, 0));
}

// Rendering on play must go by the clip object, not its name: otherwise the ten samples here would
// be overwritten, or the library's own clip rendered although it never played.
TEST_F(SoundLibraryTest, AClipMadeElsewhereUnderALibraryNameIsLeftAlone) {
    addSound("library-namesake", sineOf(kRenderWhenPlayedSeconds + 0.5f));
    auto namesake = std::make_shared<SoundClipData>();
    namesake->name = "library-namesake";
    namesake->samples.assign(10, 7);
    source.clip = namesake;
    source.play();
    EXPECT_EQ(namesake->samples, std::vector<int16_t>(10, 7));
    EXPECT_TRUE(sound("library-namesake")->samples.empty());
}

}  // namespace
}  // namespace engine::testing
