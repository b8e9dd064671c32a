// What the snowfall costs: the whole frame (simulation, then drawing at 1280x720 with the
// accelerated renderer of a hidden window) in a room of 100 standing figures, with the snow
// switched on beside the same frame without it. The two alternate in short runs within one
// benchmark, so that a busy machine slows both alike. The goal is under 10 % added.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "content/items/Figures.h"
#include "content/scenes/Room.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"
#include "game/devices/Snowfall.h"
#include "game/devices/buttonGlobalGO.h"
#include "platform/SceneRenderer.h"
#include "platform/SdlLibraries.h"
#include "platform/Video.h"
#include "tests/support/DrawingBenchmarkMain.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kStep = 0.02f;
constexpr int kFigures = 100;
constexpr int kSettleFrames = 100;
constexpr float kSpacing = 0.6f;
constexpr int kRun = 10;  // frames each way in every iteration

void fillRoom(engine::Engine& eng) {
    eng.registerScene(1, game::buildRoom);
    eng.loadSceneNow(1);
    for (int i = 1; i < kFigures; ++i) {
        float x = (static_cast<float>(i % 2) * 2 - 1) * kSpacing * static_cast<float>((i + 1) / 2);
        eng.scene().instantiate(game::figureTemplate(1 + i % 3), {x, game::kFloorTop});
    }
    for (int i = 0; i < kSettleFrames; ++i) eng.runFrame(kStep);
}

struct Room {
    engine::Engine& eng;
    platform::SceneRenderer& renderer;
    platform::Video& video;

    // Seconds for n whole frames.
    double frames(int n) {
        auto start = Clock::now();
        for (int i = 0; i < n; ++i) {
            eng.runFrame(kStep);
            renderer.draw(eng.scene());
            renderer.endFrame();
            video.present();
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

void SnowfallBesideNone(benchmark::State& state) {
    platform::SdlLibraries sdl;
    std::string error;
    auto video = platform::Video::openHiddenAccelerated(kWidth, kHeight, error);
    if (!video) {
        state.SkipWithError(("no accelerated renderer here: " + error).c_str());
        return;
    }
    engine::Engine eng;
    eng.setViewportSize(video->drawableSize());
    fillRoom(eng);
    platform::SceneRenderer renderer(video->renderer());
    Room room{eng, renderer, *video};
    auto& phone = *eng.scene().find("phoneButtonGo")->getComponent<game::buttonGlobalGO>();
    phone.onClickPhone();
    room.frames(30);  // the flakes are made and their pictures drawn once
    phone.onClickPhone();
    room.frames(30);

    double without = 0, with = 0;
    for (auto _ : state) {
        without += room.frames(kRun);
        phone.onClickPhone();
        with += room.frames(kRun);
        phone.onClickPhone();
    }
    double perRun = static_cast<double>(state.iterations()) * kRun;
    state.counters["frame_ms"] = 1000 * without / perRun;
    state.counters["snow_frame_ms"] = 1000 * with / perRun;
    state.counters["added_pct"] = 100 * (with - without) / without;
    state.counters["figures"] = kFigures;
    const auto* fall = game::display::find()->snowParticle->getComponent<game::Snowfall>();
    state.counters["patches"] = static_cast<double>(fall->fallingPatches());
}

}  // namespace

BENCHMARK(SnowfallBesideNone)->Unit(benchmark::kMillisecond)->MinTime(3);
DRAWING_BENCHMARK_MAIN();
