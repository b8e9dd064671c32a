#include "platform/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "engine/graphics/InstantReplay.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Interface.h"

namespace platform {

// A picture's place on screen before it turns: its rectangle, the point it turns about (from the
// rectangle's top left), the clockwise turn in degrees and the mirroring.
struct Placement {
    SDL_FRect target;
    SDL_FPoint centre;
    double angle = 0;
    int flip = SDL_FLIP_NONE;
};

// A tile of a tiled picture: which one, and where it lands on screen.
struct TilePlace {
    int column = 0;
    int row = 0;
    Placement part;
    SDL_FRect shown;
};

namespace {

using engine::Color;
using engine::Vec2;

// The bottom strip of the screen that a phone's banner advertisement may cover.
constexpr float kBannerShare = 0.14f;

Uint8 channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color sdlColor(const Color& c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

void tint(SDL_Texture* texture, const Color& color) {
    SDL_Color c = sdlColor(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // An opaque picture drawn see-through needs blending after all.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    if (c.a < 255 && mode == SDL_BLENDMODE_NONE)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

// An upright picture's edges on whole pixels, so that tiles laid edge to edge meet without a
// gap or an overlap whatever the zoom.
void snapToPixels(Placement& p) {
    if (p.target.w <= 0 || p.target.h <= 0) return;
    float left = std::round(p.target.x);
    float top = std::round(p.target.y);
    float right = std::round(p.target.x + p.target.w);
    float bottom = std::round(p.target.y + p.target.h);
    p.centre = {p.centre.x * (right - left) / p.target.w, p.centre.y * (bottom - top) / p.target.h};
    p.target = {left, top, right - left, bottom - top};
}

// The same picture drawn `width` x `height` pixels, about the same point on screen.
void resize(Placement& p, int width, int height) {
    auto w = static_cast<float>(width);
    auto h = static_cast<float>(height);
    if (p.target.w == w && p.target.h == h) return;
    SDL_FPoint pivot{p.target.x + p.centre.x, p.target.y + p.centre.y};
    p.centre = {p.centre.x * w / p.target.w, p.centre.y * h / p.target.h};
    p.target = {pivot.x - p.centre.x, pivot.y - p.centre.y, w, h};
}

// The part of the picture's rectangle that can reach the screen: for an upright picture the
// overlap with the view, for a turned one the overlap with the view's bounds in the picture's
// own upright frame. Empty (zero width or height) when the picture is out of sight.
SDL_FRect visiblePart(const Placement& p, Vec2 viewport) {
    float left = 0, top = 0, right = viewport.x, bottom = viewport.y;
    if (p.angle != 0) {
        Vec2 pivot{p.target.x + p.centre.x, p.target.y + p.centre.y};
        left = top = std::numeric_limits<float>::max();
        right = bottom = std::numeric_limits<float>::lowest();
        for (Vec2 corner : {Vec2{0, 0}, Vec2{viewport.x, 0}, viewport, Vec2{0, viewport.y}}) {
            Vec2 upright = pivot + engine::rotated(corner - pivot, static_cast<float>(-p.angle));
            left = std::min(left, upright.x), right = std::max(right, upright.x);
            top = std::min(top, upright.y), bottom = std::max(bottom, upright.y);
        }
    }
    left = std::max(left, p.target.x);
    top = std::max(top, p.target.y);
    right = std::min(right, p.target.x + p.target.w);
    bottom = std::min(bottom, p.target.y + p.target.h);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// The texels under [from, to) of a span `length` pixels long drawn `texels` texels wide, whole
// texels outward; counted from the far end when mirrored.
std::pair<int, int> texelSpan(float from, float to, float length, int texels, bool mirrored) {
    float perPixel = static_cast<float>(texels) / length;
    float first = from * perPixel;
    float last = to * perPixel;
    if (mirrored) std::tie(first, last) = std::pair{texels - last, texels - first};
    return {std::clamp(static_cast<int>(std::floor(first)), 0, texels),
            std::clamp(static_cast<int>(std::ceil(last)), 0, texels)};
}

// Copies only the texels that land in `visible`: scaling and turning cost what is seen, never
// the whole picture (SDL's software renderer scales a sprite crossing the edge through a scratch
// picture the full drawn size).
void copyVisible(SDL_Renderer* renderer, const SpriteTextures::Picture& picture, const Placement& p,
                 const SDL_FRect& visible) {
    const int width = picture.source.w;
    const int height = picture.source.h;
    if (width <= 0 || height <= 0) return;
    bool flipX = p.flip & SDL_FLIP_HORIZONTAL;
    bool flipY = p.flip & SDL_FLIP_VERTICAL;
    auto [col0, col1] = texelSpan(visible.x - p.target.x, visible.x + visible.w - p.target.x,
                                  p.target.w, width, flipX);
    auto [row0, row1] = texelSpan(visible.y - p.target.y, visible.y + visible.h - p.target.y,
                                  p.target.h, height, flipY);
    if (col1 <= col0 || row1 <= row0) return;
    SDL_Rect source{picture.source.x + col0, picture.source.y + row0, col1 - col0, row1 - row0};
    float pixelsX = p.target.w / static_cast<float>(width);
    float pixelsY = p.target.h / static_cast<float>(height);
    float leftTexel = static_cast<float>(flipX ? width - col1 : col0);
    float topTexel = static_cast<float>(flipY ? height - row1 : row0);
    SDL_FRect part{p.target.x + leftTexel * pixelsX, p.target.y + topTexel * pixelsY,
                   static_cast<float>(source.w) * pixelsX, static_cast<float>(source.h) * pixelsY};
    // The same turning point on screen, now measured from the part's corner.
    SDL_FPoint centre{p.target.x + p.centre.x - part.x, p.target.y + p.centre.y - part.y};
    // Software drawing turns through a scratch picture, so the plain copy is worth its branch.
    if (p.angle == 0 && p.flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer, picture.texture, &source, &part);
        return;
    }
    // Turning a picture drawn without blending, the software renderer masks the turned picture
    // out in three more passes, six times the cost; an opaque picture blended shows the same.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(picture.texture, &mode);
    if (mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer, picture.texture, &source, &part, p.angle, &centre,
                      static_cast<SDL_RendererFlip>(p.flip));
    if (mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
}

// The tiles of the tiling that show, each where it lands on screen.
std::vector<TilePlace> visibleTiles(const Placement& place, const SpriteTextures::Tiling& tiling,
                                    Vec2 viewport) {
    bool flipX = place.flip & SDL_FLIP_HORIZONTAL;
    bool flipY = place.flip & SDL_FLIP_VERTICAL;
    // Where a raster pixel boundary lands on screen; upright tiles meet on whole pixels.
    auto edge = [&](int pixel, int pixels, bool mirrored, float start, float length) {
        float along = static_cast<float>(std::min(pixel, pixels)) / static_cast<float>(pixels);
        float at = start + (mirrored ? 1 - along : along) * length;
        return place.angle == 0 ? std::round(at) : at;
    };
    const int side = SpriteTextures::kTileSide;
    std::vector<TilePlace> tiles;
    for (int row = 0; row < tiling.rows; ++row) {
        float top = edge(row * side, tiling.height, flipY, place.target.y, place.target.h);
        float bottom = edge((row + 1) * side, tiling.height, flipY, place.target.y, place.target.h);
        for (int column = 0; column < tiling.columns; ++column) {
            float left = edge(column * side, tiling.width, flipX, place.target.x, place.target.w);
            float right =
                edge((column + 1) * side, tiling.width, flipX, place.target.x, place.target.w);
            Placement part = place;
            part.target = {std::min(left, right), std::min(top, bottom), std::fabs(right - left),
                           std::fabs(bottom - top)};
            part.centre = {place.target.x + place.centre.x - part.target.x,
                           place.target.y + place.centre.y - part.target.y};
            SDL_FRect shown = visiblePart(part, viewport);
            if (shown.w > 0 && shown.h > 0) tiles.push_back({column, row, part, shown});
        }
    }
    return tiles;
}

// The size of a picture drawn `place`'s shape with its longer side the screen's.
Vec2 overviewSize(const Placement& place, Vec2 viewport) {
    float scale = std::max(viewport.x, viewport.y) / std::max(place.target.w, place.target.h);
    return {place.target.w * scale, place.target.h * scale};
}

// Where an interface image lies on screen: its rectangle, mirrored by a negative scale on the
// control or above it, turned counter-clockwise by a positive rotation, as in the world.
Placement imagePlacement(const engine::UiImage& image, const engine::UiRect::ScreenRect& rect) {
    Vec2 size = rect.max - rect.min;
    Vec2 scale = image.object().lossyScale();
    Placement place;
    place.target = {rect.min.x, rect.min.y, size.x, size.y};
    place.centre = {size.x / 2, size.y / 2};
    place.flip = (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    place.angle = -image.object().rotation();
    if (place.angle == 0) snapToPixels(place);
    return place;
}

// The pixel size of an interface text and the width it wraps at.
struct TextSize {
    int pixels = 0;
    int wrapWidth = 0;
};
TextSize textSize(const engine::UiText& text, const engine::UiRect& rect) {
    engine::UiRect::ScreenRect box = rect.screenRect();
    return {static_cast<int>(std::lround(text.fontSize * rect.pixelScale())),
            static_cast<int>(box.max.x - box.min.x)};
}

// Whether the picture is the whole of its texture, not a part of a sheet.
bool wholeTexture(const SpriteTextures::Picture& picture) {
    int width = 0, height = 0;
    SDL_QueryTexture(picture.texture, nullptr, nullptr, &width, &height);
    return width == picture.source.w && height == picture.source.h;
}

// Where along the strip each point lies, from 0 at the first to 1 at the last.
std::vector<float> lengthFractions(const std::vector<Vec2>& points) {
    std::vector<float> at(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
        at[i] = at[i - 1] + engine::distance(points[i], points[i - 1]);
    float total = at.back();
    for (float& f : at) f = total > 0 ? f / total : 0.0f;
    return at;
}

// The side direction at each point: across the mean of the segments that meet there.
std::vector<Vec2> sideDirections(const std::vector<Vec2>& points) {
    std::vector<Vec2> sides(points.size());
    Vec2 last{0, 1};
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 ahead = points[std::min(i + 1, points.size() - 1)] - points[i];
        Vec2 behind = points[i] - points[i > 0 ? i - 1 : 0];
        Vec2 along = (ahead.normalized() + behind.normalized()).normalized();
        if (along.lengthSquared() > 0) last = {-along.y, along.x};
        sides[i] = last;
    }
    return sides;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), sprites_(renderer), texts_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    setSizedCopies(true);
}

void SceneRenderer::setSizedCopies(bool on) {
    SDL_RendererInfo info;
    bool software =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (on && software)
        sizedCopies_.emplace(renderer_);
    else
        sizedCopies_.reset();
}

void SceneRenderer::draw(const engine::Scene& scene, const engine::DrawnFrame* collected) {
    if (sizedCopies_) sizedCopies_->startFrame();
    const engine::InstantReplay* replay = engine::InstantReplay::find(scene);
    if (replay && replay->playing()) {
        drawWorld(replay->shownFrame());
    } else if (collected) {
        drawWorld(*collected);
    } else {
        engine::collectDrawnFrame(scene, scene.interpolationFraction(), interpolate_, live_);
        drawWorld(live_);
    }
    drawInterface(scene);
}

void SceneRenderer::drawWorld(const engine::DrawnFrame& frame) {
    SDL_Color background = frame.seen ? sdlColor(frame.background) : SDL_Color{0, 0, 0, 255};
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer_);
    if (!frame.seen) return;
    size_t line = 0;
    for (size_t i = 0; i <= frame.pictures.size(); ++i) {
        for (; line < frame.lines.size() && frame.lines[line].before == i; ++line)
            drawLine(frame, frame.lines[line]);
        if (i < frame.pictures.size()) drawSprite(frame.pictures[i], frame.view);
    }
}

void SceneRenderer::drawSprite(const engine::DrawnFrame::Picture& picture,
                               const engine::CameraView& view) {
    const engine::SpriteAsset& sprite = **picture.sprite;
    const engine::DrawnTransform& drawn = picture.place;
    Vec2 viewport = engine::Engine::current().viewportSize();
    float ppu = view.pixelsPerUnit(viewport);
    Vec2 size{sprite.worldSize().x * std::fabs(drawn.scale.x) * ppu,
              sprite.worldSize().y * std::fabs(drawn.scale.y) * ppu};
    if (size.x <= 0 || size.y <= 0) return;
    Vec2 anchor = view.worldToScreen(drawn.position, viewport);

    // A negative scale mirrors the picture, and with it the pivot, before it turns.
    bool flipX = drawn.scale.x < 0;
    bool flipY = drawn.scale.y < 0;
    float pivotX = flipX ? 1 - sprite.pivot.x : sprite.pivot.x;
    float pivotY = flipY ? 1 - sprite.pivot.y : sprite.pivot.y;
    Placement place;
    place.centre = {pivotX * size.x, (1 - pivotY) * size.y};
    place.target = {anchor.x - place.centre.x, anchor.y - place.centre.y, size.x, size.y};
    place.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // The world turns counter-clockwise with y up; SDL turns clockwise with y down.
    place.angle = -drawn.rotation;
    if (place.angle == 0) snapToPixels(place);
    drawPicture(*picture.sprite, picture.color, place);
}

void SceneRenderer::drawPicture(const engine::Sprite& sprite, const Color& color,
                                const Placement& place) {
    Vec2 viewport = engine::Engine::current().viewportSize();
    SDL_FRect visible = visiblePart(place, viewport);
    if (visible.w <= 0 || visible.h <= 0) return;  // out of sight: no texture, no copy
    Vec2 size{place.target.w, place.target.h};
    SpriteTextures::Tiling tiling = sprites_.tilingFor(sprite, size, viewport);
    if (tiling.tiled()) {
        drawTiles(sprite, color, place, tiling);
        return;
    }
    SpriteTextures::Picture picture = sprites_.forDrawing(sprite, size);
    if (picture)
        tint(picture.texture, color);
    else
        picture = sprites_.placeholder();
    copy(picture, place, visible);
}

// Through a copy at the drawn size, and turn, where there is one: the software renderer then
// copies pixel for pixel instead of scaling and turning. Only a picture with a texture of its
// own has copies.
void SceneRenderer::copy(SpriteTextures::Picture picture, Placement place, SDL_FRect visible) {
    int width = static_cast<int>(std::lround(place.target.w));
    int height = static_cast<int>(std::lround(place.target.h));
    bool copies = sizedCopies_ && wholeTexture(picture);
    if (copies && (place.angle != 0 || place.flip != SDL_FLIP_NONE)) {
        SizedCopies::Look look = SizedCopies::turnedLook(width, height, place.angle, place.flip);
        if (SizedCopies::Drawn turned = sizedCopies_->turned(picture.texture, look)) {
            resize(place, width, height);
            copyTurned(turned, place);
            return;
        }
    }
    SDL_Texture* sized = copies ? sizedCopies_->get(picture.texture, width, height) : nullptr;
    if (sized) {
        resize(place, width, height);
        visible = visiblePart(place, engine::Engine::current().viewportSize());
        picture = {sized, {0, 0, width, height}};
    }
    copyVisible(renderer_, picture, place, visible);
}

// The picture drawn from a turned copy: the box's middle where the picture's middle turns to
// about the pivot, at the copy's own turn; a copy made at another size is stretched to this one
// through a copy of its own, which costs a third of stretching it as it is drawn.
void SceneRenderer::copyTurned(const SizedCopies::Drawn& turned, const Placement& p) {
    const SizedCopies::Look& made = turned.look;
    Vec2 pivot{p.target.x + p.centre.x, p.target.y + p.centre.y};
    Vec2 middle{p.target.x + p.target.w / 2, p.target.y + p.target.h / 2};
    // Clockwise on a screen whose y runs down is counter-clockwise in its numbers' own sense.
    Vec2 at =
        pivot + engine::rotated(middle - pivot, static_cast<float>(SizedCopies::degrees(made)));
    auto [madeWidth, madeHeight] = SizedCopies::boxSize(made);
    int width = static_cast<int>(std::lround(madeWidth * p.target.w / made.width));
    int height = static_cast<int>(std::lround(madeHeight * p.target.h / made.height));
    SDL_Texture* stretched = sizedCopies_->get(turned.texture, width, height);
    SDL_FRect box{at.x - static_cast<float>(width) / 2, at.y - static_cast<float>(height) / 2,
                  static_cast<float>(width), static_cast<float>(height)};
    SDL_RenderCopyF(renderer_, stretched ? stretched : turned.texture, nullptr, &box);
}

void SceneRenderer::drawTiles(const engine::Sprite& sprite, const Color& color,
                              const Placement& place, const SpriteTextures::Tiling& tiling) {
    Vec2 viewport = engine::Engine::current().viewportSize();
    std::vector<TilePlace> tiles = visibleTiles(place, tiling, viewport);
    // Seen for the first time, every tile is made here and now; later sizes come from the worker.
    if (!sprites_.hasTiles(sprite)) {
        for (const TilePlace& t : tiles)
            drawTile(sprites_.tile(sprite, tiling, t.column, t.row), color, t);
        sprites_.shown(sprite, tiling);
        return;
    }
    std::vector<SpriteTextures::Picture> ready;
    for (const TilePlace& t : tiles)
        ready.push_back(sprites_.madeTile(sprite, tiling, t.column, t.row));
    auto whole = [&] {
        return std::all_of(ready.begin(), ready.end(), [](const auto& p) { return bool(p); });
    };
    if (!whole()) {
        // While a new size is on its way: under everything, the whole picture at the screen's
        // size, asked of the worker at the first such frame (the tiles of the size shown before
        // cover the screen meanwhile, and some way past its edges); then the tiles of that size,
        // and over them those of this size that are there.
        SpriteTextures::Picture overview = sprites_.ready(sprite, overviewSize(place, viewport));
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (!ready[i])
                ready[i] = sprites_.readyTile(sprite, tiling, tiles[i].column, tiles[i].row);
        }
        if (!whole()) {
            if (overview) drawTile(overview, color, {0, 0, place, visiblePart(place, viewport)});
            SpriteTextures::Tiling standIn = sprites_.standInTiling(sprite, tiling);
            for (const TilePlace& t : visibleTiles(place, standIn, viewport))
                drawTile(sprites_.madeTile(sprite, standIn, t.column, t.row), color, t);
        }
    }
    for (size_t i = 0; i < tiles.size(); ++i) drawTile(ready[i], color, tiles[i]);
    if (whole()) sprites_.shown(sprite, tiling);
}

void SceneRenderer::drawTile(SpriteTextures::Picture picture, const Color& color,
                             const TilePlace& tile) {
    if (!picture) return;
    tint(picture.texture, color);
    copy(picture, tile.part, tile.shown);
}

void SceneRenderer::drawLine(const engine::DrawnFrame& frame,
                             const engine::DrawnFrame::Line& line) {
    Vec2 viewport = engine::Engine::current().viewportSize();
    std::vector<Vec2> screen;
    screen.reserve(line.pointCount);
    for (size_t i = 0; i < line.pointCount; ++i)
        screen.push_back(frame.view.worldToScreen(frame.points[line.firstPoint + i], viewport));
    std::vector<float> along = lengthFractions(screen);
    std::vector<Vec2> sides = sideDirections(screen);

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    float ppu = frame.view.pixelsPerUnit(viewport);
    for (size_t i = 0; i < screen.size(); ++i) {
        float halfWidth =
            0.5f * ppu * (line.startWidth + (line.endWidth - line.startWidth) * along[i]);
        SDL_Color color = sdlColor(mix(line.startColor, line.endColor, along[i]));
        Vec2 left = screen[i] + sides[i] * halfWidth;
        Vec2 right = screen[i] - sides[i] * halfWidth;
        vertices.push_back({{left.x, left.y}, color, {0, 0}});
        vertices.push_back({{right.x, right.y}, color, {0, 0}});
        if (i == 0) continue;
        int base = static_cast<int>(2 * i);
        indices.insert(indices.end(), {base - 2, base - 1, base, base - 1, base + 1, base});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SceneRenderer::drawInterface(const engine::Scene& scene) {
    PreparedThisFrame prepared;
    for (engine::SceneObject* object : engine::interfaceDrawOrder(scene)) {
        clipTo(engine::clipOf(*object));
        const engine::UiRect& rect = *object->getComponent<engine::UiRect>();
        const engine::UiImage* image = object->getComponent<engine::UiImage>();
        if (image && image->enabled()) drawImage(*image, rect.screenRect());
        const engine::UiText* text = object->getComponent<engine::UiText>();
        if (text && text->enabled()) drawText(*text, rect);
        if (rect.prepareWhileHidden) prepare(*object, prepared);
    }
    clipTo(std::nullopt);
}

// Pictures are rasterised on the sprites' worker thread. Textures and texts are made here, at
// most one of each a frame, since one can take half a millisecond. What is made already is asked
// for every frame, which keeps it from being freed as idle.
void SceneRenderer::prepare(const engine::SceneObject& object, PreparedThisFrame& prepared) {
    if (object.destroyed()) return;
    if (const auto* rect = object.getComponent<engine::UiRect>()) {
        const auto* image = object.getComponent<engine::UiImage>();
        if (image && image->sprite) {
            Placement place = imagePlacement(*image, rect->screenRect());
            Vec2 size{place.target.w, place.target.h};
            // Tiles are made as they come into sight, shown or not.
            Vec2 viewport = engine::Engine::current().viewportSize();
            if (!sprites_.tilingFor(image->sprite, size, viewport).tiled())
                sprites_.prepare(image->sprite, size, prepared.picture);
        }
        const auto* text = object.getComponent<engine::UiText>();
        if (text) {
            TextSize size = textSize(*text, *rect);
            bool made = texts_.has(text->text, size.pixels, size.wrapWidth, text->align);
            if (made || !prepared.text)
                texts_.get(text->text, size.pixels, size.wrapWidth, text->align);
            prepared.text = prepared.text || !made;
        }
    }
    for (const engine::SceneObject* child : object.children()) prepare(*child, prepared);
}

void SceneRenderer::clipTo(const std::optional<engine::UiRect::ScreenRect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL clips to whole pixels; a window with nothing left in it clips everything away.
    int left = static_cast<int>(std::floor(clip->min.x));
    int top = static_cast<int>(std::floor(clip->min.y));
    SDL_Rect box{left, top, std::max(1, static_cast<int>(std::ceil(clip->max.x)) - left),
                 std::max(1, static_cast<int>(std::ceil(clip->max.y)) - top)};
    if (clip->empty()) box = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &box);
}

void SceneRenderer::drawImage(const engine::UiImage& image,
                              const engine::UiRect::ScreenRect& rect) {
    if (!image.sprite) {  // an image without a sprite is a plain coloured panel
        Vec2 size = rect.max - rect.min;
        SDL_FRect target{rect.min.x, rect.min.y, size.x, size.y};
        SDL_Color c = sdlColor(image.color);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &target);
        return;
    }
    drawPicture(image.sprite, image.color, imagePlacement(image, rect));
}

void SceneRenderer::drawText(const engine::UiText& text, const engine::UiRect& rect) {
    engine::UiRect::ScreenRect box = rect.screenRect();
    TextSize size = textSize(text, rect);
    TextTextures::Rendered rendered =
        texts_.get(text.text, size.pixels, size.wrapWidth, text.align);
    if (!rendered.texture) return;
    float width = static_cast<float>(rendered.width);
    float height = static_cast<float>(rendered.height);
    float x = box.min.x;
    if (text.align == engine::UiText::Align::Centre) x = box.centre().x - width / 2;
    if (text.align == engine::UiText::Align::Right) x = box.max.x - width;
    SDL_FRect target{x, box.centre().y - height / 2, width, height};
    tint(rendered.texture, text.color);
    SDL_RenderCopyF(renderer_, rendered.texture, nullptr, &target);
}

void SceneRenderer::drawOverlay(const std::vector<std::string>& lines) {
    Vec2 viewport = engine::Engine::current().viewportSize();
    int pixelSize = std::max(14, static_cast<int>(viewport.y / 45));
    float margin = static_cast<float>(pixelSize) / 2;
    float lineHeight = static_cast<float>(pixelSize) * 1.25f;
    float widest = 0;
    std::vector<TextTextures::Rendered> rendered;
    for (const std::string& line : lines) {
        rendered.push_back(texts_.get(line, pixelSize, 0, engine::UiText::Align::Left));
        widest = std::max(widest, static_cast<float>(rendered.back().width));
    }
    // Bottom centre, clear of the controls in the top corners and of a phone's banner below.
    SDL_FRect panel{0, 0, widest + 2 * margin,
                    lineHeight * static_cast<float>(lines.size()) + 2 * margin};
    panel.x = std::round((viewport.x - panel.w) / 2);
    panel.y = std::round(viewport.y * (1 - kBannerShare) - panel.h);
    SDL_SetRenderDrawColor(renderer_, 0x1B, 0x2A, 0x41, 200);
    SDL_RenderFillRectF(renderer_, &panel);
    float y = panel.y + margin;
    for (const TextTextures::Rendered& line : rendered) {
        if (line.texture) {
            SDL_FRect target{panel.x + margin, y, static_cast<float>(line.width),
                             static_cast<float>(line.height)};
            tint(line.texture, {1, 1, 1, 1});
            SDL_RenderCopyF(renderer_, line.texture, nullptr, &target);
        }
        y += lineHeight;
    }
}

void SceneRenderer::endFrame() {
    sprites_.endFrame();
    texts_.endFrame();
}

}  // namespace platform
