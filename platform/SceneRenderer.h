#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/DrawnFrame.h"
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
}  // namespace engine

namespace platform {

struct Placement;
struct TilePlace;

// Draws a scene the way its main camera sees it: the camera's background, then sprites and line
// strips by sorting layer, order and depth, then the interface canvases on top. While an instant
// replay plays, the world is the replay's frame, drawn the same way.
class SceneRenderer {
  public:
    explicit SceneRenderer(SDL_Renderer* renderer);

    // `collected`, when given, is the scene's world as collected since its last change (the
    // frame's own, which the instant replay keeps), drawn instead of collecting it again.
    void draw(const engine::Scene& scene, const engine::DrawnFrame* collected = nullptr);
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
    void drawWorld(const engine::DrawnFrame& frame);
    void drawSprite(const engine::DrawnFrame::Picture& picture, const engine::CameraView& view);
    void drawPicture(const engine::Sprite& sprite, const engine::Color& color,
                     const Placement& place);
    void drawTiles(const engine::Sprite& sprite, const engine::Color& color, const Placement& place,
                   const SpriteTextures::Tiling& tiling);
    void drawTile(SpriteTextures::Picture picture, const engine::Color& color,
                  const TilePlace& tile);
    void copy(SpriteTextures::Picture picture, Placement place, SDL_FRect visible);
    void copyTurned(const SizedCopies::Drawn& turned, const Placement& place);
    void drawLine(const engine::DrawnFrame& frame, const engine::DrawnFrame::Line& line);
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
    engine::DrawnFrame live_;                 // kept between frames to spare the allocations
    bool interpolate_ = true;
};

}  // namespace platform
