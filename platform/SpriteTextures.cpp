#include "platform/SpriteTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "platform/Textures.h"

namespace platform {
namespace {

SDL_ScaleMode scalingFor(bool smooth) {
    return smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

// Enough for the room's backgrounds at full zoom; more would only cost memory.
constexpr int kTextureSideCap = 4096;
// Buckets from 1/64 of native size up to 16 times native size.
// Buckets a quarter of an octave apart: a picture is rasterised at most 19 % larger than it is
// drawn, sharp without paying for pixels nobody sees.
constexpr int kBucketsPerOctave = 4;
constexpr int kSmallestBucket = -6 * kBucketsPerOctave;
constexpr int kLargestBucket = 4 * kBucketsPerOctave;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The bucket whose size, native times bucketScale(bucket), is the smallest that covers the
// screen size.
int bucketFor(engine::Vec2 native, engine::Vec2 screen) {
    // The larger ratio decides, so that the raster covers the screen size both ways. Native sides
    // below 1 count as 1, which keeps a zero out of the division. Native 100 x 100 shown at 150 x
    // 120 gives 1.5, that is 2.34 quarter octaves, so bucket 3 and a raster 168 pixels wide.
    float factor =
        std::max(screen.x / std::max(native.x, 1.0f), screen.y / std::max(native.y, 1.0f));
    // A hair below a bucket's size still takes that bucket, against rounding.
    float octaves = factor > 0 ? std::log2(factor) * kBucketsPerOctave - 1e-3f
                               : static_cast<float>(kSmallestBucket);
    // Rounding up means towards the larger raster below native size too: -2.3 becomes bucket -2,
    // not -3.
    return std::clamp(static_cast<int>(std::ceil(octaves)), kSmallestBucket, kLargestBucket);
}

float bucketScale(int bucket) {
    return std::exp2(static_cast<float>(bucket) / kBucketsPerOctave);
}

// The outermost pixels of the surface take the colours of their neighbours inside.
void copyEdgesOutward(SDL_Surface& surface) {
    // Rows are found by the pitch in bytes, since a surface may pad its rows beyond w * 4. Pixels
    // must be 4 bytes, and each side at least 3 long, which onSheet() ensures by adding 2 to a
    // picture's sides.
    auto row = [&](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
    };
    const int w = surface.w;
    const int h = surface.h;
    // Rows come before columns so that the corners fill too: row 0 first takes row 1, then its
    // pixel 0 takes its pixel 1, which by then holds the picture's corner pixel.
    std::copy_n(row(1), w, row(0));
    std::copy_n(row(h - 2), w, row(h - 1));
    for (int y = 0; y < h; ++y) {
        row(y)[0] = row(y)[1];
        row(y)[w - 1] = row(y)[w - 2];
    }
}

// Inked areas are found in square cells of this many texels a side.
constexpr int kInkCell = 4;

// Whether the rectangles overlap or meet along an edge or at a corner.
bool touching(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Rectangles that touch become the one that holds both, until none touch: drawn apart, no two
// then share an edge, along which rounding could leave a line of pixels out or blend it twice.
void mergeTouching(std::vector<SDL_Rect>& areas) {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size(); ++i) {
            for (size_t j = areas.size(); j-- > i + 1;) {
                if (!touching(areas[i], areas[j])) continue;
                SDL_UnionRect(&areas[i], &areas[j], &areas[i]);
                areas.erase(areas.begin() + static_cast<long>(j));
                merged = true;
            }
        }
    }
}

// The parts of the surface, at `offset` in the texture, that hold a texel that is not wholly
// see-through, or next to one (smooth scaling blends a texel with its neighbours), in cells, each
// group of cells that touch as the rectangle round it; none when they cover half the picture or
// more, since drawing them apart would then spare little.
std::shared_ptr<const std::vector<SDL_Rect>> inkedAreas(const SDL_Surface& surface,
                                                        SDL_Point offset) {
    const Uint32 alpha = surface.format->Amask;
    if (surface.format->BytesPerPixel != 4 || alpha == 0) return nullptr;
    auto inked = [&](int left, int top, int right, int bottom) {
        for (int y = std::max(0, top); y < std::min(surface.h, bottom); ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
            for (int x = std::max(0, left); x < std::min(surface.w, right); ++x) {
                if (row[x] & alpha) return true;
            }
        }
        return false;
    };
    auto covered = [](const std::vector<SDL_Rect>& areas) {
        int pixels = 0;
        for (const SDL_Rect& area : areas) pixels += area.w * area.h;
        return pixels;
    };
    const int half = surface.w * surface.h / 2;
    std::vector<SDL_Rect> areas;
    for (int top = 0; top < surface.h; top += kInkCell) {
        int height = std::min(kInkCell, surface.h - top);
        for (int left = 0; left < surface.w; left += kInkCell) {
            int width = std::min(kInkCell, surface.w - left);
            if (inked(left - 1, top - 1, left + width + 1, top + height + 1))
                areas.push_back({left, top, width, height});
        }
    }
    if (covered(areas) >= half) return nullptr;
    mergeTouching(areas);
    if (covered(areas) >= half) return nullptr;
    for (SDL_Rect& area : areas) area.x += offset.x, area.y += offset.y;
    return std::make_shared<const std::vector<SDL_Rect>>(std::move(areas));
}

// A surface with another pixel size or no alpha mask counts as not opaque, which only forgoes the
// shortcut of drawing it without blending. The scan stops at the first pixel that is not fully
// opaque.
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

// An opaque picture needs no blending, which spares software drawing most of its work. The
// surface's blend mode tells its texture, so that the worker, which has the pixels at hand, looks
// at every one of them and the game's thread does not.
SDL_Surface* noteOpacity(SDL_Surface* surface) {
    if (surface) {
        SDL_SetSurfaceBlendMode(surface,
                                fullyOpaque(*surface) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    return surface;
}

// The rasterised pixels in the screen's own format: software drawing then copies and scales a
// picture with its fast blitters, not the ones that convert every pixel, several times slower.
SDL_Surface* inScreenFormat(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

SDL_Surface* rasterised(SDL_Surface* surface) {
    return noteOpacity(inScreenFormat(surface));
}

// All its steps at once, on the game's thread.
SDL_Surface* rasteriseNow(SvgRaster svg) {
    while (!svg.step()) {
    }
    return rasterised(svg.take());
}

SDL_Texture* makeChecker(SDL_Renderer* renderer) {
    const Uint32 magenta = 0xFFFF00FF;
    const Uint32 black = 0xFF000000;
    // The surface borrows this local array instead of copying it, so it must not outlive the
    // function. Its pitch is 8 bytes: 2 pixels of 4 bytes.
    Uint32 pixels[4] = {magenta, black, black, magenta};
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, 2, 2, 32, 8, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    return makeTexture(renderer, *surface, SDL_ScaleModeNearest);
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, size_t budgetBytes, Sheets sheets)
    : renderer_(renderer),
      placeholder_(makeChecker(renderer)),
      useSheets_(sheets == Sheets::always),
      budgetBytes_(budgetBytes) {
    // If the query fails, the defaults stand: sides up to 4096, smooth scaling, and sheets only
    // when asked for with Sheets::always.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // A limit of 0 means the renderer states none, so the cap alone holds. A renderer allowing
        // 16384 x 8192 is held to 4096, one allowing 2048 x 2048 to 2048.
        int limit = std::min(info.max_texture_width, info.max_texture_height);
        maxTextureSide_ = limit > 0 ? std::min(limit, kTextureSideCap) : kTextureSideCap;
        // Software filtering costs several times a plain scaled copy; pictures are rasterised
        // near their drawn size anyway, so it is hardly seen.
        if (info.flags & SDL_RENDERER_SOFTWARE) smooth_ = false;
        if (!(info.flags & SDL_RENDERER_SOFTWARE)) useSheets_ = true;
    }
}

SpriteTextures::~SpriteTextures() {
    // Pictures on a sheet share its texture, so they are skipped here and each sheet's texture is
    // destroyed once below. The renderer must still exist, because destroying it takes its
    // textures along.
    for (auto& [key, entry] : textures_) {
        if (!entry.sheet && entry.picture) SDL_DestroyTexture(entry.picture.texture);
    }
    for (auto& sheet : sheets_) SDL_DestroyTexture(sheet->texture);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

size_t SpriteTextures::textureCount() const {
    return sheets_.size() + static_cast<size_t>(std::count_if(
                                textures_.begin(), textures_.end(), [](const auto& item) {
                                    // Failed pictures stay in the map as empty entries; size()
                                    // counts them, this does not.
                                    return !item.second.sheet && item.second.picture;
                                }));
}

template <class Make>
SpriteTextures::Picture SpriteTextures::cached(const engine::Sprite& sprite, const Key& key,
                                               Make make) {
    auto found = textures_.find(key);
    if (found == textures_.end()) {
        // A failed make is stored as well, as an empty picture, so a broken file is not read again
        // at every draw but only after its entry has been freed.
        Entry entry = make();
        entry.sprite = sprite;
        // Zero for a picture on a sheet, as newSheet() has already counted the whole sheet.
        bytes_ += entry.bytes;
        found = textures_.emplace(key, std::move(entry)).first;
    }
    found->second.lastUsed = frame_;
    return found->second.picture;
}

SpriteTextures::Key SpriteTextures::wholeKey(const engine::Sprite& sprite,
                                             engine::Vec2 screenPixels) const {
    // Run-time pictures come in one size only.
    int bucket = sprite->image ? 0 : bucketFor(sprite->nativePixels, screenPixels);
    // Tile numbers start at 0, so -1 never meets a tile of the same sprite and bucket.
    return {sprite.get(), bucket, -1};
}

SpriteTextures::Picture SpriteTextures::get(const engine::Sprite& sprite,
                                            engine::Vec2 screenPixels) {
    if (!sprite || sprite->placeholder()) return {};
    Key key = wholeKey(sprite, screenPixels);
    return cached(sprite, key, [&] { return make(*sprite, key); });
}

SpriteTextures::Picture SpriteTextures::forDrawing(const engine::Sprite& sprite,
                                                   engine::Vec2 screenPixels) {
    if (!sprite || sprite->placeholder()) return {};
    Key key = wholeKey(sprite, screenPixels);
    if (sprite->image || textures_.count(key)) return get(sprite, screenPixels);
    std::optional<int> standIn = nearestBucket(sprite.get(), std::get<1>(key), false);
    if (!standIn) return get(sprite, screenPixels);  // seen for the first time
    Picture fresh = ready(sprite, screenPixels);
    return fresh ? fresh : madeEntry({sprite.get(), *standIn, -1})->picture;
}

SpriteTextures::Picture SpriteTextures::ready(const engine::Sprite& sprite,
                                              engine::Vec2 screenPixels) {
    if (!sprite || sprite->placeholder()) return {};
    Key key = wholeKey(sprite, screenPixels);
    if (Entry* made = madeEntry(key)) return made->picture;
    if (sprite->image) return get(sprite, screenPixels);  // run-time pixels go up at once
    return fromWorker(sprite, key, [&] { return wholeJob(*sprite, std::get<1>(key)); });
}

SpriteTextures::Entry* SpriteTextures::madeEntry(const Key& key) {
    auto found = textures_.find(key);
    if (found == textures_.end()) return nullptr;
    found->second.lastUsed = frame_;
    return &found->second;
}

std::optional<int> SpriteTextures::nearestBucket(const engine::SpriteAsset* sprite, int bucket,
                                                 bool tiles) const {
    std::optional<int> best;
    constexpr int kFirst = std::numeric_limits<int>::min();
    for (auto it = textures_.lower_bound({sprite, kFirst, kFirst});
         it != textures_.end() && std::get<0>(it->first) == sprite; ++it) {
        auto [owner, at, tile] = it->first;
        if ((tile >= 0) != tiles || at == bucket || !it->second.picture) continue;
        if (!best || std::abs(at - bucket) < std::abs(*best - bucket)) best = at;
    }
    return best;
}

template <class MakeJob>
SpriteTextures::Picture SpriteTextures::fromWorker(const engine::Sprite& sprite, const Key& key,
                                                   MakeJob makeJob) {
    auto pending = pending_.find(key);
    if (pending == pending_.end()) {
        pending_.emplace(key, Pending{sprite, rasteriseLater(makeJob()), frame_});
        return {};
    }
    pending->second.lastUsed = frame_;
    if (!pending->second.raster->done.load(std::memory_order_acquire)) return {};
    // Turning pixels into a texture takes up to two milliseconds for a screenful, half one for a
    // tile; what stands in can wait a frame.
    SDL_Surface* pixels = pending->second.raster->surface;
    int count = pixels ? pixels->w * pixels->h : 0;
    if (madePixelsThisFrame_ > 0 && madePixelsThisFrame_ + count > kPixelsMadeAFrame) return {};
    madePixelsThisFrame_ += count;
    std::shared_ptr<Raster> raster = std::move(pending->second.raster);
    pending_.erase(pending);
    bool tile = std::get<2>(key) >= 0;
    return cached(sprite, key, [&] {
        if (!raster->surface) return Entry{};
        return tile ? ownTexture(*raster->surface) : fromRaster(*raster->surface);
    });
}

// Pixels from the worker when it has them; else made here and now, and the worker's dropped.
SpriteTextures::Entry SpriteTextures::make(const engine::SpriteAsset& sprite, const Key& key) {
    if (sprite.image) return upload(*sprite.image);
    auto pending = pending_.find(key);
    if (pending == pending_.end()) return rasterise(sprite, std::get<1>(key));
    // Taken out before the erase, which would otherwise drop this side's hold on the raster. If
    // the worker is still busy with it, the job's own hold keeps it alive until the job ends.
    std::shared_ptr<Raster> raster = std::move(pending->second.raster);
    pending_.erase(pending);
    if (!raster->done.load(std::memory_order_acquire)) return rasterise(sprite, std::get<1>(key));
    // No surface after done means the worker could not load the file; the empty entry is kept
    // rather than trying again here.
    return raster->surface ? fromRaster(*raster->surface) : Entry{};
}

bool SpriteTextures::prepare(const engine::Sprite& sprite, engine::Vec2 screenPixels,
                             bool& madeOne) {
    if (!sprite || sprite->placeholder()) return true;
    Key key = wholeKey(sprite, screenPixels);
    if (auto made = textures_.find(key); made != textures_.end()) {
        made->second.lastUsed = frame_;
        return true;
    }
    if (!sprite->image) {
        auto pending = pending_.find(key);
        if (pending == pending_.end()) {
            pending_.emplace(
                key, Pending{sprite, rasteriseLater(wholeJob(*sprite, std::get<1>(key))), frame_});
            return false;
        }
        pending->second.lastUsed = frame_;
        if (!pending->second.raster->done.load(std::memory_order_acquire)) return false;
    }
    if (madeOne) return false;
    madeOne = true;
    get(sprite, screenPixels);
    return true;
}

SpriteTextures::Tiling SpriteTextures::tilingAt(const engine::SpriteAsset& sprite,
                                                int bucket) const {
    Tiling tiling;
    tiling.bucket = bucket;
    engine::Vec2 size = sprite.nativePixels * bucketScale(bucket);
    tiling.width = std::max(1, static_cast<int>(std::lround(size.x)));
    tiling.height = std::max(1, static_cast<int>(std::lround(size.y)));
    tiling.columns = (tiling.width + kTileSide - 1) / kTileSide;
    tiling.rows = (tiling.height + kTileSide - 1) / kTileSide;
    return tiling;
}

SpriteTextures::Tiling SpriteTextures::tilingFor(const engine::Sprite& sprite,
                                                 engine::Vec2 screenPixels,
                                                 engine::Vec2 viewport) const {
    if (!sprite || sprite->file.empty()) return {};
    Tiling tiling = tilingAt(*sprite, bucketFor(sprite->nativePixels, screenPixels));
    engine::Vec2 size = sprite->nativePixels * bucketScale(tiling.bucket);
    // A picture that fits the screen stays whole: it may all show at once.
    if (std::max(size.x, size.y) <= std::max(viewport.x, viewport.y))
        tiling.columns = tiling.rows = 1;
    return tiling;
}

SpriteTextures::Key SpriteTextures::tileKey(const engine::Sprite& sprite, const Tiling& tiling,
                                            int column, int row) const {
    return {sprite.get(), tiling.bucket, row * tiling.columns + column};
}

SpriteTextures::Picture SpriteTextures::tile(const engine::Sprite& sprite, const Tiling& tiling,
                                             int column, int row) {
    if (!sprite || sprite->file.empty()) return {};
    return cached(sprite, tileKey(sprite, tiling, column, row),
                  [&] { return rasteriseTile(*sprite, tiling, column, row); });
}

SpriteTextures::Picture SpriteTextures::readyTile(const engine::Sprite& sprite,
                                                  const Tiling& tiling, int column, int row) {
    if (!sprite || sprite->file.empty()) return {};
    Key key = tileKey(sprite, tiling, column, row);
    if (Entry* made = madeEntry(key)) return made->picture;
    return fromWorker(sprite, key, [&] {
        TileSvg svg = tileSvg(*sprite, tiling, column, row);
        return SvgRaster::ofText(std::move(svg.text), svg.width, svg.height);
    });
}

SpriteTextures::Picture SpriteTextures::madeTile(const engine::Sprite& sprite, const Tiling& tiling,
                                                 int column, int row) {
    Entry* made = sprite ? madeEntry(tileKey(sprite, tiling, column, row)) : nullptr;
    return made ? made->picture : Picture{};
}

bool SpriteTextures::hasTiles(const engine::Sprite& sprite) const {
    // Past the largest bucket, so that any made counts.
    return sprite && nearestBucket(sprite.get(), kLargestBucket + 1, true);
}

void SpriteTextures::shown(const engine::Sprite& sprite, const Tiling& tiling) {
    shownBuckets_.insert_or_assign(sprite.get(), std::pair{sprite, tiling.bucket});
}

SpriteTextures::Tiling SpriteTextures::standInTiling(const engine::Sprite& sprite,
                                                     const Tiling& wanted) const {
    auto last = shownBuckets_.find(sprite.get());
    if (last != shownBuckets_.end() && last->second.second != wanted.bucket)
        return tilingAt(*sprite, last->second.second);
    std::optional<int> bucket = nearestBucket(sprite.get(), wanted.bucket, true);
    return bucket ? tilingAt(*sprite, *bucket) : wanted;
}

std::pair<int, int> SpriteTextures::rasterSize(const engine::SpriteAsset& sprite,
                                               int bucket) const {
    engine::Vec2 size = sprite.nativePixels * bucketScale(bucket);
    float longest = std::max(size.x, size.y);
    // Both sides shrink by one factor to keep the shape: 16000 x 8000 under a limit of 4096
    // becomes 4096 x 2048, and the renderer stretches it when it is drawn.
    if (longest > static_cast<float>(maxTextureSide_)) size = size * (maxTextureSide_ / longest);
    return {std::max(1, static_cast<int>(std::lround(size.x))),
            std::max(1, static_cast<int>(std::lround(size.y)))};
}

SpriteTextures::Entry SpriteTextures::rasterise(const engine::SpriteAsset& sprite, int bucket) {
    auto [width, height] = rasterSize(sprite, bucket);
    ++rasterisedHere_;
    SurfacePtr surface(rasteriseNow(SvgRaster::ofFile(sprite.file, width, height)));
    return surface ? fromRaster(*surface) : Entry{};
}

SvgRaster SpriteTextures::wholeJob(const engine::SpriteAsset& sprite, int bucket) const {
    auto [width, height] = rasterSize(sprite, bucket);
    return SvgRaster::ofFile(sprite.file, width, height);
}

std::shared_ptr<SpriteTextures::Raster> SpriteTextures::rasteriseLater(SvgRaster job) {
    auto raster = std::make_shared<Raster>();
    worker_.postInSteps([raster, svg = std::make_shared<SvgRaster>(std::move(job))] {
        if (!svg->step()) return false;
        raster->surface = rasterised(svg->take());
        raster->done.store(true, std::memory_order_release);
        return true;
    });
    return raster;
}

SpriteTextures::Raster::~Raster() {
    SDL_FreeSurface(surface);
}

SpriteTextures::Entry SpriteTextures::fromRaster(SDL_Surface& surface) {
    SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(&surface, &blending);
    bool fitsSheet = useSheets_ && std::max(surface.w, surface.h) <= kLargestOnSheet &&
                     blending != SDL_BLENDMODE_NONE;
    return fitsSheet ? onSheet(surface) : ownTexture(surface);
}

// A tile is the same picture with its root element looking at the tile's part of the drawing.
SpriteTextures::TileSvg SpriteTextures::tileSvg(const engine::SpriteAsset& sprite,
                                                const Tiling& tiling, int column, int row) {
    const std::string& text = svgText(sprite.file);
    size_t root = text.find("<svg");
    size_t rootEnd = root == std::string::npos ? root : text.find('>', root);
    if (rootEnd == std::string::npos) return {};
    int left = column * kTileSide;
    int top = row * kTileSide;
    int width = std::min(kTileSide, tiling.width - left);
    int height = std::min(kTileSide, tiling.height - top);
    if (width <= 0 || height <= 0) return {};
    // Native units per raster pixel, across and down.
    float unitsX = sprite.nativePixels.x / static_cast<float>(tiling.width);
    float unitsY = sprite.nativePixels.y / static_cast<float>(tiling.height);
    char head[256];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                  "viewBox=\"%.4f %.4f %.4f %.4f\">",
                  width, height, left * unitsX, top * unitsY, width * unitsX, height * unitsY);
    return {head + text.substr(rootEnd + 1), width, height};
}

SpriteTextures::Entry SpriteTextures::rasteriseTile(const engine::SpriteAsset& sprite,
                                                    const Tiling& tiling, int column, int row) {
    TileSvg svg = tileSvg(sprite, tiling, column, row);
    if (svg.text.empty()) return {};
    ++rasterisedHere_;
    SurfacePtr surface(rasteriseNow(SvgRaster::ofText(std::move(svg.text), svg.width, svg.height)));
    return surface ? ownTexture(*surface) : Entry{};
}

const std::string& SpriteTextures::svgText(const std::string& file) {
    auto found = svgTexts_.find(file);
    if (found != svgTexts_.end()) return found->second;
    std::string text;
    if (SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb")) {
        Sint64 size = SDL_RWsize(in);
        if (size > 0) {
            text.resize(static_cast<size_t>(size));
            // Cut to what was really read, in case the read falls short.
            text.resize(SDL_RWread(in, text.data(), 1, text.size()));
        }
        SDL_RWclose(in);
    }
    return svgTexts_.emplace(file, std::move(text)).first->second;
}

SpriteTextures::Entry SpriteTextures::upload(const engine::Image& image) const {
    int side = std::max(image.width, image.height);
    bool fits = image.width > 0 && image.height > 0 && side <= maxTextureSide_ &&
                image.rgba.size() >= size_t(image.width) * size_t(image.height) * 4;
    if (!fits) return {};
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                          image.width, image.height, 32,
                                                          image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!noteOpacity(surface.get())) return {};
    return ownTexture(*surface);
}

SpriteTextures::Entry SpriteTextures::ownTexture(SDL_Surface& surface) const {
    SDL_Texture* texture = makeTexture(renderer_, surface, scalingFor(smooth_));
    if (!texture) return {};
    SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(&surface, &blending);
    SDL_SetTextureBlendMode(texture, blending);
    Entry entry;
    entry.picture = {texture, {0, 0, surface.w, surface.h}};
    entry.bytes = size_t(surface.w) * size_t(surface.h) * 4;
    return entry;
}

// The picture goes on a sheet inside a border of its own edge pixels, so that smooth scaling
// near its edge blends with the picture, as at a texture's edge, and never with a neighbour.
SpriteTextures::Entry SpriteTextures::onSheet(SDL_Surface& surface) {
    SurfacePtr bordered(SDL_CreateRGBSurfaceWithFormat(0, surface.w + 2, surface.h + 2, 32,
                                                       SDL_PIXELFORMAT_ARGB8888));
    if (!bordered) return ownTexture(surface);
    // Copied as it is, see-through pixels too; the surface keeps its blending for ownTexture().
    SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(&surface, &blending);
    SDL_SetSurfaceBlendMode(&surface, SDL_BLENDMODE_NONE);
    SDL_Rect inside{1, 1, surface.w, surface.h};
    bool copied = SDL_BlitSurface(&surface, nullptr, bordered.get(), &inside) == 0;
    SDL_SetSurfaceBlendMode(&surface, blending);
    if (!copied) return ownTexture(surface);
    copyEdgesOutward(*bordered);
    Sheet* sheet = nullptr;
    std::optional<AtlasPacker::Place> place;
    for (auto& candidate : sheets_) {
        place = candidate->packer.allocate(bordered->w, bordered->h);
        if (place) {
            sheet = candidate.get();
            break;
        }
    }
    if (!place) {
        sheet = newSheet();
        if (sheet) place = sheet->packer.allocate(bordered->w, bordered->h);
    }
    if (!place) return ownTexture(surface);
    SDL_Rect at{place->x, place->y, place->width, place->height};
    SDL_UpdateTexture(sheet->texture, &at, bordered->pixels, bordered->pitch);
    Entry entry;
    entry.inked = inkedAreas(surface, {at.x + 1, at.y + 1});
    entry.picture = {sheet->texture, {at.x + 1, at.y + 1, surface.w, surface.h}, entry.inked.get()};
    entry.sheet = sheet;
    entry.place = *place;
    return entry;
}

SpriteTextures::Sheet* SpriteTextures::newSheet() {
    SDL_Texture* texture = makeTexture(renderer_, SDL_TEXTUREACCESS_STATIC, kSheetWidth,
                                       kSheetHeight, scalingFor(smooth_));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Entries point at their sheet, so sheets live behind unique_ptr and keep their address when
    // the vector grows or shrinks.
    sheets_.push_back(
        std::make_unique<Sheet>(Sheet{texture, AtlasPacker(kSheetWidth, kSheetHeight)}));
    bytes_ += kSheetBytes;
    return sheets_.back().get();
}

// A picture leaves its sheet's place free; a sheet left empty goes.
void SpriteTextures::free(Entry& entry) {
    // The entry is unusable afterwards, its texture or sheet perhaps gone, so callers erase it
    // from textures_ straight away.
    bytes_ -= entry.bytes;
    if (!entry.sheet) {
        if (entry.picture) SDL_DestroyTexture(entry.picture.texture);
        return;
    }
    entry.sheet->packer.release(entry.place);
    if (!entry.sheet->packer.empty()) return;
    SDL_DestroyTexture(entry.sheet->texture);
    bytes_ -= kSheetBytes;
    std::erase_if(sheets_, [&](const auto& sheet) { return sheet.get() == entry.sheet; });
}

void SpriteTextures::endFrame() {
    ++frame_;
    madePixelsThisFrame_ = 0;
    std::erase_if(pending_, [this](const auto& item) {
        return frame_ - item.second.lastUsed >= kIdleFrames;
    });
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed < kIdleFrames) {
            ++it;
            continue;
        }
        free(it->second);
        it = textures_.erase(it);
    }
    if (bytes_ > budgetBytes_) freeOverBudget();
}

// Least recently drawn first; what the last frame drew stays, whatever it costs.
void SpriteTextures::freeOverBudget() {
    std::vector<std::map<Key, Entry>::iterator> byAge;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        // Something drawn in frame 7 is checked when frame_ is 8, and 7 < 7 fails, so it stays.
        if (it->second.lastUsed < frame_ - 1) byAge.push_back(it);
    }
    std::sort(byAge.begin(), byAge.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    // Erasing from a map leaves the other iterators valid, so the sorted list holds up. A picture
    // on a sheet lowers bytes_ only when it was the last one there, so several may go before the
    // total falls.
    for (auto it : byAge) {
        if (bytes_ <= budgetBytes_) break;
        free(it->second);
        textures_.erase(it);
    }
}

}  // namespace platform
