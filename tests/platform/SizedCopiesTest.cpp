#include "platform/SizedCopies.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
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
    // The colour at the middle of the screen after the texture (or that area of it) is copied
    // over all of it.
    Uint32 drawn(SDL_Texture* texture, const SDL_Rect* area = nullptr) {
        SDL_SetRenderDrawColor(video->renderer(), 0, 0, 0, 255);
        SDL_RenderClear(video->renderer());
        SDL_RenderCopy(video->renderer(), texture, area, nullptr);
        Uint32 argb = 0;
        SDL_Rect middle{16, 16, 1, 1};
        SDL_RenderReadPixels(video->renderer(), &middle, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
        return argb;
    }
    Uint32 drawn(const SizedCopies::Sized& sized) { return drawn(sized.texture, &sized.area); }

    SdlLibraries sdl;
    std::unique_ptr<Video> video = Video::openOffscreen(32, 32);
    SizedCopies copies{video->renderer()};
};

TEST_F(SizedCopiesTest, ASizeDrawnTwoFramesRunningIsCopiedWithTheSourcesPixelsAndTint) {
    SDL_Texture* red = picture(0xFFFF0000);
    EXPECT_EQ(copies.get(red, 4, 4).texture, red) << "already that size";

    SDL_SetTextureColorMod(red, 0, 255, 255);  // tinted away: black
    EXPECT_FALSE(copies.get(red, 32, 32)) << "perhaps a step of a zoom";
    copies.startFrame();
    SizedCopies::Sized copy = copies.get(red, 32, 32);
    ASSERT_TRUE(copy);
    int w = 0, h = 0;
    SDL_QueryTexture(copy.texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    EXPECT_EQ(drawn(copy), 0xFF000000u);
    SDL_SetTextureColorMod(red, 255, 255, 255);
    copies.startFrame();
    EXPECT_EQ(copies.get(red, 32, 32).texture, copy.texture) << "made once";
    EXPECT_EQ(drawn(copy), 0xFFFF0000u) << "the tint follows the source";
    SDL_DestroyTexture(red);
}

TEST_F(SizedCopiesTest, ASizeDrawnOnlyEveryOtherFrameIsNeverCopied) {
    SDL_Texture* red = picture(0xFFFF0000);
    for (int frame = 0; frame < 6; ++frame) {
        if (frame % 2 == 0) {
            EXPECT_FALSE(copies.get(red, 16, 16));
        }
        copies.startFrame();
    }
    SDL_DestroyTexture(red);
}

// Scaling a blending picture costs three times copying it to its size and drawing that: each
// frame of a zoom copies it into the one scratch texture; a size drawn again has a copy of its own.
TEST_F(SizedCopiesTest, ABlendingPictureIsCopiedAtOnceEveryFrameOfAZoomIntoOneScratchTexture) {
    SDL_Texture* red = picture(0xFFFF0000, SDL_BLENDMODE_BLEND);
    SDL_Texture* scratch = nullptr;
    for (int size = 20; size > 16; --size) {
        SizedCopies::Sized copy = copies.get(red, size, size);
        ASSERT_TRUE(copy) << size;
        if (!scratch) scratch = copy.texture;
        EXPECT_EQ(copy.texture, scratch);
        EXPECT_EQ(std::pair(copy.area.w, copy.area.h), std::pair(size, size));
        EXPECT_EQ(drawn(copy), 0xFFFF0000u);
        copies.startFrame();
    }
    SizedCopies::Sized own = copies.get(red, 17, 17);
    EXPECT_NE(own.texture, scratch);
    EXPECT_EQ(drawn(own), 0xFFFF0000u);
    SDL_DestroyTexture(red);
}

// A turned look is copied from its second frame running, a few a frame; meanwhile, as while a
// zoom changes its size, a copy turned within a step of it at another size stands in.
TEST_F(SizedCopiesTest, ATurnedLookIsCopiedOnItsSecondFrameAndStandsInForOtherSizes) {
    SDL_Texture* red = picture(0xFFFF0000);
    SizedCopies::Look look = SizedCopies::turnedLook(16, 16, 30, 0);
    EXPECT_FALSE(copies.turned(red, nullptr, look))
        << "perhaps a picture that turns on every frame";
    copies.startFrame();
    SizedCopies::Drawn turned = copies.turned(red, nullptr, look);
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
    EXPECT_EQ(copies.turned(red, nullptr, larger).texture, turned.texture);
    EXPECT_FALSE(copies.turned(red, nullptr, SizedCopies::turnedLook(18, 18, 60, 0)))
        << "too far turned";

    // Many pictures come to rest: all are copied on their second frame, since drawing them
    // turned would cost as much. Then a zoom: their copies stand in, and a few a frame are
    // copied at the new size.
    std::vector<SDL_Texture*> many(SizedCopies::kTurnedAFrame + 1);
    for (SDL_Texture*& t : many) t = picture(0xFF0000FF);
    auto ownCopies = [&](const SizedCopies::Look& at) {
        int own = 0;
        for (SDL_Texture* t : many) own += copies.turned(t, nullptr, at).look == at;
        copies.startFrame();
        return own;
    };
    EXPECT_EQ(ownCopies(look), 0);
    EXPECT_EQ(ownCopies(look), SizedCopies::kTurnedAFrame + 1);
    EXPECT_EQ(ownCopies(larger), 0);
    EXPECT_EQ(ownCopies(larger), SizedCopies::kTurnedAFrame);
    for (SDL_Texture* t : many) SDL_DestroyTexture(t);
    SDL_DestroyTexture(red);
}

// A zoom's new size comes back from the worker as a new texture of the same picture: the turned
// copies of the size before stand in until its own are made; never those of another picture, or
// of one gone.
TEST_F(SizedCopiesTest, ATurnedCopyOfAnotherSizeOfThePictureStandsInForANewTexture) {
    // Pictures are told apart by address; a picture made where a gone one was shares its own.
    int armAddress = 0;
    auto pictureAt = [](void* address) {
        return std::shared_ptr<const void>(std::make_shared<int>(0), address);
    };
    std::shared_ptr<const void> arm = pictureAt(&armAddress);
    auto leg = std::make_shared<int>(0);
    SDL_Texture* before = picture(0xFFFF0000);
    SizedCopies::Look look = SizedCopies::turnedLook(16, 16, 30, 0);
    copies.turned(before, arm, look);
    copies.startFrame();
    SizedCopies::Drawn made = copies.turned(before, arm, look);
    ASSERT_TRUE(made);

    SDL_Texture* after = picture(0xFFFF0000);
    SizedCopies::Look larger = SizedCopies::turnedLook(18, 18, 30, 0);
    copies.startFrame();
    EXPECT_FALSE(copies.turned(after, leg, larger)) << "another picture";
    SizedCopies::Drawn standIn = copies.turned(after, arm, larger);
    EXPECT_EQ(standIn.texture, made.texture);
    EXPECT_EQ(standIn.look, look);
    arm.reset();
    SDL_DestroyTexture(before);
    SDL_DestroyTexture(after);
    SDL_Texture* newcomer = picture(0xFF0000FF);
    copies.startFrame();
    EXPECT_FALSE(copies.turned(newcomer, pictureAt(&armAddress), larger))
        << "a new picture where the arm was";
    SDL_DestroyTexture(newcomer);
}

// The end of a zoom draws every picture at its new size a second time: their copies are made
// over a few frames, and a blending one waiting for its copy is drawn from the scratch sheet.
TEST_F(SizedCopiesTest, CopiesAreMadeAFewPixelsAFrame) {
    const int side = 256;  // two a frame
    ASSERT_EQ(2 * side * side, SizedCopies::kPixelsAFrame);
    std::vector<SDL_Texture*> opaque{picture(0xFF00FF00), picture(0xFF00FF00), picture(0xFF00FF00)};
    SDL_Texture* blending = picture(0xFF0000FF, SDL_BLENDMODE_BLEND);
    for (SDL_Texture* t : opaque) copies.get(t, side, side);
    copies.get(blending, side, side);
    copies.startFrame();
    int made = 0;
    for (SDL_Texture* t : opaque) made += static_cast<bool>(copies.get(t, side, side));
    EXPECT_EQ(made, 2);
    SizedCopies::Sized waiting = copies.get(blending, side, side);
    EXPECT_EQ(drawn(waiting), 0xFF0000FFu);
    copies.startFrame();
    EXPECT_TRUE(copies.get(opaque[2], side, side)) << "the next frame";
    SizedCopies::Sized own = copies.get(blending, side, side);
    EXPECT_NE(own.texture, waiting.texture);
    EXPECT_EQ(drawn(own), 0xFF0000FFu);
    for (SDL_Texture* t : opaque) SDL_DestroyTexture(t);
    SDL_DestroyTexture(blending);
}

TEST_F(SizedCopiesTest, TooLargeOrEmptyGivesNoCopy) {
    SDL_Texture* red = picture(0xFFFF0000);
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_FALSE(copies.get(red, 2048, 1024));
        EXPECT_FALSE(copies.get(red, 0, 8));
        EXPECT_FALSE(copies.get(nullptr, 8, 8));
        copies.startFrame();
    }
    EXPECT_EQ(copies.size(), 0u);
    SDL_DestroyTexture(red);
}

TEST_F(SizedCopiesTest, ACopyNotDrawnDuringAFrameIsFreedWhenTheNextStarts) {
    SDL_Texture* red = picture(0xFFFF0000);
    for (int frame = 0; frame < 2; ++frame) {
        copies.get(red, 8, 8);
        copies.get(red, 16, 16);
        copies.startFrame();
    }
    copies.get(red, 16, 16);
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
    EXPECT_FALSE(copies.get(texture, 16, 16)) << "a new picture, as far as it can tell";
    copies.startFrame();
    EXPECT_EQ(drawn(copies.get(texture, 16, 16)), 0xFF0000FFu);
    SDL_DestroyTexture(texture);
}

}  // namespace
}  // namespace platform
