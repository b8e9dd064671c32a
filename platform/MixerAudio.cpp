#include "platform/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

int mixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

// The conversion from the clips' mono 16-bit samples to the device's rate, format and channels.
bool conversionFor(SDL_AudioCVT& cvt, const engine::SoundClipData& clip, int frequency,
                   uint16_t format, int channels) {
    return SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format,
                             static_cast<Uint8>(channels), frequency) >= 0;
}

std::vector<uint8_t> convert(const engine::SoundClipData& clip, SDL_AudioCVT& cvt) {
    const size_t bytes = clip.samples.size() * sizeof(int16_t);
    std::vector<uint8_t> pcm(std::max<size_t>(bytes, 1) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(pcm.data(), clip.samples.data(), bytes);
    cvt.buf = pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) return {};
    pcm.resize(static_cast<size_t>(cvt.len_cvt));
    return pcm;
}

}  // namespace

std::unique_ptr<engine::AudioBackend> MixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::make_unique<engine::SilentAudio>();
    // Asking for exactly the clips' format lets SDL convert for the device when it differs.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<engine::SilentAudio>();
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<engine::AudioBackend>(new MixerAudio(frequency, format, channels));
}

MixerAudio::MixerAudio(int frequency, uint16_t format, int channels)
    : frequency_(frequency), format_(format), deviceChannels_(channels) {}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunkFor(const engine::SoundClip& clip) {
    auto found = chunks_.find(clip.get());
    if (found != chunks_.end()) return found->second.chunk;
    Chunk made{clip, {}, nullptr};
    SDL_AudioCVT cvt;
    if (conversionFor(cvt, *clip, frequency_, format_, deviceChannels_)) {
        if (cvt.needed) {
            made.pcm = convert(*clip, cvt);
            if (!made.pcm.empty())
                made.chunk =
                    Mix_QuickLoad_RAW(made.pcm.data(), static_cast<Uint32>(made.pcm.size()));
        } else {
            // The device takes the samples as they are: the chunk plays them where they lie, and
            // the mixer only reads them. The entry's clip keeps them alive.
            auto* samples = reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip->samples.data()));
            made.chunk = Mix_QuickLoad_RAW(
                samples, static_cast<Uint32>(clip->samples.size() * sizeof(int16_t)));
        }
    }
    // Moving the vector keeps its buffer, so the chunk still points at the samples.
    return chunks_.emplace(clip.get(), std::move(made)).first->second.chunk;
}

int MixerAudio::play(const engine::SoundClip& clip, bool loop, float volume) {
    int voice = ++lastVoice_;
    if (!clip || clip->samples.empty()) return voice;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return voice;
    // With every channel busy the sound is skipped; the source still counts it as playing.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return voice;
    Mix_Volume(channel, mixerVolume(volume));
    voiceOnChannel_[static_cast<size_t>(channel)] = voice;
    return voice;
}

int MixerAudio::channelOf(int voice) const {
    if (voice <= 0) return -1;
    auto found = std::find(voiceOnChannel_.begin(), voiceOnChannel_.end(), voice);
    return found == voiceOnChannel_.end() ? -1 : static_cast<int>(found - voiceOnChannel_.begin());
}

void MixerAudio::stop(int voice) {
    int channel = channelOf(voice);
    if (channel < 0) return;
    // A channel that has moved on to another voice since is left alone.
    if (Mix_Playing(channel)) Mix_HaltChannel(channel);
    voiceOnChannel_[static_cast<size_t>(channel)] = 0;
}

void MixerAudio::setVolume(int voice, float volume) {
    int channel = channelOf(voice);
    if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

// The master volume, so that the voices' own volumes are kept for when the sound comes back.
void MixerAudio::setMuted(bool muted) {
    muted_ = muted;
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

}  // namespace platform
