#pragma once

#include <memory>
#include <mutex>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundMixer.h"

namespace platform {

// Sound sources played on the default sound device. SDL_mixer opens the device and asks for
// every buffer of sound from the game's own mixing stage (engine::SoundMixer), which keeps the
// sum of many clips below full scale.
class MixerAudio : public engine::AudioBackend {
  public:
    // The mixer on the default sound device, or the silent back end when there is no device.
    static std::unique_ptr<engine::AudioBackend> open();
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;
    ~MixerAudio() override;

    int play(const engine::SoundClip& clip, bool loop, float volume) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    void setMuted(bool muted) override;
    bool muted() const override { return muted_; }

  private:
    explicit MixerAudio(int frequency);
    // SDL_mixer's hook, on the sound device's thread.
    static void fill(void* self, uint8_t* stream, int bytes);

    std::mutex lock_;  // between the game's thread and the device's
    engine::SoundMixer mixer_;
    bool muted_ = false;
};

}  // namespace platform
