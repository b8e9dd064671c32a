#include "platform/SceneRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/LineStrip.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "platform/SdlLibraries.h"
#include "platform/Video.h"
#include "tests/support/ArtCheck.h"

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
    // The game's own pictures, or a failure: without them drawing shows placeholders.
    static void useTheArt() {
        engine::setAssetRoot(SOURCE_ROOT);
        ASSERT_EQ(game::testing::missingArt(), "");
    }

    engine::SpriteRenderer& sprite(engine::Sprite picture, Vec2 at, Color tint = {1, 1, 1, 1}) {
        engine::SceneObject& o = scene().createObject("Sprite");
        o.setPosition(at);
        auto& drawn = o.addComponent<engine::SpriteRenderer>();
        drawn.sprite = std::move(picture);
        drawn.color = tint;
        return drawn;
    }
    // A wide strip inside a masked window about 37 pixels square at the screen's centre: the
    // strip's image, for the test to colour or give a picture.
    engine::UiImage& maskedStrip() {
        engine::SceneObject& canvas = scene().createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        engine::SceneObject& window = scene().createObject("Window", &canvas);
        window.addComponent<engine::UiRect>().sizeDelta = {400, 400};
        window.addComponent<engine::UiMask>();
        engine::SceneObject& strip = scene().createObject("Strip", &window);
        strip.addComponent<engine::UiRect>().sizeDelta = {1000, 200};
        return strip.addComponent<engine::UiImage>();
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

// An opaque picture is copied without blending; turned, its corners of the square around it
// still show what lies under them.
TEST_F(SceneRendererTest, ATurnedOpaquePictureCoversOnlyItsOwnShape) {
    sprite(halves(kRed, kRed, false), {0, 0}).object().setLocalRotation(45);  // 40 x 40 pixels
    expectColor(pixel(100, 26), kRed);  // the top corner, 28 pixels above the middle
    expectColor(pixel(82, 32), kGrey);  // the square's corner, outside the turned one
    expectColor(pixel(118, 68), kGrey);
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

TEST_F(SceneRendererTest, NegativeScaleMirrorsInterfacePictures) {
    engine::SceneObject& canvas = scene().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::SceneObject& control = scene().createObject("Control", &canvas);
    control.addComponent<engine::UiRect>().sizeDelta = {400, 400};  // 40 x 40 pixels at the centre
    engine::UiImage& image = control.addComponent<engine::UiImage>();
    image.sprite = halves(kRed, kGreen, true);
    expectColor(pixel(90, 50), kRed);
    control.setLocalScale({-1, 1});
    expectColor(pixel(90, 50), kGreen);
    expectColor(pixel(110, 50), kRed);

    image.sprite = halves(kRed, kGreen, false);  // red on top
    control.setLocalScale({1, -1});
    expectColor(pixel(100, 40), kGreen);
    expectColor(pixel(100, 60), kRed);
}

// A sprite crossing the edge of a small view is drawn, where it shows, as it is drawn whole in a
// larger view at the same zoom: clipping it first changes no pixel (within a pixel's rounding).
struct EdgeCase {
    const char* name;
    Vec2 at;
    float rotation;
    Vec2 scale;
    Vec2 pivot{0.5f, 0.5f};
    friend void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }
};

class ClippingTest : public ::testing::TestWithParam<EdgeCase> {
  protected:
    // Blocks of eight colours, so that a shifted or mirrored part shows.
    static engine::Sprite blocks() {
        auto image = std::make_shared<engine::Image>();
        image->width = image->height = 16;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                int block = (x / 4) + 4 * (y / 4);
                uint8_t r = static_cast<uint8_t>(block * 16 + 15);
                uint8_t g = static_cast<uint8_t>(255 - block * 12);
                uint8_t b = static_cast<uint8_t>((block % 3) * 120);
                image->rgba.insert(image->rgba.end(), {r, g, b, 255});
            }
        }
        return engine::spriteFromImage("blocks", image, 4);  // 4 x 4 units
    }
    // Draws the scene into a view `width` x `height` at 20 pixels a unit; its pixels.
    std::vector<Uint32> drawAt(int width, int height, bool sizedCopies = true) {
        engine.setViewportSize({static_cast<float>(width), static_cast<float>(height)});
        camera->setOrthographicSize(static_cast<float>(height) / 40);
        auto video = Video::openOffscreen(width, height);
        SceneRenderer drawing(video->renderer());
        drawing.setSizedCopies(sizedCopies);
        // The second frame draws from the copies the first drew at their sizes.
        drawing.draw(engine.scene());
        drawing.draw(engine.scene());
        std::vector<Uint32> pixels(static_cast<size_t>(width * height));
        SDL_RenderReadPixels(video->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             width * 4);
        return pixels;
    }
    static int difference(Uint32 a, Uint32 b) {
        int most = 0;
        for (int shift : {0, 8, 16})
            most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        return most;
    }
    // The pixels of a `width` x `height` picture that differ from every pixel within one of the
    // same place in `want`, a picture `wantWidth` wide in which the first lies at `offset`.
    static int mismatches(const std::vector<Uint32>& got, int width, int height,
                          const std::vector<Uint32>& want, int wantWidth, Vec2 offset = {0, 0}) {
        int wantHeight = static_cast<int>(want.size()) / wantWidth;
        int count = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int best = 255;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int wx = x + static_cast<int>(offset.x) + dx;
                        int wy = y + static_cast<int>(offset.y) + dy;
                        if (wx < 0 || wy < 0 || wx >= wantWidth || wy >= wantHeight) continue;
                        best = std::min(best,
                                        difference(got[static_cast<size_t>(y * width + x)],
                                                   want[static_cast<size_t>(wy * wantWidth + wx)]));
                    }
                }
                if (best > 6) ++count;
            }
        }
        return count;
    }
    // The pixels that differ from the background (the top left corner).
    static int spritePixels(const std::vector<Uint32>& picture) {
        return static_cast<int>(std::count_if(picture.begin(), picture.end(), [&](Uint32 p) {
            return difference(p, picture[0]) > 6;
        }));
    }
    void placeSprite() {
        engine::SceneObject& cam = engine.scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<engine::Camera>();
        camera->setBackground(kGrey);
        engine::SceneObject& o = engine.scene().createObject("Sprite");
        o.setPosition(GetParam().at);
        o.setRotation(GetParam().rotation);
        o.setLocalScale(GetParam().scale);
        auto turnsAbout = std::make_shared<engine::SpriteAsset>(*blocks());
        turnsAbout->pivot = GetParam().pivot;
        o.addComponent<engine::SpriteRenderer>().sprite = turnsAbout;
    }

    static constexpr int kSmallW = 200, kSmallH = 100, kLargeW = 600, kLargeH = 300;
    SdlLibraries sdl;
    engine::Engine engine;
    engine::Camera* camera = nullptr;
};

