#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

// Mixes the clips that play into one mono 16-bit stream. The sum is scaled down a little and
// then goes through a limiter that lowers the level at once wherever the sum would pass
// kCeiling and lets it back up slowly: a single clip plays at its own level, and a chain of
// blasts together never reaches full scale. Not thread-safe: a sound device that pulls the mix
// from its own thread guards the calls itself.
class SoundMixer {
  public:
    // More clips than this at once, and the newest are not heard.
    static constexpr int kVoices = 64;
    // The sum's scale: one clip at its peak (kSoundPeakLevel) stays under kCeiling untouched.
    static constexpr float kHeadroom = 0.8f;
    // Of full scale: the limiter's output never passes it.
    static constexpr float kCeiling = 0.89f;  // -1 dB
    // How long the limiter takes to give back most of a cut (one time constant).
    static constexpr float kReleaseSeconds = 0.15f;

    explicit SoundMixer(int sampleRate) : sampleRate_(sampleRate) {}

    // Starts the clip; the voice number stops it or changes its volume.
    int play(const SoundClip& clip, bool loop, float volume);
    void stop(int voice);
    void setVolume(int voice, float volume);
    // Muted, the clips go on playing unheard.
    void setMuted(bool muted) { muted_ = muted; }
    // Writes the next samples of the mix; clips that end are let go.
    void mix(std::span<int16_t> out);
    int sampleRate() const { return sampleRate_; }

  private:
    struct Voice {
        int id;
        SoundClip clip;
        double position = 0;  // in the clip's samples
        double step = 1;      // clip samples a mix sample
        bool loop = false;
        float volume = 1;
    };
    Voice* find(int voice);
    // Adds the voice into the sum; false once it has ended.
    bool addInto(Voice& voice, std::span<float> sum);

    int sampleRate_;
    int lastVoice_ = 0;
    std::vector<Voice> voices_;
    std::vector<float> sum_;
    float envelope_ = 0;  // the limiter's view of the recent peak
    bool muted_ = false;
};

}  // namespace engine
