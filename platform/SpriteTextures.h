#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <SDL_rect.h>

#include "engine/core/Math.h"
#include "engine/graphics/Sprite.h"
#include "platform/AtlasPacker.h"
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
    // Sheets pay on an accelerated renderer, where every change of texture costs; software
    // drawing pays nothing for one and copies whole pictures at their drawn size instead.
    enum class Sheets { whenAccelerated, always };
    explicit SpriteTextures(SDL_Renderer* renderer, size_t budgetBytes = kDefaultBudgetBytes,
                            Sheets sheets = Sheets::whenAccelerated);
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;
    ~SpriteTextures();

    // A picture: its texture and where in it the picture lies.
    struct Picture {
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};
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
    // The texture under the key, made by `make` when there is none yet.
    template <class Make>
    Picture cached(const engine::Sprite& sprite, const Key& key, Make make);
    Entry make(const engine::SpriteAsset& sprite, const Key& key);
    // Width and height in pixels of the whole raster at the bucket.
    std::pair<int, int> rasterSize(const engine::SpriteAsset& sprite, int bucket) const;
    Entry rasterise(const engine::SpriteAsset& sprite, int bucket);
    std::shared_ptr<Raster> rasteriseLater(const engine::SpriteAsset& sprite, int bucket);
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
    long long frame_ = 0;
    size_t budgetBytes_;
    size_t bytes_ = 0;
    WorkerThread worker_;  // last: it stops before what its jobs may still be filling goes
};

}  // namespace platform