TEST_P(ClippingTest, ASpriteCrossingTheEdgeDrawsTheSamePixelsAsWhenWhole) {
    placeSprite();
    std::vector<Uint32> large = drawAt(kLargeW, kLargeH);
    std::vector<Uint32> small = drawAt(kSmallW, kSmallH);
    // The small view is the middle of the large one.
    Vec2 offset{(kLargeW - kSmallW) / 2, (kLargeH - kSmallH) / 2};
    EXPECT_LE(mismatches(small, kSmallW, kSmallH, large, kLargeW, offset), kSmallW * kSmallH / 500)
        << GetParam().name;
    EXPECT_GT(spritePixels(small), kSmallW * kSmallH / 20)
        << GetParam().name << ": the sprite shows";
}

// Drawing from a copy scaled once to the drawn size shows what scaling every frame showed.
TEST_P(ClippingTest, ACopyAtTheDrawnSizeDrawsTheSamePixelsAsScalingEachFrame) {
    placeSprite();
    std::vector<Uint32> scaled = drawAt(kSmallW, kSmallH, false);
    std::vector<Uint32> copied = drawAt(kSmallW, kSmallH, true);
    EXPECT_LE(mismatches(copied, kSmallW, kSmallH, scaled, kSmallW), kSmallW * kSmallH / 500)
        << GetParam().name;
    EXPECT_GT(spritePixels(copied), kSmallW * kSmallH / 20) << GetParam().name;
}

