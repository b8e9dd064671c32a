#include "platform/MixerAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/SdlLibraries.h"

namespace platform {
namespace {

engine::SoundClip clip(const char* name, int sampleRate, size_t samples) {
    auto data = std::make_shared<engine::SoundClipData>();
    data->name = name;
    data->sampleRate = sampleRate;
    data->samples.assign(samples, 1000);
    return data;
}

// Sets SDL's sound driver for the life of the object.
class AudioDriver {
  public:
    explicit AudioDriver(const char* name) {
        const char* previous = SDL_getenv("SDL_AUDIODRIVER");
        if (previous) saved_ = previous;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (saved_)
            setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

  private:
    std::optional<std::string> saved_;
};

// SDL's dummy sound driver stands in for a sound card: the mixer runs, nothing is heard.
TEST(MixerAudioTest, PlaysStopsAndRunsOutOfChannelsQuietly) {
    AudioDriver driver("dummy");
    SdlLibraries sdl;
    auto audio = MixerAudio::open();
    ASSERT_NE(dynamic_cast<MixerAudio*>(audio.get()), nullptr) << SDL_GetError();
    engine::SoundClip tone = clip("tone", 44100, 44100);
    engine::SoundClip other = clip("other", 22050, 100);  // converted to the device's rate
    int first = audio->play(tone, true, 0.5f);
    int second = audio->play(other, false, 1);
    EXPECT_NE(first, second);
    audio->setVolume(first, 0.2f);
    audio->stop(first);
    audio->stop(first);  // twice is harmless
    for (int i = 0; i < engine::SoundMixer::kVoices * 2; ++i) audio->play(tone, false, 1);
    EXPECT_GT(audio->play(clip("empty", 44100, 0), false, 1), 0);
}

TEST(MixerAudioTest, NoSoundDeviceFallsBackToSilence) {
    AudioDriver driver("no-such-driver");
    SdlLibraries sdl;
    auto audio = MixerAudio::open();
    EXPECT_NE(dynamic_cast<engine::SilentAudio*>(audio.get()), nullptr);
}

}  // namespace
}  // namespace platform
