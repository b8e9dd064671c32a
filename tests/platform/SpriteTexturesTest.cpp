#include "platform/SpriteTextures.h"

#include <SDL.h>
#include <gtest/gtest.h>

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

TEST_F(SpriteTexturesTest, SvgsRasteriseAtThePowerOfTwoThatCoversTheScreenSize) {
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
        {bin, {129, 100}, {256, 256}},
        {bin, {60, 60}, {64, 64}},
        {bin, {10, 10}, {16, 16}},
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
