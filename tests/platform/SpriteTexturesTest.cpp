#include "platform/SpriteTextures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/SdlLibraries.h"
#include "platform/Video.h"

namespace platform {
namespace {

class SpriteTexturesTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::setAssetRoot(SOURCE_ROOT); }

    engine::Vec2 textureSize(const engine::Sprite& sprite, engine::Vec2 onScreen) {
        SDL_Texture* texture = textures.get(sprite, onScreen);
        int w = 0;
        int h = 0;
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    SdlLibraries sdl;
    std::unique_ptr<Video> video = Video::openOffscreen(64, 64);
    SpriteTextures textures{video->renderer()};
};

TEST_F(SpriteTexturesTest, SvgsRasteriseAtTheQuarterOctaveThatCoversTheScreenSize) {
    engine::Sprite bin = engine::loadSprite("ui/bin");        // 128 x 128
    engine::Sprite floor = engine::loadSprite("room/floor");  // 512 x 64
    engine::Sprite sky = engine::loadSprite("room/bg1");      // 4096 x 1792
    struct Case {
        engine::Sprite sprite;
        engine::Vec2 onScreen;
        engine::Vec2 texture;
    };
    const Case cases[] = {
        {bin, {128, 128}, {128, 128}},
        {bin, {129, 100}, {152, 152}},  // 2^(1/4) up
        {bin, {60, 60}, {64, 64}},
        {bin, {10, 10}, {11, 11}},
        {floor, {1000, 10}, {1024, 128}},   // the larger need decides
        {sky, {9000, 4000}, {4096, 1792}},  // capped
        {bin, {0, 0}, {2, 2}},              // the smallest bucket
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sprite->name << " at " << c.onScreen.x);
        EXPECT_EQ(textureSize(c.sprite, c.onScreen), c.texture);
    }
    EXPECT_EQ(textures.get(bin, {60, 60}), textures.get(bin, {62, 62})) << "one texture a bucket";
}

// Prepared pixels come from the worker and make the same texture that get() would make; a
// sprite wanted before they are there is made at once all the same.
TEST_F(SpriteTexturesTest, APreparedSvgIsRasterisedAheadAndGetNeverWaitsForIt) {
    engine::Sprite bin = engine::loadSprite("ui/bin");
    EXPECT_FALSE(textures.prepare(bin, {60, 60}));
    EXPECT_EQ(textures.size(), 0u);
    textures.waitForPrepared();
    EXPECT_TRUE(textures.prepare(bin, {60, 60}));
    EXPECT_EQ(textures.size(), 1u);
    EXPECT_EQ(textureSize(bin, {62, 62}), (engine::Vec2{64, 64}));
    EXPECT_EQ(textures.size(), 1u);

    engine::Sprite floor = engine::loadSprite("room/floor");
    textures.prepare(floor, {512, 64});
    EXPECT_EQ(textureSize(floor, {512, 64}), (engine::Vec2{512, 64}));
    textures.waitForPrepared();
    EXPECT_TRUE(textures.prepare(floor, {512, 64}));
    EXPECT_EQ(textures.size(), 2u);
}

TEST_F(SpriteTexturesTest, PicturesLargerThanTheScreenAreCutIntoTiles) {
    engine::Sprite sky = engine::loadSprite("room/bg1");  // 4096 x 1792
    engine::Vec2 screen{1280, 720};
    EXPECT_FALSE(textures.tilingFor(sky, {1000, 437}, screen).tiled());
    EXPECT_FALSE(textures.tilingFor(engine::loadSprite("ui/bin"), {64, 64}, screen).tiled());
    // The room's background at the start zoom: 6682 pixels wide, rasterised at 2^(3/4).
    SpriteTextures::Tiling tiling = textures.tilingFor(sky, {6682, 2923}, screen);
    ASSERT_TRUE(tiling.tiled());
    EXPECT_EQ(tiling.width, 6889);
    EXPECT_EQ(tiling.columns, 14);
    EXPECT_EQ(tiling.rows, 6);
    auto sizeOf = [](SDL_Texture* texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        return std::pair{w, h};
    };
    EXPECT_EQ(sizeOf(textures.tile(sky, tiling, 0, 0)), std::pair(512, 512));
    EXPECT_EQ(sizeOf(textures.tile(sky, tiling, 13, 5)),
              std::pair(6889 - 13 * 512, 3014 - 5 * 512));
    EXPECT_EQ(textures.size(), 2u) << "only the tiles asked for are made";
}

