#include "platform/SceneRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Interface.h"
#include "engine/LineStrip.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "platform/SdlLibraries.h"
#include "platform/Video.h"

namespace platform {
namespace {

using engine::Color;
using engine::Vec2;

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

// A picture whose top and bottom halves (or left and right) have their own colours.
engine::Sprite halves(Color first, Color second, bool sideBySide) {
    auto image = std::make_shared<engine::Image>();
    image->width = image->height = 8;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            Color c = (sideBySide ? x : y) < 4 ? first : second;
            for (float v : {c.r, c.g, c.b, c.a})
                image->rgba.push_back(static_cast<uint8_t>(v * 255));
        }
    }
    // 8 pixels at 4 per unit: two world units, 40 pixels on the 200 x 100 test screen.
    return engine::spriteFromImage("halves", image, 4);
}

class SceneRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.setViewportSize({200, 100});
        engine::SceneObject& cam = scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        engine::Camera& camera = cam.addComponent<engine::Camera>();
        camera.setOrthographicSize(2.5f);  // 20 pixels a unit
        camera.setBackground(kGrey);
    }
    engine::Scene& scene() { return engine.scene(); }

    engine::SpriteRenderer& sprite(engine::Sprite picture, Vec2 at, Color tint = {1, 1, 1, 1}) {
        engine::SceneObject& o = scene().createObject("Sprite");
        o.setPosition(at);
        auto& drawn = o.addComponent<engine::SpriteRenderer>();
        drawn.sprite = std::move(picture);
        drawn.color = tint;
        return drawn;
    }
    // The colour at a screen pixel after drawing the scene.
    Color pixel(int x, int y) {
        drawing.draw(scene());
        Uint32 argb = 0;
        SDL_Rect at{x, y, 1, 1};
        SDL_RenderReadPixels(video->renderer(), &at, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
        auto channel = [argb](int shift) {
            return static_cast<float>((argb >> shift) & 0xFF) / 255;
        };
        return {channel(16), channel(8), channel(0), channel(24)};
    }
    static void expectColor(Color got, Color want) {
        EXPECT_NEAR(got.r, want.r, 0.02f);
        EXPECT_NEAR(got.g, want.g, 0.02f);
        EXPECT_NEAR(got.b, want.b, 0.02f);
    }

    SdlLibraries sdl;
    engine::Engine engine;
    std::unique_ptr<Video> video = Video::openOffscreen(200, 100);
    SceneRenderer drawing{video->renderer()};
};

TEST_F(SceneRendererTest, SpritesSortByLayerThenOrderThenDepth) {
    auto red = halves(kRed, kRed, false);
    auto blue = halves(kBlue, kBlue, false);
    engine::SpriteRenderer& under = sprite(red, {0, 0});
    engine::SpriteRenderer& over = sprite(blue, {0, 0});
    expectColor(pixel(100, 50), kBlue);  // equal keys: scene order

    under.sortingOrder = 1;
    expectColor(pixel(100, 50), kRed);
    over.sortingLayer = "ui";
    expectColor(pixel(100, 50), kBlue);
    over.sortingLayer = "Default";
    under.sortingOrder = 0;
    over.object().setLocalDepth(5);  // further away draws first
    expectColor(pixel(100, 50), kRed);
    expectColor(pixel(5, 5), kGrey);  // the camera's background
}

TEST_F(SceneRendererTest, NegativeScaleMirrorsAndRotationTurnsCounterClockwise) {
    engine::SpriteRenderer& s = sprite(halves(kRed, kGreen, true), {0, 0});
    expectColor(pixel(90, 50), kRed);
    s.object().setLocalScale({-1, 1});
    expectColor(pixel(90, 50), kGreen);

    s.object().setLocalScale({1, 1});
    s.object().setLocalRotation(90);  // the left (red) half turns to the bottom
    expectColor(pixel(100, 60), kRed);
    expectColor(pixel(100, 40), kGreen);
}

TEST_F(SceneRendererTest, TintAndPlaceholder) {
    sprite(halves({1, 1, 1, 1}, {1, 1, 1, 1}, false), {-2, 0}, kBlue);
    sprite(engine::loadSprite("no/such/sprite"), {2, 0}, kBlue);
    expectColor(pixel(60, 50), kBlue);
    // The checker board is magenta or black wherever one looks, never the tint.
    for (Vec2 p : {Vec2{133, 43}, Vec2{147, 57}, Vec2{133, 57}}) {
        Color c = pixel(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_TRUE((c.r > 0.9f && c.b > 0.9f && c.g < 0.1f) || (c.r + c.g + c.b < 0.1f));
    }
}

TEST_F(SceneRendererTest, LineStripsBlendWidthAndColourAlongTheirLength) {
    auto& line = scene().createObject("Line").addComponent<engine::LineStrip>();
    line.points = {{-5, 0}, {0, 0}, {5, 0}};
    line.startWidth = 0.1f;  // 2 pixels
    line.endWidth = 1.0f;    // 20 pixels
    line.startColor = kRed;
    line.endColor = kBlue;
    expectColor(pixel(2, 50), kRed);
    expectColor(pixel(197, 50), kBlue);
    expectColor(pixel(2, 45), kGrey);    // too far from the thin end
    expectColor(pixel(197, 45), kBlue);  // inside the thick end
}

TEST_F(SceneRendererTest, TheInterfaceDrawsOverTheWorld) {
    sprite(halves(kRed, kRed, false), {0, 0}).sortingLayer = "ui";
    engine::SceneObject& canvas = scene().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::SceneObject& panel = scene().createObject("Panel", &canvas);
    panel.addComponent<engine::UiRect>().sizeDelta = {200, 200};  // 20 x 20 pixels at the centre
    panel.addComponent<engine::UiImage>().color = kGreen;
    expectColor(pixel(100, 50), kGreen);
    expectColor(pixel(85, 50), kRed);
}

TEST_F(SceneRendererTest, AMaskCutsItsChildrenAtItsEdges) {
    engine::SceneObject& canvas = scene().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::SceneObject& window = scene().createObject("Window", &canvas);
    window.addComponent<engine::UiRect>().sizeDelta = {400, 400};  // about 37 pixels square
    window.addComponent<engine::UiMask>();
    engine::SceneObject& strip = scene().createObject("Strip", &window);
    strip.addComponent<engine::UiRect>().sizeDelta = {1000, 200};
    strip.addComponent<engine::UiImage>().color = kGreen;
    expectColor(pixel(100, 50), kGreen);
    expectColor(pixel(88, 50), kGreen);
    expectColor(pixel(70, 50), kGrey);  // the strip goes on, but outside the window
    expectColor(pixel(130, 50), kGrey);
}

TEST_F(SceneRendererTest, AnInterfaceImageTurnsWithItsObject) {
    engine::SceneObject& canvas = scene().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::SceneObject& picture = scene().createObject("Picture", &canvas);
    picture.addComponent<engine::UiRect>().sizeDelta = {600, 600};  // about 55 pixels square
    picture.addComponent<engine::UiImage>().sprite = halves(kRed, kBlue, true);
    expectColor(pixel(85, 50), kRed);
    expectColor(pixel(115, 50), kBlue);
    picture.setLocalRotation(90);  // a quarter turn counter-clockwise: left goes down
    expectColor(pixel(100, 65), kRed);
    expectColor(pixel(100, 35), kBlue);
}

}  // namespace
}  // namespace platform
