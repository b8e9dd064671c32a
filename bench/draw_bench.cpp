// Frame cost of drawing the real room at 1280 x 720 (its background crossing the screen edge,
// the floor, walls and interface) with 0, 100 and 500 figures falling through the view, with the
// software renderer (headless runs) and, where the machine has one, the accelerated renderer of a
// hidden window. Each case draws with and without interpolation between physics steps.
#include <benchmark/benchmark.h>

#include <string>

#include "content/items/Figures.h"
#include "content/scenes/Room.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Random.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "platform/SceneRenderer.h"
#include "platform/SdlLibraries.h"
#include "platform/Video.h"
#include "tests/support/DrawingBenchmarkMain.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.0f / 60;
// Enough frames for the last physics step to leave every figure between two poses.
constexpr int kWarmFrames = 4;

// The room with `figures` figures spread over the camera's view, a little above it so they
// fall through it while the frames run.
void fillRoom(engine::Engine& eng, int figures) {
    game::registerScenes(eng);
    eng.loadSceneNow(game::kSandboxScene);
    engine::Vec2 view = eng.scene().mainCamera()->object().position();
    engine::Random random(42);
    for (int i = 0; i < figures; ++i) {
        engine::Vec2 at{view.x + random.range(-8.0f, 8.0f), view.y + random.range(-3.0f, 6.0f)};
        eng.scene().instantiate(game::figureTemplate(1 + i % 3), at);
    }
    for (int i = 0; i < kWarmFrames; ++i) eng.runFrame(kFrame);
}

void drawFrames(benchmark::State& state, platform::Video& video) {
    engine::Engine engine;
    engine.setViewportSize(video.drawableSize());
    fillRoom(engine, static_cast<int>(state.range(0)));
    platform::SceneRenderer renderer(video.renderer());
    renderer.setInterpolation(state.range(1) != 0);
    // Rasterising the pictures belongs to start-up, not to a frame.
    renderer.draw(engine.scene());
    for (auto _ : state) {
        renderer.draw(engine.scene());
        renderer.endFrame();
        video.present();
    }
    state.counters["figures"] = static_cast<double>(state.range(0));
    state.counters["interpolated"] = static_cast<double>(state.range(1));
}

void BM_DrawRoomSoftware(benchmark::State& state) {
    platform::SdlLibraries sdl;
    auto video = platform::Video::openOffscreen(kWidth, kHeight);
    drawFrames(state, *video);
}

void BM_DrawRoomAccelerated(benchmark::State& state) {
    platform::SdlLibraries sdl;
    std::string error;
    auto video = platform::Video::openHiddenAccelerated(kWidth, kHeight, error);
    if (!video) {
        state.SkipWithError(("no accelerated renderer here: " + error).c_str());
        return;
    }
    drawFrames(state, *video);
}

}  // namespace

BENCHMARK(BM_DrawRoomSoftware)
    ->ArgNames({"figures", "interpolated"})
    ->ArgsProduct({{0, 100, 500}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawRoomAccelerated)
    ->ArgNames({"figures", "interpolated"})
    ->ArgsProduct({{0, 100, 500}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
DRAWING_BENCHMARK_MAIN();
