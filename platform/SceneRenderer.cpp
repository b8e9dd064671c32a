#include "platform/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LineStrip.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

namespace platform {
namespace {

using engine::Color;
using engine::Vec2;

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

bool offScreen(Vec2 centre, float reach, Vec2 viewport) {
    return centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > viewport.x ||
           centre.y - reach > viewport.y;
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
}

void SceneRenderer::draw(const engine::Scene& scene) {
    const engine::Camera* camera = scene.mainCamera();
    SDL_Color background = camera ? sdlColor(camera->background()) : SDL_Color{0, 0, 0, 255};
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer_);
    if (camera) {
        collectWorld(scene);
        for (const WorldItem& item : items_) {
            if (item.sprite) drawSprite(*item.sprite, *camera);
            if (item.line) drawLine(*item.line, *camera);
        }
    }
    drawInterface(scene);
}

void SceneRenderer::collectWorld(const engine::Scene& scene) {
    items_.clear();
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->destroyed()) continue;
        for (const auto& component : object->components()) {
            if (!component->enabled() || component->destroyed()) continue;
            WorldItem item;
            if (auto* s = dynamic_cast<const engine::SpriteRenderer*>(component.get())) {
                if (!s->sprite) continue;
                item = {engine::sortingLayerRank(s->sortingLayer), s->sortingOrder, object->depth(),
                        s, nullptr};
            } else if (auto* l = dynamic_cast<const engine::LineStrip*>(component.get())) {
                if (l->points.size() < 2) continue;
                item = {engine::sortingLayerRank(l->sortingLayer), l->sortingOrder, object->depth(),
                        nullptr, l};
            } else {
                continue;
            }
            items_.push_back(item);
        }
    }
    // Stable, so that equal keys keep the scene's order and every run draws the same.
    std::stable_sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;  // further away first
    });
}

void SceneRenderer::drawSprite(const engine::SpriteRenderer& renderer,
                               const engine::Camera& camera) {
    const engine::SpriteAsset& sprite = *renderer.sprite;
    const engine::SceneObject& object = renderer.object();
    Vec2 scale = object.lossyScale();
    float ppu = camera.pixelsPerUnit();
    Vec2 size{sprite.worldSize().x * std::fabs(scale.x) * ppu,
              sprite.worldSize().y * std::fabs(scale.y) * ppu};
    Vec2 anchor = camera.worldToScreen(object.position());
    if (offScreen(anchor, size.x + size.y, engine::Engine::current().viewportSize())) return;

    // A negative scale mirrors the picture, and with it the pivot, before it turns.
    bool flipX = scale.x < 0;
    bool flipY = scale.y < 0;
    float pivotX = flipX ? 1 - sprite.pivot.x : sprite.pivot.x;
    float pivotY = flipY ? 1 - sprite.pivot.y : sprite.pivot.y;
    SDL_FPoint centre{pivotX * size.x, (1 - pivotY) * size.y};
    SDL_FRect target{anchor.x - centre.x, anchor.y - centre.y, size.x, size.y};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);

    SDL_Texture* texture = sprites_.get(renderer.sprite, size);
    if (texture)
        tint(texture, renderer.color);
    else
        texture = sprites_.placeholder();
    // The world turns counter-clockwise with y up; SDL turns clockwise with y down. Software
    // drawing turns through a scratch picture, so the plain copy is worth its branch.
    double angle = -object.rotation();
    if (angle == 0 && flip == 0)
        SDL_RenderCopyF(renderer_, texture, nullptr, &target);
    else
        SDL_RenderCopyExF(renderer_, texture, nullptr, &target, angle, &centre,
                          static_cast<SDL_RendererFlip>(flip));
}

void SceneRenderer::drawLine(const engine::LineStrip& line, const engine::Camera& camera) {
    std::vector<Vec2> screen;
    screen.reserve(line.points.size());
    for (Vec2 p : line.points) screen.push_back(camera.worldToScreen(p));
    std::vector<float> along = lengthFractions(screen);
    std::vector<Vec2> sides = sideDirections(screen);

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    float ppu = camera.pixelsPerUnit();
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
    for (engine::SceneObject* object : engine::interfaceDrawOrder(scene)) {
        clipTo(engine::clipOf(*object));
        const engine::UiRect& rect = *object->getComponent<engine::UiRect>();
        const engine::UiImage* image = object->getComponent<engine::UiImage>();
        if (image && image->enabled()) drawImage(*image, rect.screenRect());
        const engine::UiText* text = object->getComponent<engine::UiText>();
        if (text && text->enabled()) drawText(*text, rect);
    }
    clipTo(std::nullopt);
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
    Vec2 size = rect.max - rect.min;
    SDL_FRect target{rect.min.x, rect.min.y, size.x, size.y};
    if (!image.sprite) {  // an image without a sprite is a plain coloured panel
        SDL_Color c = sdlColor(image.color);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &target);
        return;
    }
    SDL_Texture* texture = sprites_.get(image.sprite, size);
    if (texture)
        tint(texture, image.color);
    else
        texture = sprites_.placeholder();
    // A positive rotation turns counter-clockwise on screen, as in the world; SDL turns clockwise.
    double angle = -image.object().rotation();
    if (angle == 0)
        SDL_RenderCopyF(renderer_, texture, nullptr, &target);
    else
        SDL_RenderCopyExF(renderer_, texture, nullptr, &target, angle, nullptr, SDL_FLIP_NONE);
}

void SceneRenderer::drawText(const engine::UiText& text, const engine::UiRect& rect) {
    engine::UiRect::ScreenRect box = rect.screenRect();
    int pixelSize = static_cast<int>(std::lround(text.fontSize * rect.pixelScale()));
    int wrapWidth = static_cast<int>(box.max.x - box.min.x);
    TextTextures::Rendered rendered = texts_.get(text.text, pixelSize, wrapWidth, text.align);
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
    float y = margin;
    float widest = 0;
    std::vector<TextTextures::Rendered> rendered;
    for (const std::string& line : lines) {
        rendered.push_back(texts_.get(line, pixelSize, 0, engine::UiText::Align::Left));
        widest = std::max(widest, static_cast<float>(rendered.back().width));
    }
    float height = static_cast<float>(pixelSize) * 1.25f * static_cast<float>(lines.size());
    SDL_FRect panel{0, 0, widest + 2 * margin, height + 2 * margin};
    SDL_SetRenderDrawColor(renderer_, 0x1B, 0x2A, 0x41, 200);
    SDL_RenderFillRectF(renderer_, &panel);
    for (const TextTextures::Rendered& line : rendered) {
        if (line.texture) {
            SDL_FRect target{margin, y, static_cast<float>(line.width),
                             static_cast<float>(line.height)};
            tint(line.texture, {1, 1, 1, 1});
            SDL_RenderCopyF(renderer_, line.texture, nullptr, &target);
        }
        y += static_cast<float>(pixelSize) * 1.25f;
    }
}

void SceneRenderer::endFrame() {
    sprites_.endFrame();
    texts_.endFrame();
}

}  // namespace platform
