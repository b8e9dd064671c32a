#include "platform/SpriteTextures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/SdlLibraries.h"
#include "platform/Video.h"
#include "tests/support/ArtCheck.h"

namespace platform {
namespace {

class SpriteTexturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setAssetRoot(SOURCE_ROOT);
        ASSERT_EQ(game::testing::missingArt(), "");  // else every picture is a placeholder
    }

    engine::Vec2 textureSize(const engine::Sprite& sprite, engine::Vec2 onScreen) {
        SDL_Rect source = textures.get(sprite, onScreen).source;
        return {static_cast<float>(source.w), static_cast<float>(source.h)};
    }

    SdlLibraries sdl;
    std::unique_ptr<Video> video = Video::openOffscreen(64, 64);
    SpriteTextures textures{video->renderer()};
    // Sheets as on an accelerated renderer.
    SpriteTextures sheeted{video->renderer(), SpriteTextures::kDefaultBudgetBytes,
                           SpriteTextures::Sheets::always};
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
    SpriteTextures::Picture first = textures.get(bin, {60, 60});
    SpriteTextures::Picture again = textures.get(bin, {62, 62});
    EXPECT_EQ(first.texture, again.texture) << "one picture a bucket";
    EXPECT_TRUE(SDL_RectEquals(&first.source, &again.source));
}

// Prepared pixels come from the worker and make the same texture that get() would make; a
// sprite wanted before they are there is made at once all the same.
TEST_F(SpriteTexturesTest, APreparedSvgIsRasterisedAheadAndGetNeverWaitsForIt) {
    engine::Sprite bin = engine::loadSprite("ui/bin");
    bool madeOne = false;
    EXPECT_FALSE(textures.prepare(bin, {60, 60}, madeOne));
    EXPECT_EQ(textures.size(), 0u);
    textures.waitForPrepared();
    EXPECT_TRUE(textures.prepare(bin, {60, 60}, madeOne));
    EXPECT_EQ(textures.size(), 1u);
    EXPECT_EQ(textureSize(bin, {62, 62}), (engine::Vec2{64, 64}));
    EXPECT_EQ(textures.size(), 1u);

    engine::Sprite floor = engine::loadSprite("room/floor");
    madeOne = false;
    textures.prepare(floor, {512, 64}, madeOne);
    EXPECT_EQ(textureSize(floor, {512, 64}), (engine::Vec2{512, 64}));
    textures.waitForPrepared();
    EXPECT_TRUE(textures.prepare(floor, {512, 64}, madeOne));
    EXPECT_EQ(textures.size(), 2u);
}

