// What a volley costs. A room of 100 standing figures with the rocket launcher at one end: the
// frames through a volley of five missiles (launch flashes, smoke trails, impacts among the
// figures) beside the same frames of an identical room without it, one room after the other (one
// engine exists at a time) in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <vector>

#include "content/items/Figures.h"
#include "content/items/Launchers.h"
#include "content/scenes/Room.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"
#include "game/core/stick.h"
#include "game/devices/RaketniSistem.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 120;
constexpr int kVolleyFrames = 150;  // the five launches and the missiles' flight

// The room with its figures along the floor and the launcher at the right end, settled.
std::unique_ptr<engine::Engine> roomWithLauncher(int figures) {
    auto eng = std::make_unique<engine::Engine>();
    engine::random().seed(1);
    eng->registerScene(1, game::buildRoom);
    eng->loadSceneNow(1);
    engine::Scene& scene = eng->scene();
    for (int i = 1; i < figures; ++i) {
        float x = -28 + 48.0f * static_cast<float>(i) / static_cast<float>(figures);
        scene.instantiate(game::figureTemplate(1 + i % 3), {x, game::kFloorTop});
    }
    // Propped up at the back, so that the missiles fly level into the crowd instead of over it.
    engine::SceneObject& launcher =
        scene.instantiate(*game::launcherTemplates()[0], {24, game::kFloorTop + 1.6f}, 22);
    launcher.body()->setBodyType(engine::BodyType::Static);
    game::display::find()->registerGrab(launcher);
    for (int i = 0; i < kSettleFrames; ++i) eng->runFrame(kFrame);
    return eng;
}

double timedFrame(engine::Engine& eng) {
    auto start = Clock::now();
    eng.runFrame(kFrame);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void VolleyBesideQuietFrames(benchmark::State& state) {
    std::vector<double> loud(kVolleyFrames), quiet(kVolleyFrames);
    int missiles = 0, fallen = 0;
    double quietStep = 0, worstRatio = 0, volleyMean = 0, quietMean = 0, worstLoud = 0,
           worstQuiet = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto room = roomWithLauncher(100);
        state.ResumeTiming();
        for (int i = 0; i < kVolleyFrames; ++i) quiet[i] = timedFrame(*room);
        state.PauseTiming();
        room.reset();
        room = roomWithLauncher(100);
        auto* volley =
            room->scene().find("raketniSistemButtonGo")->getComponent<game::RaketniSistem>();
        state.ResumeTiming();
        for (int i = 0; i < kVolleyFrames; ++i) {
            auto start = Clock::now();
            // The volley starts inside the first frame, as a button press would.
            if (i == 0) volley->Fire();
            room->runFrame(kFrame);
            loud[i] = std::chrono::duration<double>(Clock::now() - start).count();
        }
        missiles = 0;
        fallen = 0;
        for (const auto& o : room->scene().objects()) {
            missiles += !o->destroyed() && o->name() == "raketa(Clone)";
            if (auto* figure = o->getComponent<game::stick>()) fallen += !figure->stay;
        }
        // At 60 frames a second one frame in six runs no physics step; the quiet frame to beat
        // is the mean of those that do.
        double quietPeak = *std::max_element(quiet.begin(), quiet.end());
        double sum = 0;
        int stepped = 0;
        for (double q : quiet) {
            if (q < 0.25 * quietPeak) continue;
            sum += q;
            ++stepped;
        }
        double q = sum / stepped;
        quietStep += q;
        quietMean += std::accumulate(quiet.begin(), quiet.end(), 0.0) / kVolleyFrames;
        volleyMean += std::accumulate(loud.begin(), loud.end(), 0.0) / kVolleyFrames;
        worstLoud = std::max(worstLoud, *std::max_element(loud.begin(), loud.end()));
        worstQuiet = std::max(worstQuiet, quietPeak);
        for (double l : loud) worstRatio = std::max(worstRatio, l / q);
        state.PauseTiming();
        room.reset();
        state.ResumeTiming();
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["quiet_mean_ms"] = 1000 * quietMean / n;
    state.counters["quiet_step_frame_ms"] = 1000 * quietStep / n;
    state.counters["volley_mean_ms"] = 1000 * volleyMean / n;
    state.counters["quiet_worst_ms"] = 1000 * worstQuiet;
    state.counters["volley_worst_ms"] = 1000 * worstLoud;
    state.counters["missiles"] = missiles;
    state.counters["figures_knocked_down"] = fallen;
    // The goal: below 2.
    state.counters["worst_frame_over_quiet"] = worstRatio;
}

}  // namespace

BENCHMARK(VolleyBesideQuietFrames)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
