/*
 * Checks when a SoundSource reports that it is playing, using silent clips because only their
 * length counts here. Playback is driven by running engine frames.
 */
#include <gtest/gtest.h>

#include "engine/audio/SoundSource.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {
namespace {

// The size comes from the clip's own default sample rate; resize() fills it with zeros.
SoundClip clipOfSeconds(float seconds) {
    auto data = std::make_shared<SoundClipData>();
    data->name = "beep";
    data->samples.resize(static_cast<size_t>(seconds * static_cast<float>(data->sampleRate)));
    return data;
}

class SoundSourceTest : public EngineTest {
  protected:
    SoundSource& source = make("speaker").addComponent<SoundSource>();
};

TEST_F(SoundSourceTest, PlaysForTheClipLengthInRealTimeWhateverTheTimeScale) {
    engine.time().timeScale = 0.25f;
    source.clip = clipOfSeconds(0.5f);
    source.play();
    // Half a second is 30 frames, so it still plays after 29 and has ended after 31. Scaled time
    // would stretch it to 120.
    runFrames(29);
    EXPECT_TRUE(source.isPlaying());
    runFrames(2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SoundSourceTest, LoopsUntilStoppedAndStopsWithItsObject) {
    source.clip = clipOfSeconds(0.1f);
    source.loop = true;
    source.play();
    // One second is ten passes of the 0.1 s clip.
    runFrames(60);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());

    source.play();
    source.object().setActive(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SoundSourceTest, WithoutAClipNothingPlays) {
    source.play();
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace engine::testing
