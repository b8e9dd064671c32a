// What a blast costs. A radius-11 charge in a room holding 100 figures and 200 items: the frame
// that runs the blast (the blast itself, then the physics step that throws everything), timed
// beside the quiet frame just before it, and the worst of the ten frames after it, so that no
// cost is only put off. The blast frame is timed as the simulation alone (as headless runs play)
// and again drawn in a 1280 x 720 view, as a player's frame is. And a chain of 20 barrels: the
// worst frame of the chain and the most barrels that ever explode in one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "content/items/Blood.h"
#include "content/items/Explosives.h"
#include "content/items/Figures.h"
#include "content/items/Toys.h"
#include "content/scenes/Room.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/blast.h"
#include "game/core/display.h"
#include "game/hazards/bureExplode.h"
#include "platform/SceneRenderer.h"
#include "platform/SdlLibraries.h"
#include "platform/Video.h"
#include "tests/support/DrawingBenchmarkMain.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 0.02f;
constexpr int kSettleFrames = 120;

double secondsOf(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Draws the scene as the game's loop does after each frame; empty for the simulation alone.
struct FrameDrawer {
    platform::Video* video = nullptr;
    platform::SceneRenderer* renderer = nullptr;

    void draw(engine::Scene& scene) const {
        if (!renderer) return;
        renderer->draw(scene);
        renderer->endFrame();
        video->present();
    }
};

// Runs one frame and says how long it took.
double timedFrame(engine::Engine& eng, float realSeconds, const FrameDrawer& drawer = {}) {
    auto start = Clock::now();
    eng.runFrame(realSeconds);
    drawer.draw(eng.scene());
    return secondsOf(Clock::now() - start);
}

const engine::Template& byName(std::span<const engine::Template* const> list, const char* name) {
    for (const engine::Template* t : list)
        if (t->name == name) return *t;
    return *list.front();
}

// The room with figures along the floor and a grid of things dropped on them, settled.
void crowdedRoom(engine::Engine& eng, int figures, int items) {
    eng.registerScene(1, game::buildRoom);
    eng.loadSceneNow(1);
    engine::Scene& scene = eng.scene();
    for (int i = 1; i < figures; ++i) {
        float x = -28 + 56.0f * static_cast<float>(i) / static_cast<float>(figures);
        scene.instantiate(game::figureTemplate(1 + i % 3), {x, game::kFloorTop});
    }
    const engine::Template* kinds[] = {
        &byName(game::toyTemplates(), "kesa"),       &byName(game::toyTemplates(), "sef1"),
        &byName(game::toyTemplates(), "atm1"),       &byName(game::toyTemplates(), "flasa"),
        &byName(game::toyTemplates(), "nuncake"),    &byName(game::explosiveTemplates(), "box"),
        &byName(game::explosiveTemplates(), "box2"), &byName(game::explosiveTemplates(), "vatra"),
    };
    constexpr int kPerRow = 40;
    for (int i = 0; i < items; ++i) {
        float x = -27 + 54.0f * static_cast<float>(i % kPerRow) / kPerRow;
        float y = -2 + 1.8f * static_cast<float>(i / kPerRow);
        scene.instantiate(*kinds[static_cast<size_t>(i) % std::size(kinds)], {x, y});
    }
    for (int i = 0; i < kSettleFrames; ++i) eng.runFrame(kStep);
}

void blastBesideAQuietFrame(benchmark::State& state, platform::Video* video) {
    constexpr int kFramesAfter = 10;
    double quiet = 0, loud = 0, call = 0, after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto eng = std::make_unique<engine::Engine>();
        std::unique_ptr<platform::SceneRenderer> renderer;
        if (video) {
            eng->setViewportSize(video->drawableSize());
            renderer = std::make_unique<platform::SceneRenderer>(video->renderer());
        }
        FrameDrawer drawer{video, renderer.get()};
        crowdedRoom(*eng, 100, 200);
        // Rasterising the room's pictures and their sized copies (made on a picture's second
        // frame) belongs to start-up; the blast's own are timed.
        for (int i = 0; i < 2; ++i) drawer.draw(eng->scene());
        state.ResumeTiming();
        quiet += timedFrame(*eng, kStep, drawer);
        auto start = Clock::now();
        game::blast({.centre = {0, game::kFloorTop + 0.3f},
                     .radius = 11,
                     .push = 10000,
                     .slowMotion = true,
                     .explosionScale = 4.0f,
                     .explosion = &game::explosionTemplate(),
                     .blood = &game::bloodTemplate()});
        call += secondsOf(Clock::now() - start);
        // One physics step of the slow-motion length, as the quiet frame had one of its own.
        float oneStep = eng->time().fixedDeltaTime / eng->time().timeScale;
        eng->runFrame(oneStep);
        drawer.draw(eng->scene());
        double took = secondsOf(Clock::now() - start);
        loud += took;
        state.SetIterationTime(took);
        state.PauseTiming();
        double worstAfter = 0;
        for (int i = 0; i < kFramesAfter; ++i)
            worstAfter = std::max(worstAfter, timedFrame(*eng, oneStep, drawer));
        after += worstAfter;
        renderer.reset();
        eng.reset();
        state.ResumeTiming();
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["quiet_ms"] = 1000 * quiet / n;
    state.counters["blast_ms"] = 1000 * loud / n;
    state.counters["blast_call_ms"] = 1000 * call / n;
    state.counters["blast_over_quiet"] = loud / quiet;
    state.counters["worst_after_ms"] = 1000 * after / n;
    state.counters["worst_after_over_quiet"] = after / quiet;
}

void BlastFrameBesideAQuietFrame(benchmark::State& state) {
    blastBesideAQuietFrame(state, nullptr);
}

void BlastFrameDrawnBesideAQuietFrame(benchmark::State& state) {
    platform::SdlLibraries sdl;
    auto video = platform::Video::openOffscreen(1280, 720);
    blastBesideAQuietFrame(state, video.get());
}

// A bare scene: the hub, a long floor, and the barrels in a row five units apart, so that each
// blast reaches only the next barrel.
std::vector<game::bureExplode*> barrelRow(engine::Engine& eng, int count) {
    eng.registerScene(1, [count](engine::Scene& scene) {
        engine::SceneObject& cam = scene.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<engine::Camera>();
        auto& hub = cam.addComponent<game::display>();
        hub.krvObject = &game::bloodTemplate();
        engine::SceneObject& floor = scene.createObject("floor");
        floor.setPosition({0, -1});
        floor.addComponent<engine::BoxCollider>(engine::Vec2{12.0f * static_cast<float>(count), 1});
        const engine::Template& barrel = byName(game::explosiveTemplates(), "bure2");
        for (int i = 0; i < count; ++i)
            scene.instantiate(barrel, {5.0f * static_cast<float>(i), 0.1f});
    });
    eng.loadSceneNow(1);
    for (int i = 0; i < 30; ++i) eng.runFrame(kStep);
    std::vector<game::bureExplode*> row;
    for (const auto& o : eng.scene().objects())
        if (auto* b = o->getComponent<game::bureExplode>()) row.push_back(b);
    return row;
}

void ChainOfTwentyBarrels(benchmark::State& state) {
    constexpr float kFrame = 1.0f / 60;
    constexpr int kQuietFrames = 60;
    double worstMs = 0, quietMs = 0;
    int mostInOneFrame = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto eng = std::make_unique<engine::Engine>();
        std::vector<game::bureExplode*> row = barrelRow(*eng, 20);
        std::vector<engine::Ref<engine::SceneObject>> objects;
        for (auto* b : row) objects.emplace_back(b->object());
        double quiet = 0;
        for (int i = 0; i < kQuietFrames; ++i) quiet += timedFrame(*eng, kFrame) / kQuietFrames;
        state.ResumeTiming();
        row.front()->exp = 1;
        std::vector<bool> spent(row.size(), false);
        double worst = 0;
        int left = static_cast<int>(row.size());
        while (left > 0) {
            worst = std::max(worst, timedFrame(*eng, kFrame));
            ++frames;
            int now = 0;
            for (size_t i = 0; i < objects.size(); ++i) {
                auto* look =
                    objects[i] ? objects[i]->getComponent<engine::SpriteRenderer>() : nullptr;
                if (!spent[i] && (!look || !look->enabled())) {
                    spent[i] = true;
                    ++now;
                    --left;
                }
            }
            mostInOneFrame = std::max(mostInOneFrame, now);
        }
        state.PauseTiming();
        worstMs = std::max(worstMs, 1000 * worst);
        quietMs = 1000 * quiet;
        eng.reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_chain"] = frames / static_cast<double>(state.iterations());
    state.counters["most_explosions_in_a_frame"] = mostInOneFrame;
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["quiet_frame_ms"] = quietMs;
}

}  // namespace

BENCHMARK(BlastFrameBesideAQuietFrame)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BlastFrameDrawnBesideAQuietFrame)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ChainOfTwentyBarrels)->Iterations(3)->Unit(benchmark::kMillisecond);
DRAWING_BENCHMARK_MAIN();
