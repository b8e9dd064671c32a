#include "platform/Textures.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/SdlLibraries.h"
#include "platform/Video.h"
#include "tests/support/VirtualDisplay.h"

namespace platform {
namespace {

constexpr int kSide = 16;
constexpr Uint32 kRed = 0xFFFF0000;
constexpr int kDrewRight = 0;
constexpr int kDrewWrong = 1;
constexpr int kNoOpenGl = 77;

using MakeTexture = std::function<SDL_Texture*(SDL_Renderer*)>;

SDL_Texture* redTexture(SDL_Renderer* renderer) {
    SDL_Surface* red =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!red) return nullptr;
    SDL_FillRect(red, nullptr, kRed);
    SDL_Texture* texture = makeTexture(renderer, *red, SDL_ScaleModeNearest);
    SDL_FreeSurface(red);
    return texture;
}

// A frame that ends with a picture leaves SDL taking texturing to be on. The next frame queues
// the red picture, makes a texture before the queue runs, and reads what was drawn.
int drawAcrossANewTexture(const MakeTexture& make) {
    SdlLibraries sdl;
    std::string error;
    auto video = Video::openHiddenAccelerated(kSide, kSide, error);
    SDL_RendererInfo info;
    if (!video || SDL_GetRendererInfo(video->renderer(), &info) != 0 ||
        std::string(info.name) != "opengl")
        return kNoOpenGl;
    SDL_Renderer* renderer = video->renderer();
    SDL_Texture* red = redTexture(renderer);
    SDL_RenderCopy(renderer, red, nullptr, nullptr);
    SDL_RenderPresent(renderer);

    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, red, nullptr, nullptr);
    if (!make(renderer)) return kDrewWrong;
    Uint32 pixel = 0;
    SDL_Rect middle{kSide / 2, kSide / 2, 1, 1};
    SDL_RenderReadPixels(renderer, &middle, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel == kRed ? kDrewRight : kDrewWrong;
}

// The drawing runs in a child that ends with _exit: Mesa and X keep allocations to the end that
// the leak checker cannot trace.
int inChild(const std::string& display, const MakeTexture& make) {
    pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        _exit(drawAcrossANewTexture(make));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A private X server, with its files in a folder of the test's own.
class TexturesTest : public ::testing::Test {
  protected:
    ~TexturesTest() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder = [] {
        auto made =
            std::filesystem::temp_directory_path() / ("textures-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    testing::VirtualDisplay display{folder};
};

// The window's renderer draws without shader programs; there a texture made while pictures wait
// in SDL's queue once turned them into white boxes.
TEST_F(TexturesTest, PicturesQueuedBeforeANewTextureKeepTheirPixels) {
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is missing: no window to draw in";
    const struct {
        const char* made;
        MakeTexture make;
    } cases[] = {
        {"from a surface", redTexture},
        {"blank",
         [](SDL_Renderer* r) {
             return makeTexture(r, SDL_TEXTUREACCESS_STATIC, 4, 4, SDL_ScaleModeLinear);
         }},
    };
    for (const auto& c : cases) {
        int outcome = inChild(display.name(), c.make);
        if (outcome == kNoOpenGl) GTEST_SKIP() << "no OpenGL renderer on this display";
        EXPECT_EQ(outcome, kDrewRight) << "a texture made " << c.made;
    }
}

}  // namespace
}  // namespace platform
