// What the instant replay costs in the room with 200 figures: the memory its ring holds for ten
// seconds of frames, and a frame with the ring recording beside the same frame without it.
//
// The figures are dropped over the whole room and left to fall and pile up for ten seconds, so
// that the ring is full and the room is as busy as a player leaves it. Then each iteration runs
// two frames, one with the replay recording and one with it switched off, in turns, so that both
// see the same room at the same moment; a pile gets cheaper as it settles. Each case is timed
// simulated only, and simulated and drawn with the software renderer at 1280 x 720 (the headless
// and Xvfb renderer).
//
// Counters: with_ms and without_ms, a frame's mean with and without the ring; overhead_pct, the
// difference as a share of without_ms; ring_MB, the ring's memory; pictures, those in a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "content/items/Figures.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Random.h"
#include "engine/graphics/InstantReplay.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "platform/SceneRenderer.h"
#include "platform/SdlLibraries.h"
#include "platform/Video.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.0f / 60;
constexpr int kFigures = 200;
constexpr int kFillFrames = 630;  // a little over the ring's ten seconds

class CrowdedRoom {
  public:
    CrowdedRoom() : video_(platform::Video::openOffscreen(kWidth, kHeight)) {
        engine::random().seed(1);
        engine_.setViewportSize(video_->drawableSize());
        game::registerScenes(engine_);
        engine_.loadSceneNow(game::kSandboxScene);
        engine::Random spread(42);
        for (int i = 0; i < kFigures; ++i) {
            engine::Vec2 at{spread.range(-20.0f, 20.0f), spread.range(0.0f, 14.0f)};
            engine_.scene().instantiate(game::figureTemplate(1 + i % 3), at);
        }
        renderer_ = std::make_unique<platform::SceneRenderer>(video_->renderer());
        for (int i = 0; i < kFillFrames; ++i) engine_.runFrame(kFrame);
        renderer_->draw(engine_.scene());  // rasterising belongs to start-up, not to a frame
    }

    engine::InstantReplay& replay() { return *engine::InstantReplay::find(engine_.scene()); }
    size_t pictures() {
        engine::DrawnFrame frame;
        engine::collectDrawnFrame(engine_.scene(), 1, true, frame);
        return frame.pictures.size();
    }

    // One frame's milliseconds, with the ring recording or not.
    double frame(bool recording, bool drawn) {
        replay().setEnabled(recording);
        auto start = std::chrono::steady_clock::now();
        engine_.runFrame(kFrame);
        if (drawn) {
            // As the game's window does: the frame the ring collected is the one drawn.
            renderer_->draw(engine_.scene(), replay().collectedThisFrame());
            renderer_->endFrame();
            video_->present();
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    }

  private:
    platform::SdlLibraries sdl_;
    std::unique_ptr<platform::Video> video_;
    engine::Engine engine_;
    std::unique_ptr<platform::SceneRenderer> renderer_;
};

CrowdedRoom& room() {
    static CrowdedRoom built;
    return built;
}

void BM_ReplayRingCost(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    CrowdedRoom& r = room();
    double with = 0, without = 0;
    int64_t pairs = 0;
    for (auto _ : state) {
        // Turns about, so that neither side always runs first after the other.
        bool first = pairs % 2 == 0;
        double a = r.frame(first, drawn);
        double b = r.frame(!first, drawn);
        with += first ? a : b;
        without += first ? b : a;
        ++pairs;
    }
    auto n = static_cast<double>(pairs);
    state.counters["with_ms"] = with / n;
    state.counters["without_ms"] = without / n;
    state.counters["overhead_pct"] = 100 * (with - without) / without;
    state.counters["ring_MB"] = static_cast<double>(r.replay().ring().bytes()) / (1 << 20);
    state.counters["ring_seconds"] = r.replay().length();
    state.counters["pictures"] = static_cast<double>(r.pictures());
}

}  // namespace

BENCHMARK(BM_ReplayRingCost)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
