#include "platform/SizedCopies.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/SdlLibraries.h"
#include "platform/Video.h"

namespace platform {
namespace {

class SizedCopiesTest : public ::testing::Test {
  protected:
    // A 4 x 4 picture of one colour, drawn without blending as an opaque one is, or blending.
    SDL_Texture* picture(Uint32 argb, SDL_BlendMode blending = SDL_BLENDMODE_NONE) {
        std::vector<Uint32> pixels(16, argb);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 4, 4, 32, 16,
                                                                  SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(video->renderer(), surface);
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(texture, blending);
        return texture;
    }
    // The colour at the middle of the screen after the texture is copied over all of it.
    Uint32 drawn(SDL_Texture* texture) {
        SDL_SetRenderDrawColor(video->renderer(), 0, 0, 0, 255);
        SDL_RenderClear(video->renderer());
        SDL_RenderCopy(video->renderer(), texture, nullptr, nullptr);
        Uint32 argb = 0;
        SDL_Rect middle{16, 16, 1, 1};
        SDL_RenderReadPixels(video->renderer(), &middle, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
        return argb;
    }

    // Order matters: members are destroyed in reverse, so the copies go before the renderer, and
    // the renderer before SDL.
    SdlLibraries sdl;
    std::unique_ptr<Video> video = Video::openOffscreen(32, 32);
    SizedCopies copies{video->renderer()};
};

TEST_F(SizedCopiesTest, ASizeDrawnTwoFramesRunningIsCopiedWithTheSourcesPixelsAndTint) {
    SDL_Texture* red = picture(0xFFFF0000);
    EXPECT_EQ(copies.get(red, 4, 4), red) << "already that size";

    SDL_SetTextureColorMod(red, 0, 255, 255);  // tinted away: black
    EXPECT_EQ(copies.get(red, 32, 32), nullptr) << "perhaps a step of a zoom";
    copies.startFrame();
    SDL_Texture* copy = copies.get(red, 32, 32);
    ASSERT_NE(copy, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(copy, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    EXPECT_EQ(drawn(copy), 0xFF000000u);
    // The copy takes on the new tint in get(), so that call has to come before drawing.
    SDL_SetTextureColorMod(red, 255, 255, 255);
    copies.startFrame();
    EXPECT_EQ(copies.get(red, 32, 32), copy) << "made once";
    EXPECT_EQ(drawn(copy), 0xFFFF0000u) << "the tint follows the source";
    SDL_DestroyTexture(red);
}

TEST_F(SizedCopiesTest, ASizeDrawnOnlyEveryOtherFrameIsNeverCopied) {
    SDL_Texture* red = picture(0xFFFF0000);
    for (int frame = 0; frame < 6; ++frame) {
        if (frame % 2 == 0) {
            EXPECT_EQ(copies.get(red, 16, 16), nullptr);
        }
        copies.startFrame();
    }
    SDL_DestroyTexture(red);
}

// Scaling a blending picture costs three times copying it to its size and drawing that.
TEST_F(SizedCopiesTest, ABlendingPictureIsCopiedAtOnceEveryFrameOfAZoom) {
    SDL_Texture* red = picture(0xFFFF0000, SDL_BLENDMODE_BLEND);
    for (int size = 16; size < 20; ++size) {
        SDL_Texture* copy = copies.get(red, size, size);
        ASSERT_NE(copy, nullptr) << size;
        EXPECT_EQ(drawn(copy), 0xFFFF0000u);
        copies.startFrame();
    }
    SDL_DestroyTexture(red);
}

// A turned look is copied from its second frame running, a few a frame; meanwhile, as while a
// zoom changes its size, a copy turned within a step of it at another size stands in.
TEST_F(SizedCopiesTest, ATurnedLookIsCopiedOnItsSecondFrameAndStandsInForOtherSizes) {
    SDL_Texture* red = picture(0xFFFF0000);
    SizedCopies::Look look = SizedCopies::turnedLook(16, 16, 30, 0);
    EXPECT_FALSE(copies.turned(red, look)) << "perhaps a picture that turns on every frame";
    copies.startFrame();
    SizedCopies::Drawn turned = copies.turned(red, look);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned.look, look);
    auto [width, height] = SizedCopies::boxSize(look);
    int w = 0, h = 0;
    SDL_QueryTexture(turned.texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(std::pair(w, h), std::pair(width, height));
    EXPECT_GT(width, 16) << "the box holds the turned corners";
    EXPECT_EQ(drawn(turned.texture), 0xFFFF0000u) << "the middle";

    copies.startFrame();
    SizedCopies::Look larger = SizedCopies::turnedLook(18, 18, 30.5, 0);
    EXPECT_EQ(copies.turned(red, larger).texture, turned.texture);
    EXPECT_FALSE(copies.turned(red, SizedCopies::turnedLook(18, 18, 60, 0))) << "too far turned";

    std::vector<SDL_Texture*> many;
    for (int i = 0; i < SizedCopies::kTurnedAFrame + 1; ++i) {
        many.push_back(picture(0xFF0000FF));
        copies.turned(many.back(), look);
    }
    copies.startFrame();
    int made = 0;
    for (SDL_Texture* t : many) made += static_cast<bool>(copies.turned(t, look));
    EXPECT_EQ(made, SizedCopies::kTurnedAFrame);
    for (SDL_Texture* t : many) SDL_DestroyTexture(t);
    SDL_DestroyTexture(red);
}

// The end of a zoom draws every opaque picture at its new size a second time: their copies are
// made over a few frames.
TEST_F(SizedCopiesTest, OpaqueCopiesAreMadeAFewPixelsAFrame) {
    const int side = 512;  // two a frame
    ASSERT_EQ(2 * side * side, SizedCopies::kOpaquePixelsAFrame);
    std::vector<SDL_Texture*> tiles;
    for (int i = 0; i < 3; ++i) {
        tiles.push_back(picture(0xFF00FF00));
        copies.get(tiles.back(), side, side);
    }
    copies.startFrame();
    int made = 0;
    for (SDL_Texture* t : tiles) made += copies.get(t, side, side) != nullptr;
    EXPECT_EQ(made, 2);
    copies.startFrame();
    EXPECT_NE(copies.get(tiles[2], side, side), nullptr) << "the next frame";
    for (SDL_Texture* t : tiles) SDL_DestroyTexture(t);
}

TEST_F(SizedCopiesTest, TooLargeOrEmptyGivesNoCopy) {
    SDL_Texture* red = picture(0xFFFF0000);
    // The second round matters: in the first, even a valid size would give nullptr.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(copies.get(red, 2048, 1024), nullptr);
        EXPECT_EQ(copies.get(red, 0, 8), nullptr);
        EXPECT_EQ(copies.get(nullptr, 8, 8), nullptr);
        copies.startFrame();
    }
    EXPECT_EQ(copies.size(), 0u);
    SDL_DestroyTexture(red);
}

TEST_F(SizedCopiesTest, ACopyNotDrawnDuringAFrameIsFreedWhenTheNextStarts) {
    SDL_Texture* red = picture(0xFFFF0000);
    // The first round only notes both sizes; the second makes both copies.
    for (int frame = 0; frame < 2; ++frame) {
        copies.get(red, 8, 8);
        copies.get(red, 16, 16);
        copies.startFrame();
    }
    copies.get(red, 16, 16);
    // The 8 x 8 copy is still counted here, as it was asked for in the frame before; the next
    // startFrame() frees it.
    EXPECT_EQ(copies.size(), 2u);
    copies.startFrame();
    EXPECT_EQ(copies.size(), 1u);
    copies.startFrame();
    EXPECT_EQ(copies.size(), 0u);
    SDL_DestroyTexture(red);
}

// A texture made where a freed one was has the same address but not its mark (its user data).
// Allocation decides when that happens, so the test makes it happen: it clears the mark of a
// texture with a copy and gives it new pixels.
TEST_F(SizedCopiesTest, ATextureInAFreedOnesPlaceGetsItsOwnCopy) {
    SDL_Texture* texture = picture(0xFFFF0000);
    copies.get(texture, 16, 16);
    copies.startFrame();
    EXPECT_EQ(drawn(copies.get(texture, 16, 16)), 0xFFFF0000u);
    SDL_SetTextureUserData(texture, nullptr);
    std::vector<Uint32> blue(16, 0xFF0000FF);
    SDL_UpdateTexture(texture, nullptr, blue.data(), 16);
    copies.startFrame();
    EXPECT_EQ(copies.get(texture, 16, 16), nullptr) << "a new picture, as far as it can tell";
    // The size counts as new again, so the blue copy also takes a second frame.
    copies.startFrame();
    EXPECT_EQ(drawn(copies.get(texture, 16, 16)), 0xFF0000FFu);
    SDL_DestroyTexture(texture);
}

}  // namespace
}  // namespace platform
