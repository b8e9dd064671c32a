#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "platform/SceneRenderer.h"
#include "platform/SdlLibraries.h"
#include "platform/Video.h"
#include "tests/support/ArtCheck.h"

namespace platform {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

class ZoomDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setAssetRoot(SOURCE_ROOT);
        ASSERT_EQ(game::testing::missingArt(), "");
        engine.setViewportSize({kWidth, kHeight});
        game::registerScenes(engine);
        engine.loadSceneNow(game::kSandboxScene);
    }
    void frame() {
        engine.runFrame(1.0f / 60);
        drawing.draw(engine.scene());
        drawing.endFrame();
    }
    std::vector<Uint32> pixels() {
        std::vector<Uint32> out(size_t(kWidth) * kHeight);
        SDL_RenderReadPixels(video->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(),
                             kWidth * 4);
        return out;
    }

    SdlLibraries sdl;
    engine::Engine engine;
    std::unique_ptr<Video> video = Video::openOffscreen(kWidth, kHeight);
    SceneRenderer drawing{video->renderer()};
};

// Each new size is rasterised on the worker while the sizes made stand in, drawn scaled, so no
// frame of a zoom waits for an SVG; once the worker is done the room is as sharp as if every
// picture had been rasterised at its size.
TEST_F(ZoomDrawingTest, AZoomRasterisesNothingOnTheGamesThreadAndEndsAsSharpAsAFreshDrawing) {
    frame();
    drawing.waitForPrepared();
    frame();
    const int seen = drawing.rasterisedHere();
    EXPECT_GT(seen, 0) << "the room's pictures, seen for the first time";
    for (const char* button : {"zoomOut", "zoomIn", "zoomIn"}) {
        engine.scene().find(button)->getComponent<engine::UiButton>()->click();
        for (int i = 0; i < 30; ++i) frame();  // a press zooms over 18 frames
        EXPECT_EQ(drawing.rasterisedHere(), seen) << button;
    }
    drawing.waitForPrepared();
    // The worker's pixels become textures, a few a frame; then everything is drawn from copies
    // at its size, as the fresh drawing's second frame is.
    for (int i = 0; i < 30; ++i) frame();
    std::vector<Uint32> zoomed = pixels();
    SceneRenderer fresh(video->renderer());
    for (int i = 0; i < 30; ++i) fresh.draw(engine.scene());  // its copies made, a few a frame
    std::vector<Uint32> direct = pixels();
    int different = 0;
    for (size_t i = 0; i < zoomed.size(); ++i) different += zoomed[i] != direct[i];
    EXPECT_EQ(different, 0);
}

}  // namespace
}  // namespace platform
