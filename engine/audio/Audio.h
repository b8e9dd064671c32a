#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A rendered sound: mono 16-bit samples and their length in seconds.
struct SoundClipData {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    float seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};
using SoundClip = std::shared_ptr<const SoundClipData>;

// Where sound sources send their clips. The silent back end plays nothing; the SDL mixer one
// plays for real. Voices are numbered by the back end.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual int play(const SoundClip& clip, bool loop, float volume) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    // While muted nothing is heard; voices go on playing unheard, and are heard again after.
    virtual void setMuted(bool muted) = 0;
    virtual bool muted() const = 0;
};

class SilentAudio : public AudioBackend {
  public:
    int play(const SoundClip&, bool, float) override { return ++lastVoice_; }
    void stop(int) override {}
    void setVolume(int, float) override {}
    void setMuted(bool muted) override { muted_ = muted; }
    bool muted() const override { return muted_; }

  private:
    int lastVoice_ = 0;
    bool muted_ = false;
};

}  // namespace engine
