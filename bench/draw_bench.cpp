// Frame cost of drawing the real room at 1280 x 720 (its background crossing the screen edge,
// the floor, walls and interface) with 0, 100 and 500 figures falling through the view, with the
// software renderer (headless runs) and, where the machine has one, the accelerated renderer of a
// hidden window. Each case draws with and without interpolation between physics steps. Beside
// it, the cost of one copy of a figure's part with the software renderer, upright and turned.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "content/items/Figures.h"
#include "content/scenes/Room.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Random.h"
#include "engine/graphics/SpriteRenderer.h"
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

// Microseconds a frame of drawing the scene.
double drawingMicroseconds(platform::SceneRenderer& renderer, const engine::Scene& scene,
                           int frames) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        renderer.draw(scene);
        renderer.endFrame();
    }
    std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

// Microseconds a copy: a grid of a figure's torsos over the screen, at rest, upright or turned,
// drawn frame after frame as a settled pile is, less the frame without them.
void BM_CopyPartSoftware(benchmark::State& state) {
    constexpr int kColumns = 20, kRows = 10, kFrames = 20;
    platform::SdlLibraries sdl;
    auto video = platform::Video::openOffscreen(kWidth, kHeight);
    engine::Engine engine;
    engine.setViewportSize(video->drawableSize());
    engine::SceneObject& cam = engine.scene().createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>().setOrthographicSize(5);
    platform::SceneRenderer renderer(video->renderer());
    double empty = drawingMicroseconds(renderer, engine.scene(), kFrames);
    engine::Sprite torso = engine::loadSprite("figure/look1_torso");
    float turn = state.range(0) ? 37.0f : 0.0f;
    for (int i = 0; i < kColumns * kRows; ++i) {
        engine::SceneObject& part = engine.scene().createObject("part");
        part.setPosition({-8.0f + 0.8f * static_cast<float>(i % kColumns),
                          -4.0f + 0.8f * static_cast<float>(i / kColumns)});
        part.setRotation(turn + 0.01f * static_cast<float>(i));
        part.addComponent<engine::SpriteRenderer>().sprite = torso;
    }
    drawingMicroseconds(renderer, engine.scene(), kWarmFrames);
    double spent = 0;
    for (auto _ : state) spent += drawingMicroseconds(renderer, engine.scene(), kFrames);
    double perFrame = spent / static_cast<double>(state.iterations());
    state.counters["turned"] = static_cast<double>(state.range(0));
    state.counters["us_per_copy"] = (perFrame - empty) / (kColumns * kRows);
}

}  // namespace

BENCHMARK(BM_CopyPartSoftware)->ArgName("turned")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawRoomSoftware)
    ->ArgNames({"figures", "interpolated"})
    ->ArgsProduct({{0, 100, 500}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawRoomAccelerated)
    ->ArgNames({"figures", "interpolated"})
    ->ArgsProduct({{0, 100, 500}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
DRAWING_BENCHMARK_MAIN();
