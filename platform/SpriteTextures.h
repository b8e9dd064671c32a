#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <SDL_rect.h>

#include "engine/core/Math.h"
#include "engine/graphics/Sprite.h"
#include "platform/AtlasPacker.h"
#include "platform/SvgRaster.h"
#include "platform/WorkerThread.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace platform {

// Textures for sprites. An SVG is rasterised at the smallest of a ladder of sizes (a quarter of an
// octave apart) that covers what the screen shows, so it stays sharp at any zoom without a
// texture per frame size.
// A picture larger than the screen at that size is cut into square tiles, each rasterised when
// it first shows, so that only what is seen costs time and memory. Textures not drawn for a
// while are freed, and the least recently drawn go early when the textures outgrow their budget
// (zooming through many sizes would otherwise keep them all).
// Small pictures with see-through parts share sheets: a room full of figures then draws from a
// few textures, and an accelerated renderer keeps far less state per frame than it would for a
// texture change at every part.
class SpriteTextures {
  public:
    static constexpr size_t kDefaultBudgetBytes = size_t(64) << 20;
    // Frames a texture is kept undrawn, a minute at 60 a second: zooming back to a size seen
    // lately finds it made, within the budget.
    static constexpr long long kIdleFrames = 3600;
    // Sheets pay on an accelerated renderer, where every change of texture costs; software
    // drawing pays nothing for one and copies whole pictures at their drawn size instead.
    enum class Sheets { whenAccelerated, always };
    explicit SpriteTextures(SDL_Renderer* renderer, size_t budgetBytes = kDefaultBudgetBytes,
                            Sheets sheets = Sheets::whenAccelerated);
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;
    ~SpriteTextures();

