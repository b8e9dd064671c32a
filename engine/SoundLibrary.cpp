/*
 * Keeps one table of rendered clips by name for the whole program. Adding a sound does all the
 * synthesis, and looking one up only shares the finished clip, so a clip must be added before it
 * is asked for.
 */
#include "engine/SoundLibrary.h"

#include <map>
#include <string>

namespace engine {
namespace {

std::map<std::string, SoundClip, std::less<>>& library() {
    static std::map<std::string, SoundClip, std::less<>> clips;
    return clips;
}

// FNV-1a: a stable seed per name, so adding a recipe never changes another clip's noise.
uint32_t seedFor(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

}  // namespace

void addSound(std::string_view name, const SoundRecipe& recipe) {
    auto& clips = library();
    // The first recipe under a name wins; a repeat returns before anything is rendered.
    if (clips.find(name) != clips.end()) return;
    auto clip = std::make_shared<SoundClipData>();
    clip->name = std::string(name);
    clip->sampleRate = kSoundSampleRate;
    clip->samples = renderSound(recipe, kSoundSampleRate, seedFor(name));
    clips.emplace(clip->name, std::move(clip));
}

SoundClip sound(std::string_view name) {
    auto& clips = library();
    auto found = clips.find(name);
    return found == clips.end() ? nullptr : found->second;
}

}  // namespace engine
