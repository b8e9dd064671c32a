/*
 * Holds the game's sounds as data: each clip is a stack of waveform layers with optional envelope,
 * low-pass and vibrato settings, and nothing here computes a sample. Effects give their length in
 * seconds and their layer frequencies in hertz. Tunes give a list of notes instead, and their
 * layer frequencies become ratios to the pitch of the current note. Keys and beats are turned into
 * hertz and seconds while the table is built. That happens once, on the first call of
 * soundRecipes(), and later callers share the result.
 */
#include "content/SoundRecipes.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace game {
namespace {

using engine::Note;
using engine::SoundLayer;
using enum engine::Waveform;

// Noise that changes every sample.
constexpr float kWhite = engine::kSoundSampleRate;

// Start and end frequency are the same, so the noise keeps its full rate over the whole clip and
// any change of tone is left to the recipe's low-pass sweep. A recipe that wants duller noise
// writes its own layer, such as {Noise, 3000, 1500, 0.3f} in "rope". The gain has no default here,
// so even a full-strength layer says whiteNoise(1).
SoundLayer whiteNoise(float gain) {
    return {Noise, kWhite, kWhite, gain};
}

// Piano keys by MIDI number, for writing tunes; Rest is silence.
enum Key : int {
    // Zero is also a real MIDI number, so hz() has to test for it by name: the pitch formula would
    // turn it into a low tone of about 8.18 Hz instead of silence.
    Rest = 0,
    // The values count semitones and must be the true MIDI numbers, because hz() works on their
    // distance from A4. Fs4 at 66 sits one semitone under G4 at 67. A tune that needs a further
    // key gets it by adding its number here.
    Fs4 = 66,
    G4 = 67,
    A4 = 69,
    B4 = 71,
    C5 = 72,
    D5 = 74,
    E5 = 76,
    // An octave is 12 steps and doubles the frequency: G4 at 67 gives about 392 Hz and G5 at 79
    // about 784 Hz.
    G5 = 79,
    B5 = 83,
    E6 = 88,
};

// Equal temperament: each semitone multiplies the frequency by the twelfth root of two, counted
// from A4 at 440 Hz. C5 is three steps up, so 440 * 2^(3/12) is about 523.25 Hz. Rest gives
// exactly 0, which marks a silent note that still has a duration.
float hz(Key key) {
    constexpr int kA4 = 69;
    // The difference is an int, so it is cast before the division; in whole numbers 3 / 12 would
    // be 0 and C5 would sound as A4.
    return key == Rest ? 0.0f : 440.0f * std::exp2(static_cast<float>(key - kA4) / 12.0f);
}

// A note as a tune writes it. Its length is in beats, so the one tempo argument of tune() rescales
// a whole melody without touching the entries.
struct Beat {
    Key key;
    // Fractions are allowed: 0.5f is half a beat, and three entries of 1 / 3.0f fill one beat. The
    // 3.0f matters, as 1 / 3 would be an integer division and give a length of 0.
    float beats;
};

// Turns written beats into timed notes, in the same order and with rests kept as entries of 0 Hz,
// so that a pause still takes up time. The trumpet tune at 150 beats a minute has 60 / 150 = 0.4 s
// per beat and 5.5 beats, the closing rest included, which makes 2.2 s in all. The tempo is a
// divisor and must be above zero. An empty list gives an empty vector.
std::vector<Note> tune(float beatsPerMinute, std::initializer_list<Beat> beats) {
    const float secondsPerBeat = 60.0f / beatsPerMinute;
    std::vector<Note> notes;
    notes.reserve(beats.size());
    // The order inside the braces counts: pitch in hertz first, then seconds. "ad_ping" skips this
    // function and writes such pairs directly, with lengths of 0.07 s and 0.13 s.
    for (const Beat& beat : beats) notes.push_back({hz(beat.key), beat.beats * secondsPerBeat});
    return notes;
}

// Designated initialisers have to follow the order in which engine::SoundRecipe declares its
// members, so a new setting goes into its place and not simply at the end. A setting left out
// takes the default of SoundRecipe, and a layer without a fourth value takes the default gain of
// SoundLayer. The values of a layer are waveform, start frequency, end frequency and gain: {Sine,
// 300, 900} in "spawn" rises from 300 to 900 Hz, while its second layer runs an octave higher at a
// gain of 0.3.
std::vector<NamedSound> buildTable() {
    // In "delete" the attack of 0.08 s, decay of 0.15 s and release of 0.07 s add up to its 0.3 s,
    // which leaves no time to hold the sustain level. A sustainLevel of 0 makes a clip die away
    // with its decay, as in "click". Layers a few hertz apart beat against each other: 110 and 111
    // Hz in "zombie" start with one slow swell a second. Recipes with .notes leave .seconds out,
    // and the 0.5f square of "trumpet" sounds at about 196 Hz on G4.
    return {
        {"click",
         {.layers = {{Sine, 1800, 1200}, {Square, 3600, 2400, 0.15f}},
          .seconds = 0.05f,
          .decay = 0.04f,
          .sustainLevel = 0}},
        {"spawn",
         {.layers = {{Sine, 300, 900}, {Triangle, 600, 1800, 0.3f}},
          .seconds = 0.15f,
          .decay = 0.13f,
          .sustainLevel = 0,
          .lowpassStartHz = 5000,
          .lowpassEndHz = 2000}},
        {"delete",
         {.layers = {whiteNoise(1), {Sine, 600, 150, 0.3f}},
          .seconds = 0.3f,
          .attack = 0.08f,
          .decay = 0.15f,
          .sustainLevel = 0.3f,
          .release = 0.07f,
          .lowpassStartHz = 6000,
          .lowpassEndHz = 300,
          .resonance = 2}},
        {"rope",
         {.layers = {{Triangle, 900, 250}, {Noise, 3000, 1500, 0.3f}},
          .seconds = 0.2f,
          .decay = 0.15f,
          .sustainLevel = 0.1f,
          .lowpassStartHz = 4000,
          .lowpassEndHz = 800,
          .resonance = 3}},
        // Cries: a buzzy voice through a resonant filter that falls with the pitch, like a vowel
        // closing from "ah" to "oh".
        {"cry1",
         {.layers = {{Saw, 620, 380}, {Square, 310, 190, 0.3f}},
          .seconds = 0.55f,
          .attack = 0.03f,
          .decay = 0.1f,
          .sustainLevel = 0.7f,
          .release = 0.2f,
          .lowpassStartHz = 2200,
          .lowpassEndHz = 900,
          .resonance = 5,
          .vibratoHz = 6,
          .vibratoDepth = 0.03f}},
        {"cry2",
         {.layers = {{Saw, 820, 520}, {Saw, 826, 524, 0.5f}},
          .seconds = 0.42f,
          .attack = 0.02f,
          .sustainLevel = 0.8f,
          .release = 0.15f,
          .lowpassStartHz = 3000,
          .lowpassEndHz = 1400,
          .resonance = 4,
          .vibratoHz = 8,
          .vibratoDepth = 0.04f}},
        {"cry3",
         {.layers = {{Saw, 300, 170}, {Square, 150, 85, 0.3f}, whiteNoise(0.08f)},
          .seconds = 0.75f,
          .attack = 0.05f,
          .decay = 0.2f,
          .sustainLevel = 0.6f,
          .release = 0.3f,
          .lowpassStartHz = 1500,
          .lowpassEndHz = 600,
          .resonance = 6,
          .vibratoHz = 5,
          .vibratoDepth = 0.05f}},
        {"hit1",
         {.layers = {{Sine, 160, 50}, whiteNoise(0.5f)},
          .seconds = 0.15f,
          .decay = 0.1f,
          .sustainLevel = 0,
          .lowpassStartHz = 1800,
          .lowpassEndHz = 300}},
        {"hit2",
         {.layers = {{Triangle, 220, 70}, {Noise, 8000, 2000, 0.6f}},
          .seconds = 0.15f,
          .decay = 0.08f,
          .sustainLevel = 0.1f,
          .lowpassStartHz = 2500,
          .lowpassEndHz = 500}},
        {"slash",
         {.layers = {whiteNoise(1), {Saw, 3000, 1200, 0.15f}},
          .seconds = 0.2f,
          .attack = 0.03f,
          .decay = 0.15f,
          .sustainLevel = 0,
          .lowpassStartHz = 9000,
          .lowpassEndHz = 2500,
          .resonance = 3}},
        // Gunshots: a noise crack over a falling thump, all gone within 0.3 s.
        {"shot_pistol",
         {.layers = {whiteNoise(1), {Square, 180, 60, 0.5f}},
          .seconds = 0.22f,
          .decay = 0.12f,
          .sustainLevel = 0.05f,
          .lowpassStartHz = 6000,
          .lowpassEndHz = 600}},
        {"shot_rifle",
         {.layers = {whiteNoise(1), {Saw, 240, 50, 0.4f}},
          .seconds = 0.28f,
          .decay = 0.18f,
          .sustainLevel = 0.05f,
          .lowpassStartHz = 10000,
          .lowpassEndHz = 400}},
        {"shot_shotgun",
         {.layers = {whiteNoise(1), {Noise, 900, 200, 0.7f}, {Sine, 90, 40, 0.6f}},
          .seconds = 0.29f,
          .decay = 0.22f,
          .sustainLevel = 0.1f,
          .lowpassStartHz = 4000,
          .lowpassEndHz = 250}},
        // Sleigh-bell partials ring on above the crack; the filter stays open to keep them.
        {"shot_festive",
         {.layers = {whiteNoise(1),
                     {Sine, 2637, 2637, 0.5f},
                     {Sine, 3520, 3520, 0.4f},
                     {Triangle, 5274, 5274, 0.2f}},
          .seconds = 0.28f,
          .decay = 0.1f,
          .sustainLevel = 0.3f,
          .release = 0.15f,
          .lowpassStartHz = 12000,
          .lowpassEndHz = 6000}},
        {"shot_heavy",
         {.layers = {whiteNoise(1), {Sine, 110, 35}, {Square, 55, 30, 0.4f}},
          .seconds = 0.29f,
          .decay = 0.25f,
          .sustainLevel = 0.1f,
          .lowpassStartHz = 3000,
          .lowpassEndHz = 200}},
        {"bow",
         {.layers = {{Triangle, 196, 190}, {Saw, 392, 380, 0.3f}},
          .seconds = 0.3f,
          .decay = 0.28f,
          .sustainLevel = 0,
          .lowpassStartHz = 3000,
          .lowpassEndHz = 500,
          .resonance = 2,
          .vibratoHz = 14,
          .vibratoDepth = 0.02f}},
        {"arrow_hit",
         {.layers = {whiteNoise(0.7f), {Square, 400, 120, 0.6f}},
          .seconds = 0.15f,
          .decay = 0.1f,
          .sustainLevel = 0,
          .lowpassStartHz = 2500,
          .lowpassEndHz = 400}},
        // Fast deep vibrato turns a square buzz into a crackling arc.
        {"shock",
         {.layers = {{Square, 100, 100, 0.6f}, {Noise, 2000, 2000, 0.5f}},
          .seconds = 0.6f,
          .sustainLevel = 0.8f,
          .release = 0.1f,
          .lowpassStartHz = 6000,
          .lowpassEndHz = 6000,
          .vibratoHz = 17,
          .vibratoDepth = 0.2f}},
        // Loops: whole cycles per clip and flat sustain, so the seam is only the short fades.
        {"drill",
         {.layers = {{Saw, 150, 150, 0.7f}, {Square, 300, 300, 0.3f}, {Noise, 4000, 4000, 0.2f}},
          .seconds = 1,
          .lowpassStartHz = 3500,
          .lowpassEndHz = 3500,
          .vibratoHz = 20,
          .vibratoDepth = 0.03f}},
        {"blast",
         {.layers = {whiteNoise(1), {Noise, 200, 60, 0.8f}, {Sine, 70, 30, 0.7f}},
          .seconds = 1.5f,
          .attack = 0.005f,
          .decay = 0.5f,
          .sustainLevel = 0.3f,
          .release = 0.9f,
          .lowpassStartHz = 5000,
          .lowpassEndHz = 150}},
        {"splat",
         {.layers = {{Noise, 1500, 300}, {Sine, 300, 90, 0.5f}},
          .seconds = 0.2f,
          .decay = 0.15f,
          .sustainLevel = 0.05f,
          .lowpassStartHz = 2000,
          .lowpassEndHz = 400,
          .resonance = 3}},
        // Tunes: layer frequencies are multiples of each note's pitch.
        // The filter opening on every note gives the brassy "bwah"; ends on a rest to loop.
        {"trumpet",
         {.layers = {{Saw, 1, 1, 0.6f}, {Saw, 1.006f, 1.006f, 0.4f}, {Square, 0.5f, 0.5f, 0.15f}},
          .attack = 0.02f,
          .decay = 0.08f,
          .sustainLevel = 0.7f,
          .release = 0.04f,
          .lowpassStartHz = 900,
          .lowpassEndHz = 3500,
          .notes = tune(150, {{G4, 1 / 3.0f},
                              {C5, 1 / 3.0f},
                              {E5, 1 / 3.0f},
                              {G5, 1},
                              {E5, 0.5f},
                              {G5, 2},
                              {Rest, 1}}),
          .resonance = 1.5f,
          .vibratoHz = 5,
          .vibratoDepth = 0.008f}},
        // Jingle Bells, chorus.
        {"carol1",
         {.layers = {{Square, 1, 1, 0.5f}, {Triangle, 2, 2, 0.3f}},
          .attack = 0.005f,
          .decay = 0.15f,
          .sustainLevel = 0.35f,
          .release = 0.06f,
          .lowpassStartHz = 5000,
          .lowpassEndHz = 2000,
          .notes =
              tune(160, {{B4, 1}, {B4, 1},  {B4, 2},                             // Jingle bells,
                         {B4, 1}, {B4, 1},  {B4, 2},                             // jingle bells,
                         {B4, 1}, {D5, 1},  {G4, 1.5f}, {A4, 0.5f},              // jingle all the
                         {B4, 4},                                                // way!
                         {C5, 1}, {C5, 1},  {C5, 1.5f}, {C5, 0.5f},              // Oh what fun it
                         {C5, 1}, {B4, 1},  {B4, 1},    {B4, 0.5f}, {B4, 0.5f},  // is to ride in a
                         {D5, 1}, {D5, 1},  {C5, 1},    {A4, 1},                 // one-horse open
                         {G4, 4}, {Rest, 2}})}},                                 // sleigh!
        // Deck the Halls, first and last lines.
        {"carol2",
         {.layers = {{Triangle, 1, 1, 0.7f}, {Square, 1, 1, 0.2f}, {Sine, 2, 2, 0.2f}},
          .attack = 0.01f,
          .decay = 0.1f,
          .sustainLevel = 0.5f,
          .release = 0.05f,
          .notes = tune(150, {{D5, 1.5f}, {C5, 0.5f}, {B4, 1},    {A4, 1},  // Deck the halls with
                              {G4, 1},    {A4, 1},    {B4, 1},    {G4, 1},  // boughs of holly,
                              {A4, 0.5f}, {B4, 0.5f}, {C5, 0.5f}, {A4, 0.5f},
                              {B4, 1.5f}, {A4, 0.5f},                       // fa la la la la,
                              {G4, 1},    {Fs4, 1},   {G4, 2},              // la la la la.
                              {D5, 1.5f}, {C5, 0.5f}, {B4, 1},    {A4, 1},  // Troll the ancient
                              {G4, 1},    {A4, 1},    {B4, 1},    {G4, 1},  // Yuletide carol,
                              {E5, 0.5f}, {E5, 0.5f}, {E5, 0.5f}, {E5, 0.5f},
                              {D5, 1.5f}, {C5, 0.5f},                             // fa la la la la,
                              {B4, 1},    {A4, 1},    {G4, 2},    {Rest, 2}})}},  // la la la la.
        // A slow vowel opening from "uh" to "ah" over two detuned saws.
        {"zombie",
         {.layers = {{Saw, 110, 80}, {Saw, 111, 79, 0.8f}, {Noise, 600, 600, 0.2f}},
          .seconds = 0.8f,
          .attack = 0.1f,
          .decay = 0.2f,
          .sustainLevel = 0.8f,
          .release = 0.3f,
          .lowpassStartHz = 400,
          .lowpassEndHz = 900,
          .resonance = 6,
          .vibratoHz = 4,
          .vibratoDepth = 0.04f}},
        {"eat",
         {.layers = {{Noise, 1200, 700}, whiteNoise(0.5f), {Square, 30, 20, 0.3f}},
          .seconds = 0.3f,
          .decay = 0.07f,
          .sustainLevel = 0.3f,
          .release = 0.15f,
          .lowpassStartHz = 4000,
          .lowpassEndHz = 1500}},
        {"syringe",
         {.layers = {whiteNoise(0.6f), {Sine, 900, 1400, 0.4f}},
          .seconds = 0.3f,
          .attack = 0.03f,
          .decay = 0.05f,
          .sustainLevel = 0.7f,
          .release = 0.1f,
          .lowpassStartHz = 8000,
          .lowpassEndHz = 4000}},
        {"firecracker",
         {.layers = {whiteNoise(1), {Noise, 2500, 800, 0.7f}, {Square, 12, 12, 0.3f}},
          .seconds = 0.4f,
          .decay = 0.08f,
          .sustainLevel = 0.25f,
          .release = 0.25f,
          .lowpassStartHz = 8000,
          .lowpassEndHz = 1200}},
        {"engine",
         {.layers = {{Saw, 55, 55}, {Square, 27.5f, 27.5f, 0.5f}, {Noise, 400, 400, 0.3f}},
          .seconds = 1,
          .lowpassStartHz = 800,
          .lowpassEndHz = 800,
          .resonance = 2,
          .vibratoHz = 8,
          .vibratoDepth = 0.05f}},
        {"ad_ping",
         {.layers = {{Sine, 1, 1}, {Sine, 2, 2, 0.3f}},
          .decay = 0.1f,
          .sustainLevel = 0.2f,
          .release = 0.03f,
          .notes = {{hz(B5), 0.07f}, {hz(E6), 0.13f}}}},
    };
}

}  // namespace

// The span points into a table that stays unchanged until the program ends, so callers may keep
// it. The names are views of string literals and live as long. They are also the link to the
// content code: "syringe" is the string the syringe builder asks for, so a rename has to be made
// on both sides.
std::span<const NamedSound> soundRecipes() {
    // A static local is initialised once, even if several threads make the first call together.
    // With a plain local vector the returned span would point to freed memory.
    static const std::vector<NamedSound> table = buildTable();
    return table;
}

}  // namespace game
