#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

constexpr int kSoundSampleRate = 44100;

// Every clip is scaled so that its loudest sample sits at this fraction of full scale: loudness
// stays even across clips and several can play at once without clipping.
constexpr float kSoundPeakLevel = 0.7f;

// Recipes are a few lines long; the cap lets the renderer keep its oscillators on the stack.
constexpr std::size_t kMaxSoundLayers = 8;

// A cutoff above anything audible, so a recipe without a filter sweep sounds unfiltered.
constexpr float kOpenLowpassHz = 20000.0f;

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// One oscillator. Its pitch glides exponentially (evenly in musical pitch) from startHz to endHz
// over the clip. Noise picks a new random value once per cycle, so its pitch sets how bright it
// sounds; at or above the sample rate it is white.
struct SoundLayer {
    Waveform wave;
    float startHz;
    float endHz;
    float gain = 1.0f;
};

// A note of a tune; hz = 0 is a rest.
struct Note {
    float hz;
    float seconds;
};

// Meant to be written with designated initialisers; every field after `layers` has a default.
struct SoundRecipe {
    std::vector<SoundLayer> layers{};
    float seconds = 0.0f;  // ignored when `notes` is given
    // Envelope times in seconds. Fades shorter than a couple of milliseconds are lengthened to
    // that, so no clip starts or ends with a click.
    float attack = 0.0f;
    float decay = 0.0f;
    float sustainLevel = 1.0f;
    float release = 0.0f;
    // Low-pass cutoff, gliding exponentially over the clip (or over each note).
    float lowpassStartHz = kOpenLowpassHz;
    float lowpassEndHz = kOpenLowpassHz;
    // When given, the clip plays these notes in sequence. Each note multiplies the layers'
    // frequencies by its hz, so a layer from 1 to 1 Hz plays the note itself and 2 an octave up.
    // Every note gets its own envelope and filter glide.
    std::vector<Note> notes{};
    // Filter Q: 0.7 is flat; 3 to 8 adds a vowel-like peak at the cutoff.
    float resonance = 0.707f;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the pitch, e.g. 0.03
};

// Mono 16-bit PCM, normalised to kSoundPeakLevel (a silent recipe stays silent). The length is
// round(seconds * sampleRate), or with notes the sum of round(note.seconds * sampleRate).
// `seed` drives the noise layers only. Throws std::invalid_argument for a sample rate that is not
// positive or a recipe with more than kMaxSoundLayers layers.
std::vector<int16_t> renderSound(const SoundRecipe& recipe, int sampleRate, uint32_t seed);
// How many samples renderSound makes of the recipe, found without rendering it.
std::size_t renderedLength(const SoundRecipe& recipe, int sampleRate);

}  // namespace engine
