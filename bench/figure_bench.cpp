// The whole game frame (no drawing) with N standing figures in the room, beside a raw Box2D
// step of a copy of the same bodies and joints. Both advance one 0.02 s step per iteration.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <map>

#include "bench/WorldCopy.h"
#include "content/Figures.h"
#include "content/Room.h"
#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kSettleFrames = 100;
constexpr float kSpacing = 0.6f;

void fillRoom(engine::Engine& eng, int figures) {
    eng.registerScene(1, game::buildRoom);
    eng.loadSceneNow(1);
    // The room's own figure stands at the centre; the others line up beside it.
    for (int i = 1; i < figures; ++i) {
        float x = (static_cast<float>(i % 2) * 2 - 1) * kSpacing * static_cast<float>((i + 1) / 2);
        eng.scene().instantiate(game::figureTemplate(1 + i % 3), {x, game::kFloorTop});
    }
    for (int i = 0; i < kSettleFrames; ++i) eng.runFrame(kStep);
}

using bench::Groups;

// Parts of one figure share a negative collision group, which stands in for the engine's
// ignored pairs.
Groups figureGroups(b2World& world) {
    Groups groups;
    int16 nextGroup = -1;
    for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) {
        const b2Body* a = j->GetBodyA();
        const b2Body* b = j->GetBodyB();
        int16 group = groups.count(a) ? groups[a] : groups.count(b) ? groups[b] : nextGroup--;
        groups[a] = groups[b] = group;
    }
    return groups;
}

void GameFrame(benchmark::State& state) {
    engine::Engine eng;
    fillRoom(eng, static_cast<int>(state.range(0)));
    for (auto _ : state) eng.runFrame(kStep);
    state.SetComplexityN(state.range(0));
}

void RawStepOfTheSameBodies(benchmark::State& state) {
    engine::Engine eng;
    fillRoom(eng, static_cast<int>(state.range(0)));
    b2World raw(eng.scene().physics().world().GetGravity());
    bench::copyWorld(eng.scene().physics().world(), raw,
                     figureGroups(eng.scene().physics().world()));
    for (auto _ : state) raw.Step(kStep, 8, 3);
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(GameFrame)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
BENCHMARK(RawStepOfTheSameBodies)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
BENCHMARK_MAIN();
