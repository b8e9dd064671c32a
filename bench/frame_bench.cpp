// The game's frame loop with software drawing at 1280 x 720, timed frame by frame (simulation,
// drawing and presenting); medians, 95th percentiles and maxima in milliseconds. Run it on two
// cores, as a phone has them to spare: `taskset -c 2,3 build/release/frame_bench`.
//
// Figures from their cards: a player fills the room with figures, one pressed from its card
// every three frames up to 100, 200 or 300, then leaves the room to settle. Each count runs
// twice in one go: with new items placed clear of what stands at the spawn point, and beside it
// with every item dropped onto the spawn point whatever stands there. The goal is a settled
// median and a spawning p95 under 16.7 ms.
//
// Zoom: the room with 100 settled figures zoomed out and in by the control bar's buttons; the
// goal is no frame of the zoom longer than twice a frame before it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "game/core/display.h"
#include "game/ui/createInstance.h"
#include "platform/SceneRenderer.h"
#include "platform/SdlLibraries.h"
#include "platform/Video.h"
#include "tests/support/DrawingBenchmarkMain.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.0f / 60;
constexpr int kFramesBetweenPresses = 3;
constexpr int kSettleFrames = 240;
constexpr int kSettledFrames = 240;
constexpr const char* kCards[] = {"card:Stick", "card:Stick2", "card:Stick3"};

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The value below which the share p of the samples lie.
double percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    auto at = samples.begin() + static_cast<long>(p * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}

struct Frames {
    std::vector<double> whole, physics, drawing;
};

class Room {
  public:
    Room(platform::Video& video, bool clearSpot) : video_(video), renderer_(video.renderer()) {
        engine_.setViewportSize(video.drawableSize());
        game::registerScenes(engine_);
        engine_.loadSceneNow(game::kSandboxScene);
        for (const char* card : kCards) {
            engine_.scene().find(card)->getComponent<game::createInstance>()->clearSpot = clearSpot;
        }
        frame();  // rasterising the room's pictures belongs to start-up
        renderer_.waitForPrepared();
    }

    void click(const char* button) {
        engine_.scene().find(button)->getComponent<engine::UiButton>()->click();
    }
    // The distance from the spawn point at which the figure appeared.
    double press(int figure) {
        click(kCards[figure % 3]);
        const engine::Camera& camera = *engine_.scene().mainCamera();
        engine::Vec2 spawnPoint{camera.object().position().x, 1.5f};
        return engine::distance(game::display::find()->globalList.back()->position(), spawnPoint);
    }

    void frame(Frames* into = nullptr) {
        auto start = Clock::now();
        engine_.runFrame(kFrame);
        auto drawStart = Clock::now();
        renderer_.draw(engine_.scene());
        renderer_.endFrame();
        video_.present();
        if (!into) return;
        into->drawing.push_back(millisecondsSince(drawStart));
        into->whole.push_back(millisecondsSince(start));
        into->physics.push_back(engine_.stats().physicsMs);
    }

  private:
    platform::Video& video_;
    engine::Engine engine_;
    platform::SceneRenderer renderer_;
};

void BM_FiguresFromCards(benchmark::State& state) {
    const int figures = static_cast<int>(state.range(0));
    platform::SdlLibraries sdl;
    auto video = platform::Video::openOffscreen(kWidth, kHeight);
    Room room(*video, state.range(1) != 0);
    Frames spawning, settled;
    std::vector<double> moved;
    for (auto _ : state) {
        for (int i = 0; i < figures; ++i) {
            moved.push_back(room.press(i));
            for (int f = 0; f < kFramesBetweenPresses; ++f) room.frame(&spawning);
        }
        for (int f = 0; f < kSettleFrames; ++f) room.frame();
        for (int f = 0; f < kSettledFrames; ++f) room.frame(&settled);
    }
    state.counters["spawning_median"] = percentile(spawning.whole, 0.5);
    state.counters["spawning_p95"] = percentile(spawning.whole, 0.95);
    state.counters["settled_median"] = percentile(settled.whole, 0.5);
    state.counters["settled_p95"] = percentile(settled.whole, 0.95);
    state.counters["settled_physics"] = percentile(settled.physics, 0.5);
    state.counters["settled_drawing"] = percentile(settled.drawing, 0.5);
    state.counters["moved_median"] = percentile(moved, 0.5);
    state.counters["moved_max"] = percentile(moved, 1);
}

void BM_Zoom(benchmark::State& state) {
    constexpr int kFigures = 100;
    constexpr int kFramesAPress = 30;  // a press zooms over 18 frames
    platform::SdlLibraries sdl;
    auto video = platform::Video::openOffscreen(kWidth, kHeight);
    Room room(*video, true);
    for (int i = 0; i < kFigures; ++i) {
        room.press(i);
        for (int f = 0; f < kFramesBetweenPresses; ++f) room.frame();
    }
    for (int f = 0; f < kSettleFrames; ++f) room.frame();
    Frames before, zooming;
    for (auto _ : state) {
        for (int f = 0; f < kSettledFrames; ++f) room.frame(&before);
        for (const char* button : {"zoomOut", "zoomOut", "zoomIn", "zoomIn", "zoomIn", "zoomOut"}) {
            room.click(button);
            for (int f = 0; f < kFramesAPress; ++f) room.frame(&zooming);
        }
    }
    double normal = percentile(before.whole, 0.5);
    state.counters["before_median"] = normal;
    state.counters["zoom_median"] = percentile(zooming.whole, 0.5);
    state.counters["zoom_p95"] = percentile(zooming.whole, 0.95);
    state.counters["zoom_max"] = percentile(zooming.whole, 1);
    state.counters["max_over_before"] = percentile(zooming.whole, 1) / normal;
}

}  // namespace

BENCHMARK(BM_Zoom)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiguresFromCards)
    ->ArgNames({"figures", "clear_spot"})
    ->Args({100, 1})
    ->Args({100, 0})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Args({300, 1})
    ->Args({300, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
DRAWING_BENCHMARK_MAIN();
