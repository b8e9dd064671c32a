#include "platform/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace platform {
namespace {

// Enough for the room's backgrounds at full zoom; more would only cost memory.
constexpr int kTextureSideCap = 4096;
// Buckets from 1/64 of native size up to 16 times native size.
// Buckets a quarter of an octave apart: a picture is rasterised at most 19 % larger than it is
// drawn, sharp without paying for pixels nobody sees.
constexpr int kBucketsPerOctave = 4;
constexpr int kSmallestBucket = -6 * kBucketsPerOctave;
constexpr int kLargestBucket = 4 * kBucketsPerOctave;
constexpr long long kIdleFramesBeforeFree = 600;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The bucket whose size, native times bucketScale(bucket), is the smallest that covers the
// screen size.
int bucketFor(engine::Vec2 native, engine::Vec2 screen) {
    float factor =
        std::max(screen.x / std::max(native.x, 1.0f), screen.y / std::max(native.y, 1.0f));
    // A hair below a bucket's size still takes that bucket, against rounding.
    float octaves = factor > 0 ? std::log2(factor) * kBucketsPerOctave - 1e-3f
                               : static_cast<float>(kSmallestBucket);
    return std::clamp(static_cast<int>(std::ceil(octaves)), kSmallestBucket, kLargestBucket);
}

float bucketScale(int bucket) {
    return std::exp2(static_cast<float>(bucket) / kBucketsPerOctave);
}

bool fullyOpaque(const SDL_Surface& surface) {
    const Uint32 alpha = surface.format->Amask;
    if (surface.format->BytesPerPixel != 4 || alpha == 0) return false;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & alpha) != alpha) return false;
        }
    }
    return true;
}

// Needs nothing of the renderer, so any thread may call it.
SDL_Surface* loadSvg(const std::string& path, int width, int height) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, width, height);
    SDL_RWclose(file);
    return surface;
}

SDL_Texture* makeChecker(SDL_Renderer* renderer) {
    const Uint32 magenta = 0xFFFF00FF;
    const Uint32 black = 0xFF000000;
    Uint32 pixels[4] = {magenta, black, black, magenta};
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, 2, 2, 32, 8, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface.get());
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, size_t budgetBytes)
    : renderer_(renderer), placeholder_(makeChecker(renderer)), budgetBytes_(budgetBytes) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        int limit = std::min(info.max_texture_width, info.max_texture_height);
        maxTextureSide_ = limit > 0 ? std::min(limit, kTextureSideCap) : kTextureSideCap;
        // Software filtering costs several times a plain scaled copy; pictures are rasterised
        // near their drawn size anyway, so it is hardly seen.
        if (info.flags & SDL_RENDERER_SOFTWARE) smooth_ = false;
    }
}

