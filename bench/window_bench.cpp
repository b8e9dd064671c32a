// The game's own frames in a 1280 x 720 window, the desktop half of the page's benchmark
// (web/bench.mjs): the room with 0, 50 and 100 figures spawned from their card every 3 frames as a
// player would, then the median and 95th percentile of a frame's work (events, physics, game code,
// drawing and presenting; not the wait for the next frame) over the frames after they settle.
// Frames are paced at 60 a second, as in the window, so that physics steps come as often as
// there. Without a display it opens a private X server.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFramePeriod = std::chrono::microseconds(16667);
constexpr int kSpawnEvery = 3;
constexpr int kSettleFrames = 120;
constexpr int kMeasuredFrames = 300;

// One paced frame; how long its work took, in milliseconds.
double pacedFrame(app::Game& game) {
    Clock::time_point start = Clock::now();
    game.frame(0);
    Clock::time_point done = Clock::now();
    std::this_thread::sleep_until(start + kFramePeriod);
    return std::chrono::duration<double, std::milli>(done - start).count();
}

void pressCard(app::Game& game, const std::string& name) {
    for (const auto& object : game.engine().scene().objects()) {
        if (object->destroyed() || !object->activeInHierarchy() || object->name() != name) continue;
        if (auto* button = object->getComponent<engine::UiButton>()) button->click();
        return;
    }
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

void BM_RoomFramesInWindow(benchmark::State& state) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "window_bench";
    std::filesystem::create_directories(folder);
    platform::testing::VirtualDisplay display(folder);
    if (!std::getenv("DISPLAY") && !display.name().empty())
        setenv("DISPLAY", display.name().c_str(), 1);
    app::Options options;
    options.scene = 1;
    options.seed = 1;
    options.settingsDir = folder.string();
    std::string error;
    std::unique_ptr<app::Game> game = app::Game::create(options, error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The frames are paced here; the game's own wait would be counted as work.
    game->engine().time().targetFrameRate = 100000;
    int figures = static_cast<int>(state.range(0));
    for (int i = 0; i < figures * kSpawnEvery; ++i) {
        if (i % kSpawnEvery == 0) pressCard(*game, "card:Stick");
        pacedFrame(*game);
    }
    for (int i = 0; i < kSettleFrames; ++i) pacedFrame(*game);
    std::vector<double> work;
    for (auto _ : state) {
        for (int i = 0; i < kMeasuredFrames; ++i) work.push_back(pacedFrame(*game));
    }
    state.counters["figures"] = figures;
    state.counters["median_ms"] = percentile(work, 0.5);
    state.counters["p95_ms"] = percentile(work, 0.95);
}

}  // namespace

BENCHMARK(BM_RoomFramesInWindow)
    ->ArgName("figures")
    ->Arg(0)
    ->Arg(50)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
