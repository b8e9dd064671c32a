#include "platform/SizedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "platform/Textures.h"

namespace platform {
namespace {

// Colour and alpha modulation and blending, which a copy takes over from its source.
struct Tint {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

Tint tintOf(SDL_Texture* texture) {
    Tint t;
    SDL_GetTextureColorMod(texture, &t.r, &t.g, &t.b);
    SDL_GetTextureAlphaMod(texture, &t.a);
    SDL_GetTextureBlendMode(texture, &t.blend);
    return t;
}

void setTint(SDL_Texture* texture, const Tint& t) {
    SDL_SetTextureColorMod(texture, t.r, t.g, t.b);
    SDL_SetTextureAlphaMod(texture, t.a);
    SDL_SetTextureBlendMode(texture, t.blend);
}

// Steps a whole turn is cut into for a picture this many pixels from its middle to a corner.
int turnSteps(const SizedCopies::Look& look) {
    double radius = 0.5 * std::hypot(look.width, look.height);
    return std::max(4, static_cast<int>(std::lround(2 * M_PI * radius)));
}

// How one side of a picture goes on triangles. SDL's software renderer spreads a triangle's
// texels from its first texel coordinate to one short of its last, so a picture drawn as one quad
// would lose its last column and row: all but the last texels of a side are spread over their
// share of it, and the last texel has a strip of its own.
struct Span {
    float from, to;      // of the side's length
    float uvFrom, uvTo;  // of the texture's
};
std::array<Span, 2> spans(int texels) {
    const float last = static_cast<float>(texels - 1) / static_cast<float>(texels);
    const float lastTexel = (static_cast<float>(texels) - 0.5f) / static_cast<float>(texels);
    return {Span{0, last, 0, 1}, Span{last, 1, lastTexel, 1}};
}

// The picture with that look about the middle of a `box` target: turned clockwise (on a screen
// whose y runs down), mirrored by the look's flip, as four quads.
int drawTurned(SDL_Renderer* renderer, SDL_Texture* texture, const SizedCopies::Look& look,
               std::pair<int, int> box) {
    int texelsX = 0, texelsY = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &texelsX, &texelsY) != 0) return -1;
    // SDL cuts corners to whole pixels; half a pixel more rounds them instead.
    const engine::Vec2 middle{static_cast<float>(box.first) / 2 + 0.5f,
                              static_cast<float>(box.second) / 2 + 0.5f};
    const auto turn = static_cast<float>(SizedCopies::degrees(look));
    const bool flipX = look.flip & SDL_FLIP_HORIZONTAL;
    const bool flipY = look.flip & SDL_FLIP_VERTICAL;
    constexpr bool kCorners[4][2] = {{false, false}, {true, false}, {true, true}, {false, true}};
    std::array<SDL_Vertex, 16> corners;
    size_t next = 0;
    for (const Span& down : spans(texelsY)) {
        for (const Span& across : spans(texelsX)) {
            for (auto [right, bottom] : kCorners) {
                float x = right ? across.to : across.from;
                float y = bottom ? down.to : down.from;
                engine::Vec2 along{((flipX ? 1 - x : x) - 0.5f) * static_cast<float>(look.width),
                                   ((flipY ? 1 - y : y) - 0.5f) * static_cast<float>(look.height)};
                engine::Vec2 at = middle + engine::rotated(along, turn);
                corners[next++] = {
                    {at.x, at.y},
                    {255, 255, 255, 255},
                    {right ? across.uvTo : across.uvFrom, bottom ? down.uvTo : down.uvFrom}};
            }
        }
    }
    // The first triangle of each quad, then the second: two triangles in a row that make an
    // upright rectangle are drawn as a scaled copy of the texels between their corners, the whole
    // texture for a quad that holds all but the last.
    constexpr std::array<int, 24> kTriangles = {0, 1, 2, 4, 5, 6, 8, 9,  10, 12, 13, 14,
                                                0, 2, 3, 4, 6, 7, 8, 10, 11, 12, 14, 15};
    return SDL_RenderGeometry(renderer, texture, corners.data(), static_cast<int>(corners.size()),
                              kTriangles.data(), static_cast<int>(kTriangles.size()));
}

}  // namespace

SizedCopies::Look SizedCopies::turnedLook(int width, int height, double degrees, int flip) {
    Look look{width, height, 0, flip};
    int steps = turnSteps(look);
    double turns = std::fmod(degrees / 360, 1.0);
    if (turns < 0) turns += 1;
    look.turn = static_cast<int>(std::lround(turns * steps)) % steps;
    return look;
}

double SizedCopies::degrees(const Look& look) {
    return 360.0 * look.turn / turnSteps(look);
}

