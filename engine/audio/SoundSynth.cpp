#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Anything quicker than this is heard as a click.
constexpr float kMinRampSeconds = 0.002f;
// The filter is only stable below Nyquist; keep well clear of it.
constexpr float kMaxCutoffFraction = 0.45f;
// An exponential glide needs positive ends.
constexpr float kMinHz = 0.01f;
constexpr float kFullScale = 32767.0f;

std::size_t sampleCount(float seconds, int sampleRate) {
    if (!(seconds > 0.0f)) return 0;
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

// xorshift32: tiny and identical on every platform, unlike std::rand.
class NoiseSource {
  public:
    explicit NoiseSource(uint32_t seed) : state_(scramble(seed)) {}

    // Uniform in [-1, 1).
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

  private:
    // Spreads neighbouring seeds apart and avoids the all-zero state xorshift never leaves.
    static uint32_t scramble(uint32_t seed) {
        uint32_t z = seed + 0x9E3779B9u;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        z ^= z >> 16;
        return z != 0 ? z : 0x6D2B79F5u;
    }

    uint32_t state_;
};

// Moves from start to end by a constant ratio per sample, i.e. evenly in pitch.
class Glide {
  public:
    Glide() = default;
    Glide(float start, float end, std::size_t length)
        : value_(std::max(start, kMinHz)),
          ratio_(length > 1 ? std::pow(std::max(end, kMinHz) / value_, 1.0 / double(length - 1))
                            : 1.0) {}

    float next() {
        const auto current = static_cast<float>(value_);
        value_ *= ratio_;
        return current;
    }

  private:
    double value_ = kMinHz;
    double ratio_ = 1.0;
};

float waveValue(Waveform wave, float phase, float noiseValue) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(2.0f * kPi * phase);
        case Waveform::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Saw:
            return 2.0f * phase - 1.0f;
        case Waveform::Triangle:
            return 1.0f - 4.0f * std::abs(phase - 0.5f);
        case Waveform::Noise:
            return noiseValue;
    }
    return 0.0f;
}

class Oscillator {
  public:
    Oscillator() = default;
    Oscillator(const SoundLayer& layer, float pitchScale, std::size_t length, NoiseSource& noise)
        : wave_(layer.wave),
          gain_(layer.gain),
          pitch_(layer.startHz * pitchScale, layer.endHz * pitchScale, length),
          noiseValue_(layer.wave == Waveform::Noise ? noise.next() : 0.0f) {}

    float next(float pitchBend, float sampleRate, NoiseSource& noise) {
        const float value = gain_ * waveValue(wave_, phase_, noiseValue_);
        phase_ += pitch_.next() * pitchBend / sampleRate;
        if (phase_ >= 1.0f) {
            phase_ -= std::floor(phase_);
            if (wave_ == Waveform::Noise) noiseValue_ = noise.next();
        }
        return value;
    }

  private:
    Waveform wave_ = Waveform::Sine;
    float gain_ = 0.0f;
    Glide pitch_;
    float phase_ = 0.0f;
    float noiseValue_ = 0.0f;
};

// Attack, decay and sustain, multiplied by a release ramp that lands on zero at the last sample:
// even a clip shorter than its envelope starts and ends silent.
class Envelope {
  public:
    Envelope(const SoundRecipe& recipe, std::size_t length, int sampleRate)
        : lastIndex_(static_cast<float>(length) - 1.0f),
          attack_(rampSamples(recipe.attack, sampleRate)),
          decay_(recipe.decay * static_cast<float>(sampleRate)),
          sustain_(recipe.sustainLevel),
          release_(rampSamples(recipe.release, sampleRate)) {}

    float at(std::size_t index) const {
        const auto t = static_cast<float>(index);
        return attackDecay(t) * std::min(1.0f, (lastIndex_ - t) / release_);
    }

  private:
    static float rampSamples(float seconds, int sampleRate) {
        return std::max(seconds, kMinRampSeconds) * static_cast<float>(sampleRate);
    }

    float attackDecay(float t) const {
        if (t < attack_) return t / attack_;
        const float intoDecay = t - attack_;
        if (intoDecay < decay_) return 1.0f - (1.0f - sustain_) * intoDecay / decay_;
        return sustain_;
    }

    float lastIndex_;
    float attack_;
    float decay_;
    float sustain_;
    float release_;
};

// Trapezoidal state-variable low-pass: stays well behaved while its cutoff sweeps every sample.
class Lowpass {
  public:
    Lowpass(float resonance, float sampleRate)
        : damping_(1.0f / std::max(resonance, 0.1f)), sampleRate_(sampleRate) {}

    float process(float input, float cutoffHz) {
        if (cutoffHz != cutoffHz_) retune(cutoffHz);
        const float v3 = input - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return v2;
    }