// The view spans x -5 to 5 and y -2.5 to 2.5; the sprite is 4 units across at scale 1.
INSTANTIATE_TEST_SUITE_P(
    EachEdge, ClippingTest,
    ::testing::Values(
        EdgeCase{"left", {-5, 0}, 0, {1, 1}}, EdgeCase{"right", {5.3f, 0.4f}, 0, {1, 1}},
        EdgeCase{"top", {1, 2.6f}, 0, {1.5f, 1.5f}}, EdgeCase{"bottom", {-1, -2.2f}, 0, {1, 1}},
        EdgeCase{"all four", {0.2f, 0.1f}, 0, {3.3f, 3.3f}},
        EdgeCase{"mirrored", {4.6f, -1.9f}, 0, {-1.2f, 1.2f}},
        EdgeCase{"upside down", {-4.4f, 2.1f}, 0, {1, -1}},
        EdgeCase{"turned", {-4.8f, 0.5f}, 30, {1, 1}},
        EdgeCase{"turned and mirrored", {4.5f, -2}, -65, {-1.3f, 1.3f}},
        EdgeCase{"turned and large", {0, 0}, 15, {4, 4}},
        EdgeCase{"turned about a corner", {-1, -1}, 50, {1, 1}, {0, 0}},
        EdgeCase{"turned and mirrored about a side", {2, 0}, 100, {-1, 1}, {1, 0.5f}}),
    [](const ::testing::TestParamInfo<EdgeCase>& param) {
        std::string name = param.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(SceneRendererTest, ASpriteOutOfSightIsNeverRasterisedNorDrawn) {
    engine::SpriteRenderer& far = sprite(halves(kRed, kRed, false), {50, 0});
    useTheArt();
    far.sprite = engine::loadSprite("room/bg1");
    expectColor(pixel(100, 50), kGrey);
    EXPECT_EQ(drawing.textureCount(), 0u);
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
    maskedStrip().color = kGreen;
    expectColor(pixel(100, 50), kGreen);
    expectColor(pixel(88, 50), kGreen);
    expectColor(pixel(70, 50), kGrey);  // the strip goes on, but outside the window
    expectColor(pixel(130, 50), kGrey);
}

// The picture's copy at its drawn size is made in the middle of the masked drawing.
TEST_F(SceneRendererTest, AMaskCutsAPictureDrawnThroughItsCopy) {
    maskedStrip().sprite = halves(kGreen, kGreen, false);
    for (int frame = 0; frame < 2; ++frame) {
        expectColor(pixel(100, 50), kGreen);
        expectColor(pixel(70, 50), kGrey);
        expectColor(pixel(130, 50), kGrey);
    }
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

// A panel about to appear: its picture, its frame (an inactive child) and its captions
// (disabled texts) are made while hidden, the pictures on the worker thread and the texts one a
// frame, and nothing is drawn until it shows.
TEST_F(SceneRendererTest, AHiddenPanelIsPreparedAheadAndShowsNothing) {
    useTheArt();
    engine::SceneObject& canvas = scene().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::SceneObject& panel = scene().createObject("Panel", &canvas);
    auto& panelRect = panel.addComponent<engine::UiRect>();
    panelRect.sizeDelta = {1800, 1000};
    auto& panelImage = panel.addComponent<engine::UiImage>();
    panelImage.sprite = engine::loadSprite("ui/promo_panel");
    panelImage.setEnabled(false);
    engine::SceneObject& frame = scene().createObject("Frame", &panel);
    frame.addComponent<engine::UiRect>().sizeDelta = {1200, 700};
    frame.addComponent<engine::UiImage>().sprite = engine::loadSprite("ui/promo_frame");
    frame.setActive(false);
    std::vector<engine::UiText*> captions;
    for (const char* words : {"Snow", "Ice"}) {
        engine::SceneObject& caption = scene().createObject(words, &panel);
        caption.addComponent<engine::UiRect>().sizeDelta = {1800, 200};
        auto& text = caption.addComponent<engine::UiText>();
        text.text = words;
        text.fontSize = 150;
        text.setEnabled(false);
        captions.push_back(&text);
    }

    expectColor(pixel(100, 50), kGrey);
    EXPECT_EQ(drawing.textureCount(), 0u) << "made before anyone asked";
    panelRect.prepareWhileHidden = true;
    expectColor(pixel(100, 50), kGrey);  // one frame drawn
    EXPECT_EQ(drawing.textureCount(), 1u) << "the first caption; the pictures are on their way";
    drawing.waitForPrepared();
    expectColor(pixel(100, 90), kGrey);
    EXPECT_EQ(drawing.textureCount(), 3u) << "one picture and the second caption a frame";
    expectColor(pixel(100, 90), kGrey);
    EXPECT_EQ(drawing.textureCount(), 4u);
    // Showing it all draws it without making anything new.
    panelImage.setEnabled(true);
    frame.setActive(true);
    for (engine::UiText* text : captions) text->setEnabled(true);
    EXPECT_GT(std::abs(pixel(100, 50).g - kGrey.g), 0.1f);
    EXPECT_EQ(drawing.textureCount(), 4u);
}

}  // namespace
}  // namespace platform
