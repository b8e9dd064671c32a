#include "engine/audio/SoundLibrary.h"

#include <map>
#include <optional>
#include <string>

namespace engine {
namespace {

struct LibraryClip {
    std::shared_ptr<SoundClipData> clip;
    std::optional<SoundRecipe> deferred;  // a long clip's recipe until it is rendered
};

std::map<std::string, LibraryClip, std::less<>>& library() {
    static std::map<std::string, LibraryClip, std::less<>> clips;
    return clips;
}

// FNV-1a: a stable seed per name, so adding a recipe never changes another clip's noise.
uint32_t seedFor(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

void render(SoundClipData& clip, const SoundRecipe& recipe) {
    clip.samples = renderSound(recipe, kSoundSampleRate, seedFor(clip.name));
}

}  // namespace

void addSound(std::string_view name, const SoundRecipe& recipe) {
    auto& clips = library();
    if (clips.find(name) != clips.end()) return;
    LibraryClip entry{std::make_shared<SoundClipData>(), std::nullopt};
    entry.clip->name = std::string(name);
    entry.clip->sampleRate = kSoundSampleRate;
    const auto longClip =
        static_cast<std::size_t>(kRenderWhenPlayedSeconds * static_cast<float>(kSoundSampleRate));
    if (renderedLength(recipe, kSoundSampleRate) >= longClip)
        entry.deferred = recipe;
    else
        render(*entry.clip, recipe);
    clips.emplace(entry.clip->name, std::move(entry));
}

SoundClip sound(std::string_view name) {
    auto& clips = library();
    auto found = clips.find(name);
    return found == clips.end() ? nullptr : found->second.clip;
}

void renderIfDeferred(const SoundClip& clip) {
    if (!clip) return;
    auto& clips = library();
    auto found = clips.find(clip->name);
    // Only the library's own clip: a clip made elsewhere may share its name.
    if (found == clips.end() || found->second.clip != clip || !found->second.deferred) return;
    render(*found->second.clip, *found->second.deferred);
    found->second.deferred.reset();
}

}  // namespace engine
