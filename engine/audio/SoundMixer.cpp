/*
 * Voices sit in one vector: starting a clip appends one, and stopping it or reaching its end
 * erases it. Each mix advances them through their clips into a float sum, then limits that sum
 * into 16-bit output.
 */
#include "engine/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

int SoundMixer::play(const SoundClip& clip, bool loop, float volume) {
    int id = ++lastVoice_;
    // A clip that can't play still gets a fresh number, which matches no voice, so later calls
    // with it do nothing.
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return id;
    if (voices_.size() >= static_cast<size_t>(kVoices)) return id;
    // A 22050 Hz clip in a 44100 Hz mix steps by 0.5, so each sample is used twice.
    double step = static_cast<double>(clip->sampleRate) / sampleRate_;
    voices_.push_back({id, clip, 0, step, loop, std::clamp(volume, 0.0f, 1.0f)});
    return id;
}

SoundMixer::Voice* SoundMixer::find(int voice) {
    auto found =
        std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    return found == voices_.end() ? nullptr : &*found;
}

void SoundMixer::stop(int voice) {
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void SoundMixer::setVolume(int voice, float volume) {
    if (Voice* v = find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool SoundMixer::addInto(Voice& voice, std::span<float> sum) {
    const std::vector<int16_t>& samples = voice.clip->samples;
    const double length = static_cast<double>(samples.size());
    const float scale = voice.volume / 32768.0f;
    for (float& s : sum) {
        if (voice.position >= length) {
            if (!voice.loop) return false;
            // Subtracting keeps the fraction: with 100 samples, position 100.5 wraps to 0.5 and
            // the loop stays in time.
            voice.position -= length;
        }
        s += static_cast<float>(samples[static_cast<size_t>(voice.position)]) * scale;
        voice.position += voice.step;
    }
    return voice.loop || voice.position < length;
}

void SoundMixer::mix(std::span<int16_t> out) {
    sum_.assign(out.size(), 0.0f);
    std::erase_if(voices_, [&](Voice& v) { return !addInto(v, sum_); });
    // Silenced only after the voices have advanced, so they keep their place.
    if (muted_) std::fill(sum_.begin(), sum_.end(), 0.0f);
    const float release = std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate_)));
    for (size_t i = 0; i < out.size(); ++i) {
        float x = sum_[i] * kHeadroom;
        // The envelope jumps to any higher peak at once, so the gain is already down for it.
        envelope_ = std::max(std::fabs(x), envelope_ * release);
        // A peak of 1.78 gives a gain of 0.5, which brings it to 0.89.
        float gain = envelope_ > kCeiling ? kCeiling / envelope_ : 1.0f;
        out[i] = static_cast<int16_t>(std::lround(x * gain * 32767.0f));
    }
}

}  // namespace engine