// A tile shows exactly the part of the whole raster that it stands for.
TEST_F(SpriteTexturesTest, ATileMatchesItsPartOfTheWholePicture) {
    engine::Sprite sky = engine::loadSprite("room/bg1");
    engine::Vec2 quarter{1024, 448};
    SpriteTextures::Tiling tiling = textures.tilingFor(sky, quarter, {500, 500});
    ASSERT_EQ(tiling.columns, 2);
    ASSERT_EQ(tiling.rows, 1);
    auto screen = Video::openOffscreen(512, 448);
    SpriteTextures drawn(screen->renderer());
    auto pixelsOf = [&](SDL_Texture* texture, const SDL_Rect* part) {
        SDL_Rect whole{0, 0, 512, 448};
        SDL_RenderCopy(screen->renderer(), texture, part, &whole);
        std::vector<Uint32> pixels(512 * 448);
        SDL_RenderReadPixels(screen->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             512 * 4);
        return pixels;
    };
    SDL_Rect rightHalf{512, 0, 512, 448};
    std::vector<Uint32> fromWhole = pixelsOf(drawn.get(sky, quarter), &rightHalf);
    std::vector<Uint32> fromTile = pixelsOf(drawn.tile(sky, tiling, 1, 0), nullptr);
    int different = 0;
    for (size_t i = 0; i < fromWhole.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            int a = static_cast<int>((fromWhole[i] >> shift) & 0xFF);
            int b = static_cast<int>((fromTile[i] >> shift) & 0xFF);
            if (std::abs(a - b) > 8) {
                ++different;
                break;
            }
        }
    }
    EXPECT_LT(different, 512 * 448 / 1000);
}

TEST_F(SpriteTexturesTest, OverTheBudgetTheLeastRecentlyDrawnGoFirst) {
    engine::Sprite sky = engine::loadSprite("room/bg1");
    const size_t tileBytes = 512 * 512 * 4;
    SpriteTextures budgeted(video->renderer(), 2 * tileBytes);
    SpriteTextures::Tiling tiling = budgeted.tilingFor(sky, {6682, 2923}, {1280, 720});
    for (int column = 0; column < 3; ++column) {  // a frame each, oldest first
        budgeted.tile(sky, tiling, column, 0);
        budgeted.endFrame();
    }
    EXPECT_EQ(budgeted.size(), 2u);
    EXPECT_EQ(budgeted.bytes(), 2 * tileBytes);
    // The newest two stay: asking for them again makes nothing new.
    budgeted.tile(sky, tiling, 1, 0);
    budgeted.tile(sky, tiling, 2, 0);
    EXPECT_EQ(budgeted.size(), 2u);
    budgeted.endFrame();
    // What one frame draws stays, even over the budget.
    for (int column = 0; column < 4; ++column) budgeted.tile(sky, tiling, column, 1);
    budgeted.endFrame();
    EXPECT_EQ(budgeted.size(), 4u);
    EXPECT_EQ(budgeted.bytes(), 4 * tileBytes);
}

TEST_F(SpriteTexturesTest, UnusedTexturesAreFreedAndPlaceholdersHaveNone) {
    EXPECT_EQ(textures.get(engine::loadSprite("no/such/file"), {64, 64}), nullptr);
    EXPECT_NE(textures.placeholder(), nullptr);
    textures.get(engine::loadSprite("ui/bin"), {64, 64});
    EXPECT_EQ(textures.size(), 1u);
    for (int frame = 0; frame < 1000; ++frame) textures.endFrame();
    EXPECT_EQ(textures.size(), 0u);
}

}  // namespace
}  // namespace platform