  private:
    // The tangent is the costly part of a render, so a steady cutoff computes it only once.
    void retune(float cutoffHz) {
        cutoffHz_ = cutoffHz;
        const float g =
            std::tan(kPi * std::min(cutoffHz, kMaxCutoffFraction * sampleRate_) / sampleRate_);
        a1_ = 1.0f / (1.0f + g * (g + damping_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    float damping_;
    float sampleRate_;
    float cutoffHz_ = -1.0f;
    float a1_ = 0.0f;
    float a2_ = 0.0f;
    float a3_ = 0.0f;
    float ic1_ = 0.0f;
    float ic2_ = 0.0f;
};

// Plays the layers for one stretch of sound: the whole clip, or one note of a tune.
class Voice {
  public:
    Voice(const SoundRecipe& recipe, float pitchScale, std::size_t length, int sampleRate,
          NoiseSource& noise)
        : layerCount_(recipe.layers.size()),
          envelope_(recipe, length, sampleRate),
          filter_(recipe.resonance, static_cast<float>(sampleRate)),
          cutoff_(recipe.lowpassStartHz, recipe.lowpassEndHz, length),
          vibratoStep_(2.0f * kPi * recipe.vibratoHz / static_cast<float>(sampleRate)),
          vibratoDepth_(recipe.vibratoDepth),
          sampleRate_(static_cast<float>(sampleRate)),
          noise_(noise) {
        for (std::size_t i = 0; i < layerCount_; ++i) {
            oscillators_[i] = Oscillator(recipe.layers[i], pitchScale, length, noise);
        }
    }

    // Call with index 0, 1, 2, ... in order.
    float sample(std::size_t index) {
        const float bend =
            1.0f + vibratoDepth_ * std::sin(vibratoStep_ * static_cast<float>(index));
        float mix = 0.0f;
        for (std::size_t i = 0; i < layerCount_; ++i) {
            mix += oscillators_[i].next(bend, sampleRate_, noise_);
        }
        return filter_.process(mix, cutoff_.next()) * envelope_.at(index);
    }

  private:
    std::array<Oscillator, kMaxSoundLayers> oscillators_{};
    std::size_t layerCount_;
    Envelope envelope_;
    Lowpass filter_;
    Glide cutoff_;
    float vibratoStep_;
    float vibratoDepth_;
    float sampleRate_;
    NoiseSource& noise_;
};

// A stretch of the clip; a pitchScale of 0 is a rest.
struct Segment {
    float pitchScale;
    std::size_t offset;
    std::size_t length;
};

template <typename Visit>
void forEachSegment(const SoundRecipe& recipe, int sampleRate, Visit&& visit) {
    if (recipe.notes.empty()) {
        visit(Segment{1.0f, 0, sampleCount(recipe.seconds, sampleRate)});
        return;
    }
    std::size_t offset = 0;
    for (const Note& note : recipe.notes) {
        const std::size_t length = sampleCount(note.seconds, sampleRate);
        visit(Segment{std::max(note.hz, 0.0f), offset, length});
        offset += length;
    }
}

// Feeds every unscaled sample to sink(index, value). Rests are skipped: they stay silent.
template <typename Sink>
void synthesize(const SoundRecipe& recipe, int sampleRate, uint32_t seed, Sink&& sink) {
    NoiseSource noise(seed);
    forEachSegment(recipe, sampleRate, [&](const Segment& segment) {
        if (segment.pitchScale == 0.0f) return;
        Voice voice(recipe, segment.pitchScale, segment.length, sampleRate, noise);
        for (std::size_t i = 0; i < segment.length; ++i) {
            sink(segment.offset + i, voice.sample(i));
        }
    });
}

int16_t toPcm(float value) {
    return static_cast<int16_t>(std::clamp(std::lround(value), -32767L, 32767L));
}

void checkArguments(const SoundRecipe& recipe, int sampleRate) {
    if (sampleRate <= 0) throw std::invalid_argument("sample rate must be positive");
    if (recipe.layers.size() > kMaxSoundLayers) {
        throw std::invalid_argument("sound recipe has too many layers");
    }
}

}  // namespace

std::size_t renderedLength(const SoundRecipe& recipe, int sampleRate) {
    std::size_t total = 0;
    forEachSegment(recipe, sampleRate, [&](const Segment& segment) { total += segment.length; });
    return total;
}

std::vector<int16_t> renderSound(const SoundRecipe& recipe, int sampleRate, uint32_t seed) {
    checkArguments(recipe, sampleRate);
    std::vector<int16_t> pcm(renderedLength(recipe, sampleRate));

    // Two identical passes, one to find the peak and one to write, so the output vector is the
    // only memory the render needs.
    float peak = 0.0f;
    synthesize(recipe, sampleRate, seed,
               [&](std::size_t, float value) { peak = std::max(peak, std::abs(value)); });
    if (!(peak > 0.0f)) return pcm;

    const float scale = kSoundPeakLevel * kFullScale / peak;
    synthesize(recipe, sampleRate, seed,
               [&](std::size_t index, float value) { pcm[index] = toPcm(value * scale); });
    return pcm;
}

}  // namespace engine