std::pair<int, int> SizedCopies::boxSize(const Look& look) {
    if (look.turn == 0) return {look.width, look.height};
    double radians = degrees(look) * M_PI / 180;
    double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    // A pixel to spare on each side for the smoothing at the edges.
    return {static_cast<int>(std::ceil(look.width * c + look.height * s)) + 2,
            static_cast<int>(std::ceil(look.width * s + look.height * c)) + 2};
}

SizedCopies::~SizedCopies() {
    for (auto& [key, copy] : copies_) {
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    }
}

// A size drawn a second frame running is copied to a texture of its own, a few pixels a frame, so
// that the end of a zoom, which draws every picture at a new size, does not make them all in one
// frame. Until then a blending picture is copied into the scratch sheet, since scaling it where
// it is drawn would cost three times that; on the frames of a zoom this spares making, clearing
// and freeing a texture a frame for it. An opaque one scales where it is drawn about as fast as
// it copies.
SizedCopies::Sized SizedCopies::get(SDL_Texture* texture, int width, int height) {
    int sourceWidth = 0, sourceHeight = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &sourceWidth, &sourceHeight) != 0)
        return {};
    if (sourceWidth == width && sourceHeight == height) return {texture, {0, 0, width, height}};
    Key key{texture, texture, Look{width, height}};
    Copy* copy = entry(key, nullptr);
    if (!copy) return {};
    SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blending);
    const bool blends = blending != SDL_BLENDMODE_NONE;
    bool due =
        copy->firstDrawn != frame_ &&
        (copiedPixelsThisFrame_ == 0 || copiedPixelsThisFrame_ + width * height <= kPixelsAFrame);
    if (!copy->made && !due) {
        return blends ? scaled(texture, {0, 0, sourceWidth, sourceHeight}, width, height) : Sized{};
    }
    SDL_Texture* made = finish(*copy, key);
    return made ? Sized{made, {0, 0, width, height}} : Sized{};
}

SizedCopies::Sized SizedCopies::scaled(SDL_Texture* texture, const SDL_Rect& source, int width,
                                       int height) {
    if (width <= 0 || height <= 0 || width > kMostPixels / height) return {};
    auto key = ScratchSheet::keyOf(markOf(texture), source, width, height);
    std::optional<SDL_Rect> area =
        scratch_.areaFor(key, width, height, [&](SDL_Texture* sheet, const SDL_Rect& at) {
            return drawInto(sheet, texture, &source, Look{width, height}, at);
        });
    if (!area) return {};
    setTint(scratch_.texture(), tintOf(texture));
    return {scratch_.texture(), *area};
}

SizedCopies::Copy* SizedCopies::entry(const Key& key, const std::shared_ptr<const void>& picture) {
    SDL_Texture* texture = std::get<SDL_Texture*>(key);
    const Look& look = std::get<Look>(key);
    auto [width, height] = boxSize(look);
    if (!texture || look.width <= 0 || look.height <= 0 || width > kMostPixels / height)
        return nullptr;
    void* mark = markOf(texture);
    auto [found, fresh] = copies_.try_emplace(key);
    Copy& copy = found->second;
    if (fresh || copy.source != mark) {  // new, or first drawn from a texture since freed
        if (copy.texture) SDL_DestroyTexture(copy.texture);
        copy = Copy{nullptr, mark, frame_, frame_, 0, degrees(look), picture};
    }
    copy.lastUsed = frame_;
    return &copy;
}

SDL_Texture* SizedCopies::finish(Copy& copy, const Key& key) {
    SDL_Texture* source = std::get<SDL_Texture*>(key);
    const Look& look = std::get<Look>(key);
    Tint tint = tintOf(source);
    if (!copy.made) {
        copy.texture = make(source, look);
        copy.made = ++madeSoFar_;
        if (look.upright())
            copiedPixelsThisFrame_ += look.width * look.height;
        else
            ++turnedThisFrame_;
    }
    if (!copy.texture) return nullptr;
    // The corners of a turned box are see-through, whatever the picture.
    if (!look.upright()) tint.blend = SDL_BLENDMODE_BLEND;
    setTint(copy.texture, tint);
    return copy.texture;
}

// Turning a picture where it is drawn costs about what making its turned copy does, and a
// picture that turns on every frame would pay for both: a look is copied from the second frame
// running that draws it. Where a copy stands in for it, as for every picture after a zoom, a few
// are made a frame.
SizedCopies::Drawn SizedCopies::turned(SDL_Texture* texture,
                                       const std::shared_ptr<const void>& picture,
                                       const Look& look) {
    Key key{picture ? picture.get() : texture, texture, look};
    Copy* own = entry(key, picture);
    if (!own) return {};
    if (!own->made) {
        Drawn other = standIn(key);
        bool due = own->firstDrawn != frame_ && (!other || turnedThisFrame_ < kTurnedAFrame);
        if (!due) return other;
    }
    if (SDL_Texture* made = finish(*own, key)) return {made, look};
    return standIn(key);
}

