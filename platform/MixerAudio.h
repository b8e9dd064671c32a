#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;

namespace platform {

// Sound sources played through SDL_mixer, with enough channels for many at once. Each clip is
// turned into a mixer chunk the first time it plays and kept for the rest of the run.
class MixerAudio : public engine::AudioBackend {
  public:
    static constexpr int kChannels = 64;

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
    struct Chunk {
        engine::SoundClip clip;    // keeps the key's address from being reused
        std::vector<uint8_t> pcm;  // converted for the device, when it needs that; the chunk
                                   // points into it, or else into the clip's own samples
        Mix_Chunk* chunk = nullptr;
    };

    MixerAudio(int frequency, uint16_t format, int channels);
    Mix_Chunk* chunkFor(const engine::SoundClip& clip);
    int channelOf(int voice) const;

    int frequency_;
    uint16_t format_;
    int deviceChannels_;
    std::map<const engine::SoundClipData*, Chunk> chunks_;
    std::vector<int> voiceOnChannel_ = std::vector<int>(kChannels, 0);
    int lastVoice_ = 0;
    bool muted_ = false;
};

}  // namespace platform