// Pictures prepared in one frame make one texture between them; the next waits for the next
// frame, so that no frame pays for several.
TEST_F(SpriteTexturesTest, PreparingMakesOneTextureAFrame) {
    engine::Sprite bin = engine::loadSprite("ui/bin");
    engine::Sprite floor = engine::loadSprite("room/floor");
    bool madeOne = false;
    textures.prepare(bin, {60, 60}, madeOne);
    textures.prepare(floor, {512, 64}, madeOne);
    textures.waitForPrepared();
    EXPECT_FALSE(madeOne) << "nothing was ready to be made";

    EXPECT_TRUE(textures.prepare(bin, {60, 60}, madeOne));
    EXPECT_FALSE(textures.prepare(floor, {512, 64}, madeOne));
    EXPECT_EQ(textures.size(), 1u);

    madeOne = false;  // the next frame
    EXPECT_TRUE(textures.prepare(bin, {60, 60}, madeOne)) << "made already: no texture spent";
    EXPECT_FALSE(madeOne);
    EXPECT_TRUE(textures.prepare(floor, {512, 64}, madeOne));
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
    auto sizeOf = [](const SpriteTextures::Picture& picture) {
        return std::pair{picture.source.w, picture.source.h};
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
    auto pixelsOf = [&](const SpriteTextures::Picture& picture, const SDL_Rect* part) {
        SDL_Rect whole{0, 0, 512, 448};
        SDL_RenderCopy(screen->renderer(), picture.texture, part, &whole);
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
    EXPECT_FALSE(textures.get(engine::loadSprite("no/such/file"), {64, 64}));
    EXPECT_TRUE(textures.placeholder());
    textures.get(engine::loadSprite("ui/bin"), {64, 64});
    EXPECT_EQ(textures.size(), 1u);
    for (long long frame = 0; frame < SpriteTextures::kIdleFrames; ++frame) textures.endFrame();
    EXPECT_EQ(textures.size(), 0u);
    EXPECT_EQ(textures.textureCount(), 0u) << "the emptied sheet goes too";
    EXPECT_EQ(textures.bytes(), 0u);
}

// A figure's parts at every look come from one texture, so drawing a crowd changes texture
// seldom; pictures too large or wholly opaque keep textures of their own.
TEST_F(SpriteTexturesTest, SmallSeeThroughPicturesShareASheet) {
    const char* parts[] = {"figure/look1_head", "figure/look2_torso", "figure/look3_upperarm",
                           "ui/bin"};
    std::vector<SpriteTextures::Picture> pictures;
    for (const char* part : parts)
        pictures.push_back(sheeted.get(engine::loadSprite(part), {40, 40}));
    for (size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(parts[i]);
        ASSERT_TRUE(pictures[i]);
        EXPECT_EQ(pictures[i].texture, pictures[0].texture);
        for (size_t j = 0; j < i; ++j) {
            SDL_Rect common;
            EXPECT_FALSE(SDL_IntersectRect(&pictures[i].source, &pictures[j].source, &common));
        }
    }
    const size_t sheetBytes = SpriteTextures::kSheetBytes;
    EXPECT_EQ(sheeted.textureCount(), 1u);
    EXPECT_EQ(sheeted.bytes(), sheetBytes) << "a sheet counts whole, its pictures nothing more";

    SpriteTextures::Picture large = sheeted.get(engine::loadSprite("ui/bin"), {300, 300});
    SpriteTextures::Picture opaque = sheeted.get(engine::loadSprite("room/ground"), {128, 16});
    for (const auto& own : {large, opaque}) {
        ASSERT_TRUE(own);
        EXPECT_NE(own.texture, pictures[0].texture);
        EXPECT_EQ(own.source.x, 0);
        EXPECT_EQ(own.source.y, 0);
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(opaque.texture, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE) << "an opaque picture still skips blending";
    EXPECT_EQ(sheeted.textureCount(), 3u);
    // Software drawing keeps a texture for each picture, which it copies at its drawn size.
    EXPECT_NE(textures.get(engine::loadSprite(parts[0]), {40, 40}).texture,
              textures.get(engine::loadSprite(parts[1]), {40, 40}).texture);
}

// Around a picture on its sheet lies a copy of its own edge, so that smooth scaling at the edge
// blends the picture with itself, as at the edge of a texture of its own, never with a neighbour.
TEST_F(SpriteTexturesTest, APictureOnASheetIsBorderedByItsOwnEdge) {
    auto screen = Video::openOffscreen(64, 64);
    SpriteTextures onScreen(screen->renderer(), SpriteTextures::kDefaultBudgetBytes,
                            SpriteTextures::Sheets::always);
    onScreen.get(engine::loadSprite("figure/look1_torso"), {40, 40});  // a neighbour first
    SpriteTextures::Picture bin = onScreen.get(engine::loadSprite("ui/bin"), {40, 40});
    ASSERT_TRUE(bin);
    ASSERT_GT(bin.source.x, 1);
    const int w = bin.source.w + 2;
    const int h = bin.source.h + 2;
    ASSERT_LE(w, 64);
    SDL_Rect withBorder{bin.source.x - 1, bin.source.y - 1, w, h};
    SDL_Rect target{0, 0, w, h};
    SDL_SetTextureBlendMode(bin.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(screen->renderer(), bin.texture, &withBorder, &target);
    std::vector<Uint32> pixels(size_t(w) * h);
    SDL_RenderReadPixels(screen->renderer(), &target, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         w * 4);
    auto at = [&](int x, int y) { return pixels[size_t(y) * w + x]; };
    bool anyVisible = false;
    for (int x = 0; x < w; ++x) {
        EXPECT_EQ(at(x, 0), at(std::clamp(x, 1, w - 2), 1)) << "top, x " << x;
        EXPECT_EQ(at(x, h - 1), at(std::clamp(x, 1, w - 2), h - 2)) << "bottom, x " << x;
    }
    for (int y = 0; y < h; ++y) {
        EXPECT_EQ(at(0, y), at(1, std::clamp(y, 1, h - 2))) << "left, y " << y;
        EXPECT_EQ(at(w - 1, y), at(w - 2, std::clamp(y, 1, h - 2))) << "right, y " << y;
        for (int x = 0; x < w; ++x) anyVisible |= (at(x, y) >> 24) != 0;
    }
    EXPECT_TRUE(anyVisible) << "the picture itself is there";
}

// A new picture a frame, more than a sheet holds: within a budget of one sheet the oldest
// pictures go until their sheet is empty and freed, and the textures never outgrow the budget.
TEST_F(SpriteTexturesTest, ABudgetHoldsWithManySmallPictures) {
    const size_t sheetBytes = SpriteTextures::kSheetBytes;
    SpriteTextures budgeted(video->renderer(), sheetBytes, SpriteTextures::Sheets::always);
    const char* parts[] = {"head", "torso", "pelvis", "upperarm", "lowerarm", "thigh", "shin"};
    int made = 0;
    for (int look = 1; look <= 3; ++look) {
        for (const char* part : parts) {
            std::string name = "figure/look" + std::to_string(look) + "_" + part;
            engine::Sprite sprite = engine::loadSprite(name);
            engine::Vec2 native = sprite->nativePixels;
            // The two largest buckets that go on a sheet.
            const float longest = SpriteTextures::kLargestOnSheet;
            float largest = std::floor(4 * std::log2(longest / std::max(native.x, native.y)));
            for (float bucket : {largest, largest - 1}) {
                ASSERT_TRUE(budgeted.get(sprite, native * std::exp2(bucket / 4))) << name;
                ++made;
                budgeted.endFrame();
                EXPECT_LE(budgeted.bytes(), sheetBytes) << name;
                EXPECT_EQ(budgeted.textureCount(), 1u) << name;
            }
        }
    }
    EXPECT_LT(budgeted.size(), static_cast<size_t>(made)) << "a sheet holds fewer than all";
    for (long long frame = 0; frame < SpriteTextures::kIdleFrames; ++frame) budgeted.endFrame();
    EXPECT_EQ(budgeted.textureCount(), 0u);
    EXPECT_EQ(budgeted.bytes(), 0u);
}

}  // namespace
}  // namespace platform