SizedCopies::Drawn SizedCopies::standIn(const Key& key) {
    const auto& [shows, texture, look] = key;
    void* mark = markOf(texture);
    double within = 360.0 / turnSteps(look);
    const double wanted = degrees(look);
    Copy* best = nullptr;
    Drawn drawn;
    constexpr int kLeast = std::numeric_limits<int>::min();
    for (auto it = copies_.lower_bound({shows, nullptr, Look{kLeast, kLeast, kLeast, kLeast}});
         it != copies_.end() && std::get<const void*>(it->first) == shows; ++it) {
        const Look& other = std::get<Look>(it->first);
        Copy& copy = it->second;
        bool alive = std::get<SDL_Texture*>(it->first) == texture ? copy.source == mark
                                                                  : !copy.picture.expired();
        if (!copy.texture || !alive || other.upright() || other.flip != look.flip) continue;
        double apart = std::fabs(copy.degrees - wanted);  // both in [0, 360)
        double gap = std::min(apart, 360 - apart);
        if (gap > within) continue;
        best = &copy;
        drawn = {copy.texture, other};
        within = gap;
    }
    if (!best) return {};
    best->lastUsed = frame_;
    Tint tint = tintOf(texture);
    tint.blend = SDL_BLENDMODE_BLEND;
    setTint(best->texture, tint);
    return drawn;
}

// SDL's software renderer keeps, for each picture drawn onto, a list of what was drawn on it,
// newest first, and freeing a texture walks the list it is on to take it out. Freed newest first,
// as the copies of a zoom's every frame are, each is found at the front.
void SizedCopies::startFrame() {
    std::vector<std::pair<long long, SDL_Texture*>> unused;  // by when they were made
    std::erase_if(copies_, [&](const auto& item) {
        const Copy& copy = item.second;
        if (copy.lastUsed == frame_) return false;
        if (copy.texture) unused.emplace_back(copy.made, copy.texture);
        return true;
    });
    std::sort(unused.rbegin(), unused.rend());
    for (const auto& [made, texture] : unused) SDL_DestroyTexture(texture);
    scratch_.startFrame();
    ++frame_;
    turnedThisFrame_ = 0;
    copiedPixelsThisFrame_ = 0;
}

// A freed texture's address may come back for another picture. Each source carries a mark in
// its user data, which a new texture lacks, so a copy is only ever taken for its own source.
void* SizedCopies::markOf(SDL_Texture* texture) {
    void* mark = SDL_GetTextureUserData(texture);
    if (mark) return mark;
    mark = reinterpret_cast<void*>(++marks_);
    SDL_SetTextureUserData(texture, mark);
    return mark;
}

// Scales (and turns) the source into a texture of its own through the renderer, with the
// source's own scaling, so that a copy shows what drawing the source so would have shown.
// A turned picture goes in as triangles: unblended, the software renderer copies their texels
// straight across, where turning it as a copy masks it out in three more passes, at four times
// the cost.
SDL_Texture* SizedCopies::make(SDL_Texture* texture, const Look& look) const {
    SDL_ScaleMode scaling = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &scaling);
    auto [width, height] = boxSize(look);
    SDL_Texture* copy = makeTexture(renderer_, SDL_TEXTUREACCESS_TARGET, width, height, scaling);
    if (!copy) return nullptr;
    if (drawInto(copy, texture, nullptr, look, {0, 0, width, height})) return copy;
    SDL_DestroyTexture(copy);
    return nullptr;
}

// Every pixel is written as it is, transparent ones included; a turned picture leaves the box's
// corners as a new texture has them, see-through.
bool SizedCopies::drawInto(SDL_Texture* target, SDL_Texture* texture, const SDL_Rect* source,
                           const Look& look, const SDL_Rect& area) const {
    Tint tint = tintOf(texture);
    setTint(texture, Tint{255, 255, 255, 255, SDL_BLENDMODE_NONE});
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    bool drawn = SDL_SetRenderTarget(renderer_, target) == 0 &&
                 (look.upright() ? SDL_RenderCopy(renderer_, texture, source, &area)
                                 : drawTurned(renderer_, texture, look, {area.w, area.h})) == 0;
    SDL_SetRenderTarget(renderer_, before);
    setTint(texture, tint);
    return drawn;
}

}  // namespace platform