SpriteTextures::~SpriteTextures() {
    for (auto& [key, entry] : textures_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

template <class Make>
SDL_Texture* SpriteTextures::cached(const engine::Sprite& sprite, const Key& key, Make make) {
    auto found = textures_.find(key);
    if (found == textures_.end()) {
        SDL_Texture* texture = make();
        int width = 0, height = 0;
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        size_t pixels = size_t(width) * size_t(height);
        found = textures_.emplace(key, Entry{sprite, texture, frame_, pixels * 4}).first;
        bytes_ += pixels * 4;
    }
    found->second.lastUsed = frame_;
    return found->second.texture;
}

SpriteTextures::Key SpriteTextures::wholeKey(const engine::Sprite& sprite,
                                             engine::Vec2 screenPixels) const {
    // Run-time pictures come in one size only.
    int bucket = sprite->image ? 0 : bucketFor(sprite->nativePixels, screenPixels);
    return {sprite.get(), bucket, -1};
}

SDL_Texture* SpriteTextures::get(const engine::Sprite& sprite, engine::Vec2 screenPixels) {
    if (!sprite || sprite->placeholder()) return nullptr;
    Key key = wholeKey(sprite, screenPixels);
    return cached(sprite, key, [&] { return make(*sprite, key); });
}

// Pixels from the worker when it has them; else made here and now, and the worker's dropped.
SDL_Texture* SpriteTextures::make(const engine::SpriteAsset& sprite, const Key& key) {
    if (sprite.image) return upload(*sprite.image);
    auto pending = pending_.find(key);
    if (pending == pending_.end()) return rasterise(sprite, std::get<1>(key));
    std::shared_ptr<Raster> raster = std::move(pending->second.raster);
    pending_.erase(pending);
    if (!raster->done.load(std::memory_order_acquire)) return rasterise(sprite, std::get<1>(key));
    return raster->surface ? makeTexture(*raster->surface) : nullptr;
}

bool SpriteTextures::prepare(const engine::Sprite& sprite, engine::Vec2 screenPixels) {
    if (!sprite || sprite->placeholder()) return true;
    Key key = wholeKey(sprite, screenPixels);
    if (auto made = textures_.find(key); made != textures_.end()) {
        made->second.lastUsed = frame_;
        return true;
    }
    if (!sprite->image) {
        auto pending = pending_.find(key);
        if (pending == pending_.end()) {
            pending_.emplace(key,
                             Pending{sprite, rasteriseLater(*sprite, std::get<1>(key)), frame_});
            return false;
        }
        pending->second.lastUsed = frame_;
        if (!pending->second.raster->done.load(std::memory_order_acquire)) return false;
    }
    get(sprite, screenPixels);
    return true;
}

SpriteTextures::Tiling SpriteTextures::tilingFor(const engine::Sprite& sprite,
                                                 engine::Vec2 screenPixels,
                                                 engine::Vec2 viewport) const {
    Tiling tiling;
    if (!sprite || sprite->file.empty()) return tiling;
    tiling.bucket = bucketFor(sprite->nativePixels, screenPixels);
    engine::Vec2 size = sprite->nativePixels * bucketScale(tiling.bucket);
    tiling.width = std::max(1, static_cast<int>(std::lround(size.x)));
    tiling.height = std::max(1, static_cast<int>(std::lround(size.y)));
    // A picture that fits the screen stays whole: it may all show at once.
    if (std::max(size.x, size.y) <= std::max(viewport.x, viewport.y)) return tiling;
    tiling.columns = (tiling.width + kTileSide - 1) / kTileSide;
    tiling.rows = (tiling.height + kTileSide - 1) / kTileSide;
    return tiling;
}

SDL_Texture* SpriteTextures::tile(const engine::Sprite& sprite, const Tiling& tiling, int column,
                                  int row) {
    if (!sprite || sprite->file.empty()) return nullptr;
    return cached(sprite, {sprite.get(), tiling.bucket, row * tiling.columns + column},
                  [&] { return rasteriseTile(*sprite, tiling, column, row); });
}

std::pair<int, int> SpriteTextures::rasterSize(const engine::SpriteAsset& sprite,
                                               int bucket) const {
    engine::Vec2 size = sprite.nativePixels * bucketScale(bucket);
    float longest = std::max(size.x, size.y);
    if (longest > static_cast<float>(maxTextureSide_)) size = size * (maxTextureSide_ / longest);
    return {std::max(1, static_cast<int>(std::lround(size.x))),
            std::max(1, static_cast<int>(std::lround(size.y)))};
}

SDL_Texture* SpriteTextures::rasterise(const engine::SpriteAsset& sprite, int bucket) const {
    auto [width, height] = rasterSize(sprite, bucket);
    SurfacePtr surface(loadSvg(sprite.file, width, height));
    return surface ? makeTexture(*surface) : nullptr;
}

std::shared_ptr<SpriteTextures::Raster> SpriteTextures::rasteriseLater(
    const engine::SpriteAsset& sprite, int bucket) {
    auto raster = std::make_shared<Raster>();
    std::pair<int, int> size = rasterSize(sprite, bucket);
    worker_.post([raster, file = sprite.file, size] {
        raster->surface = loadSvg(file, size.first, size.second);
        raster->done.store(true, std::memory_order_release);
    });
    return raster;
}

SpriteTextures::Raster::~Raster() {
    SDL_FreeSurface(surface);
}

// A tile is the same picture with its root element looking at the tile's part of the drawing.
SDL_Texture* SpriteTextures::rasteriseTile(const engine::SpriteAsset& sprite, const Tiling& tiling,
                                           int column, int row) {
    const std::string& text = svgText(sprite.file);
    size_t root = text.find("<svg");
    size_t rootEnd = root == std::string::npos ? root : text.find('>', root);
    if (rootEnd == std::string::npos) return nullptr;
    int left = column * kTileSide;
    int top = row * kTileSide;
    int width = std::min(kTileSide, tiling.width - left);
    int height = std::min(kTileSide, tiling.height - top);
    if (width <= 0 || height <= 0) return nullptr;
    // Native units per raster pixel, across and down.
    float unitsX = sprite.nativePixels.x / static_cast<float>(tiling.width);
    float unitsY = sprite.nativePixels.y / static_cast<float>(tiling.height);
    char head[256];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                  "viewBox=\"%.4f %.4f %.4f %.4f\">",
                  width, height, left * unitsX, top * unitsY, width * unitsX, height * unitsY);
    std::string tileText = head + text.substr(rootEnd + 1);
    SDL_RWops* memory = SDL_RWFromConstMem(tileText.data(), static_cast<int>(tileText.size()));
    if (!memory) return nullptr;
    SurfacePtr surface(IMG_LoadSizedSVG_RW(memory, width, height));
    SDL_RWclose(memory);
    if (!surface) return nullptr;
    return makeTexture(*surface);
}

const std::string& SpriteTextures::svgText(const std::string& file) {
    auto found = svgTexts_.find(file);
    if (found != svgTexts_.end()) return found->second;
    std::string text;
    if (SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb")) {
        Sint64 size = SDL_RWsize(in);
        if (size > 0) {
            text.resize(static_cast<size_t>(size));
            text.resize(SDL_RWread(in, text.data(), 1, text.size()));
        }
        SDL_RWclose(in);
    }
    return svgTexts_.emplace(file, std::move(text)).first->second;
}

SDL_Texture* SpriteTextures::upload(const engine::Image& image) const {
    int side = std::max(image.width, image.height);
    bool fits = image.width > 0 && image.height > 0 && side <= maxTextureSide_ &&
                image.rgba.size() >= size_t(image.width) * size_t(image.height) * 4;
    if (!fits) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                          image.width, image.height, 32,
                                                          image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    return makeTexture(*surface);
}

SDL_Texture* SpriteTextures::makeTexture(SDL_Surface& surface) const {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, &surface);
    if (!texture) return nullptr;
    SDL_SetTextureScaleMode(texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // An opaque picture needs no blending, which spares software drawing most of its work.
    if (fullyOpaque(surface)) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}

void SpriteTextures::endFrame() {
    ++frame_;
    std::erase_if(pending_, [this](const auto& item) {
        return frame_ - item.second.lastUsed >= kIdleFramesBeforeFree;
    });
    std::erase_if(textures_, [this](const auto& item) {
        const Entry& entry = item.second;
        if (frame_ - entry.lastUsed < kIdleFramesBeforeFree) return false;
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        bytes_ -= entry.bytes;
        return true;
    });
    if (bytes_ > budgetBytes_) freeOverBudget();
}

// Least recently drawn first; what the last frame drew stays, whatever it costs.
void SpriteTextures::freeOverBudget() {
    std::vector<std::map<Key, Entry>::iterator> byAge;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.lastUsed < frame_ - 1) byAge.push_back(it);
    }
    std::sort(byAge.begin(), byAge.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : byAge) {
        if (bytes_ <= budgetBytes_) break;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        bytes_ -= it->second.bytes;
        textures_.erase(it);
    }
}

}  // namespace platform
