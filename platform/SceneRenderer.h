#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "platform/SizedCopies.h"
#include "platform/SpriteTextures.h"
#include "platform/TextTextures.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;

namespace engine {
class Scene;
class SceneObject;
class Camera;
class SpriteRenderer;
class LineStrip;
}  // namespace engine

namespace platform {

struct Placement;
struct TilePlace;

// Draws a scene the way its main camera sees it: the camera's background, then sprites and line
// strips by sorting layer, order and depth, then the interface canvases on top.
class SceneRenderer {
  public:
    explicit SceneRenderer(SDL_Renderer* renderer);

    void draw(const engine::Scene& scene);
    // Lines of text in a dark box at the bottom centre, over everything (the performance
    // overlay).
    void drawOverlay(const std::vector<std::string>& lines);
    // Call once a frame after drawing: textures that went unused for a while are freed.
    void endFrame();
    // Bodies are drawn between their last two physics states unless this is off (benchmarks
    // compare the two).
    void setInterpolation(bool on) { interpolate_ = on; }
    // The software renderer draws each picture from a copy at its drawn size unless this is off
    // (tests compare the two).
    void setSizedCopies(bool on);
    // Sprite and text textures held.
    // Blocks until the pictures being prepared on the worker thread are rasterised: for tests.
    void waitForPrepared() { sprites_.waitForPrepared(); }
    // SVG rasterisations done on the game's thread so far: for tests.
    int rasterisedHere() const { return sprites_.rasterisedHere(); }
    size_t textureCount() const { return sprites_.size() + texts_.size(); }

  private:
    struct WorldItem {
        int layer = 0;
        int order = 0;
        float depth = 0;
        const engine::SpriteRenderer* sprite = nullptr;
        const engine::LineStrip* line = nullptr;
    };

    void collectWorld(const engine::Scene& scene);
    void drawSprite(const engine::SpriteRenderer& sprite, const engine::Camera& camera);
    void drawPicture(const engine::Sprite& sprite, const engine::Color& color,
                     const Placement& place);
    void drawTiles(const engine::Sprite& sprite, const engine::Color& color, const Placement& place,
                   const SpriteTextures::Tiling& tiling);
    void drawTile(SpriteTextures::Picture picture, const engine::Color& color,
                  const TilePlace& tile);
    void copy(SpriteTextures::Picture picture, Placement place, SDL_FRect visible);
    void copyTurned(const SizedCopies::Drawn& turned, const Placement& place);
    void drawLine(const engine::LineStrip& line, const engine::Camera& camera);
    void drawInterface(const engine::Scene& scene);
    void clipTo(const std::optional<engine::UiRect::ScreenRect>& clip);
    void drawImage(const engine::UiImage& image, const engine::UiRect::ScreenRect& rect);
    void drawText(const engine::UiText& text, const engine::UiRect& rect);
    // What a frame has made ahead already: it makes at most one texture and one text.
    struct PreparedThisFrame {
        bool picture = false;
        bool text = false;
    };
    // Makes the textures that `object` and everything under it will need when they show.
    void prepare(const engine::SceneObject& object, PreparedThisFrame& prepared);

    SDL_Renderer* renderer_;
    SpriteTextures sprites_;
    TextTextures texts_;
    std::optional<SizedCopies> sizedCopies_;  // on the software renderer only
    std::vector<WorldItem> items_;            // kept between frames to spare the allocations
    bool interpolate_ = true;
    float fraction_ = 1;  // of the way from the last physics state but one to the last
};

}  // namespace platform
