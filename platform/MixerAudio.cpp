/*
 * Opens the sound device and feeds it from one mixer. The device's thread pulls samples through
 * fill while the game's thread starts, stops and adjusts voices, and lock_ keeps the two apart.
 * When the device cannot be opened, the caller gets silent audio instead.
 */
#include "platform/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <span>

#include "engine/audio/SoundSynth.h"

namespace platform {

std::unique_ptr<engine::AudioBackend> MixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::make_unique<engine::SilentAudio>();
    // Asking for exactly the clips' format, mono 16-bit, lets SDL convert for the device.
    if (Mix_OpenAudioDevice(engine::kSoundSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        // SDL counts subsystem inits, so this undoes just the one above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<engine::SilentAudio>();
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio(engine::kSoundSampleRate));
    // SDL_mixer keeps this raw pointer, so the object must live until its destructor unhooks it.
    Mix_HookMusic(&MixerAudio::fill, audio.get());
    return audio;
}

MixerAudio::MixerAudio(int frequency) : mixer_(frequency) {}

MixerAudio::~MixerAudio() {
    // Unhooked first, so that the device's thread no longer calls fill once the mixer is
    // destroyed.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::fill(void* self, uint8_t* stream, int bytes) {
    auto& audio = *static_cast<MixerAudio*>(self);
    // Two bytes a sample: 2048 bytes make 1024 mono samples.
    std::span<int16_t> samples(reinterpret_cast<int16_t*>(stream),
                               static_cast<size_t>(bytes) / sizeof(int16_t));
    std::lock_guard<std::mutex> guard(audio.lock_);
    audio.mixer_.mix(samples);
}

int MixerAudio::play(const engine::SoundClip& clip, bool loop, float volume) {
    std::lock_guard<std::mutex> guard(lock_);
    return mixer_.play(clip, loop, volume);
}

void MixerAudio::stop(int voice) {
    std::lock_guard<std::mutex> guard(lock_);
    mixer_.stop(voice);
}

void MixerAudio::setVolume(int voice, float volume) {
    std::lock_guard<std::mutex> guard(lock_);
    mixer_.setVolume(voice, volume);
}

void MixerAudio::setMuted(bool muted) {
    std::lock_guard<std::mutex> guard(lock_);
    muted_ = muted;
    mixer_.setMuted(muted);
}

}  // namespace platform