    // A picture: its texture and where in it the picture lies; for a picture on a sheet that
    // is mostly see-through, the areas of the texture that hold all it shows (drawing them alone
    // shows the same and blends far fewer pixels), none otherwise.
    struct Picture {
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};
        const std::vector<SDL_Rect>* inked = nullptr;
        explicit operator bool() const { return texture != nullptr; }
    };
    // Pictures up to this many pixels a side, not wholly opaque, go on shared sheets. A sheet
    // holds every small picture of a crowded room with room to spare; renderers clear a texture
    // when they make it, so its every pixel costs memory from the start.
    static constexpr int kSheetWidth = 1024;
    static constexpr int kSheetHeight = 512;
    static constexpr size_t kSheetBytes = size_t(kSheetWidth) * kSheetHeight * 4;
    static constexpr int kLargestOnSheet = 128;

    // The picture for drawing the sprite about this many pixels wide and high, empty when its
    // file or pixels cannot be turned into one (draw placeholder() then).
    Picture get(const engine::Sprite& sprite, engine::Vec2 screenPixels);
    // Readies what get() will return, for a sprite shown later: an SVG is rasterised on a worker
    // thread, so that this frame pays only for turning the pixels into a texture once they are
    // there; run-time pixels are uploaded at once. A texture is made only while `madeOne` is
    // false, which it then sets, so that calls sharing it make one texture between them. True
    // once get() finds its texture made.
    bool prepare(const engine::Sprite& sprite, engine::Vec2 screenPixels, bool& madeOne);
    // Blocks until the worker has rasterised everything asked of it: for tests.
    void waitForPrepared() { worker_.waitUntilIdle(); }
    // What drawing the sprite at that size shows this frame: its picture once made; while the
    // worker rasterises a new size, the nearest size made stands in, drawn scaled, so that a zoom
    // never waits for a rasteriser. Only a sprite seen for the first time is rasterised here.
    Picture forDrawing(const engine::Sprite& sprite, engine::Vec2 screenPixels);
    // The whole picture of that size once made or back from the worker, which this asks for it.
    Picture ready(const engine::Sprite& sprite, engine::Vec2 screenPixels);
    // Whether nothing asked of the worker is on its way.
    bool idle() const { return pending_.empty(); }
    // SVG rasterisations done on the game's thread so far, whole pictures and tiles.
    int rasterisedHere() const { return rasterisedHere_; }

    // How an SVG drawn this many pixels wide and high is cut into tiles for a screen of
    // `viewport` pixels: none (one texture, from get()) unless it is larger than the screen.
    struct Tiling {
        int bucket = 0;
        int width = 0;  // the whole raster, in pixels
        int height = 0;
        int columns = 1;
        int rows = 1;
        bool tiled() const { return columns * rows > 1; }
    };
    static constexpr int kTileSide = 512;
    Tiling tilingFor(const engine::Sprite& sprite, engine::Vec2 screenPixels,
                     engine::Vec2 viewport) const;
    // One tile of the raster, counted from the top left; null when it cannot be made.
    Picture tile(const engine::Sprite& sprite, const Tiling& tiling, int column, int row);
    // The tile once made or back from the worker, which this asks for it; empty until then.
    Picture readyTile(const engine::Sprite& sprite, const Tiling& tiling, int column, int row);
    // The tile if it is made; empty otherwise.
    Picture madeTile(const engine::Sprite& sprite, const Tiling& tiling, int column, int row);
    // Whether any tile of the sprite is made, at any size.
    bool hasTiles(const engine::Sprite& sprite) const;
    // The tiling was drawn whole, every tile that shows made.
    void shown(const engine::Sprite& sprite, const Tiling& tiling);
    // What stands in for `wanted` while its tiles are on their way: the tiling drawn whole last,
    // or else the nearest other size of which tiles are made; `wanted` itself when there is none.
    Tiling standInTiling(const engine::Sprite& sprite, const Tiling& wanted) const;
    // A magenta and black checker board: impossible to miss, never mistaken for art.
    Picture placeholder() const { return {placeholder_, {0, 0, 2, 2}}; }
    void endFrame();
    // Pictures held, on sheets or not.
    size_t size() const { return textures_.size(); }
    // Textures held: sheets and pictures of their own.
    size_t textureCount() const;
    // The pixels of every texture held, 4 bytes each; a sheet counts whole from its start.
    size_t bytes() const { return bytes_; }

  private:
    struct Sheet {
        SDL_Texture* texture = nullptr;
        AtlasPacker packer{kSheetWidth, kSheetHeight};
    };
    struct Entry {
        engine::Sprite sprite;  // keeps the key's address from being reused
        Picture picture;
        Sheet* sheet = nullptr;    // null when the texture is the picture's own
        AtlasPacker::Place place;  // on the sheet, with its border
        std::shared_ptr<const std::vector<SDL_Rect>> inked;  // what picture.inked points to
        long long lastUsed = 0;
        size_t bytes = 0;
    };
    // The sprite, its bucket and its tile (-1 for the whole picture).
    using Key = std::tuple<const engine::SpriteAsset*, int, int>;
    // Pixels on their way from the worker thread.
    struct Raster {
        std::atomic<bool> done = false;
        SDL_Surface* surface = nullptr;  // written by the worker before done is set
        ~Raster();
    };
    struct Pending {
        engine::Sprite sprite;  // keeps the key's address from being reused
        std::shared_ptr<Raster> raster;
        long long lastUsed = 0;
    };

    Key wholeKey(const engine::Sprite& sprite, engine::Vec2 screenPixels) const;
    Key tileKey(const engine::Sprite& sprite, const Tiling& tiling, int column, int row) const;
    // The raster cut into tiles at the bucket, whatever the screen.
    Tiling tilingAt(const engine::SpriteAsset& sprite, int bucket) const;
    // The made texture under the key, marked as drawn; null when there is none.
    Entry* madeEntry(const Key& key);
    // The bucket nearest `bucket`, other than it, at which the sprite has a texture made: whole,
    // or tiles.
    std::optional<int> nearestBucket(const engine::SpriteAsset* sprite, int bucket,
                                     bool tiles) const;
    // Pixels from the worker under the key, made into a texture once they are there; the job
    // that `makeJob` gives is posted the first time. Empty until then.
    template <class MakeJob>
    Picture fromWorker(const engine::Sprite& sprite, const Key& key, MakeJob makeJob);
    // The texture under the key, made by `make` when there is none yet.
    template <class Make>
    Picture cached(const engine::Sprite& sprite, const Key& key, Make make);
    Entry make(const engine::SpriteAsset& sprite, const Key& key);
    // Width and height in pixels of the whole raster at the bucket.
    std::pair<int, int> rasterSize(const engine::SpriteAsset& sprite, int bucket) const;
    Entry rasterise(const engine::SpriteAsset& sprite, int bucket);
    // The whole picture at the bucket, to rasterise on any thread.
    SvgRaster wholeJob(const engine::SpriteAsset& sprite, int bucket) const;
    std::shared_ptr<Raster> rasteriseLater(SvgRaster job);
    // The SVG text of one tile and its size in pixels; empty text when there is no such tile.
    struct TileSvg {
        std::string text;
        int width = 0;
        int height = 0;
    };
    TileSvg tileSvg(const engine::SpriteAsset& sprite, const Tiling& tiling, int column, int row);
    Entry rasteriseTile(const engine::SpriteAsset& sprite, const Tiling& tiling, int column,
                        int row);
    // A sheet's place for a small see-through picture, a texture of its own for any other.
    Entry fromRaster(SDL_Surface& surface);
    const std::string& svgText(const std::string& file);
    Entry upload(const engine::Image& image) const;
    Entry ownTexture(SDL_Surface& surface) const;
    Entry onSheet(SDL_Surface& surface);
    Sheet* newSheet();
    void free(Entry& entry);
    void freeOverBudget();

    SDL_Renderer* renderer_;
    SDL_Texture* placeholder_ = nullptr;
    int maxTextureSide_ = 4096;
    bool smooth_ = true;  // linear filtering when scaled
    bool useSheets_;
    std::map<Key, Entry> textures_;
    std::vector<std::unique_ptr<Sheet>> sheets_;
    std::map<std::string, std::string> svgTexts_;  // tiles rasterise from the text, read once
    std::map<Key, Pending> pending_;
    // Of each tiled sprite, the bucket drawn whole last; the sprite keeps the key's address.
    std::map<const engine::SpriteAsset*, std::pair<engine::Sprite, int>> shownBuckets_;
    long long frame_ = 0;
    int rasterisedHere_ = 0;
    // Textures made from the worker's pixels for drawing in one frame, and at most.
    // Pixels from the worker turned into textures this frame; at most a tile's a frame, or the
    // first whatever its size.
    int madePixelsThisFrame_ = 0;
    static constexpr int kPixelsMadeAFrame = kTileSide * kTileSide;
    size_t budgetBytes_;
    size_t bytes_ = 0;
    WorkerThread worker_;  // last: it stops before what its jobs may still be filling goes
};

}  // namespace platform
