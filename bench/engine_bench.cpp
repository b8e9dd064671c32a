// One engine frame against a raw Box2D step of the same bodies: N dynamic boxes resting in a
// walled room. Both advance exactly one 0.02 s physics step per iteration.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/RigidBody.h"
#include "engine/Scene.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kRows = 10;  // the pile keeps its height, so the room widens with N
constexpr int kSettleSteps = 1000;

int perRow(int boxes) {
    return (boxes + kRows - 1) / kRows;
}
float roomHalfWidth(int boxes) {
    return static_cast<float>(perRow(boxes)) * 0.6f + 1.0f;
}

engine::Vec2 boxPosition(int i, int boxes) {
    return {-roomHalfWidth(boxes) + 1.0f + static_cast<float>(i % perRow(boxes)) * 1.2f,
            0.6f + static_cast<float>(i / perRow(boxes)) * 1.1f};
}

void buildEngineRoom(engine::Scene& scene, int boxes) {
    struct Wall {
        engine::Vec2 at, size;
    };
    float half = roomHalfWidth(boxes);
    for (Wall w : {Wall{{0, -0.5f}, {2 * half, 1}}, Wall{{-half - 0.5f, 20}, {1, 40}},
                   Wall{{half + 0.5f, 20}, {1, 40}}}) {
        engine::SceneObject& wall = scene.createObject("wall");
        wall.setPosition(w.at);
        wall.addComponent<engine::BoxCollider>(w.size);
    }
    for (int i = 0; i < boxes; ++i) {
        engine::SceneObject& box = scene.createObject("box");
        box.setPosition(boxPosition(i, boxes));
        box.addComponent<engine::RigidBody>();
        box.addComponent<engine::BoxCollider>(engine::Vec2{1, 1});
    }
}

void buildRawRoom(b2World& world, int boxes) {
    auto addBox = [&](b2BodyType type, engine::Vec2 at, engine::Vec2 size) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(at.x, at.y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(size.x / 2, size.y / 2);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
    };
    float half = roomHalfWidth(boxes);
    addBox(b2_staticBody, {0, -0.5f}, {2 * half, 1});
    addBox(b2_staticBody, {-half - 0.5f, 20}, {1, 40});
    addBox(b2_staticBody, {half + 0.5f, 20}, {1, 40});
    for (int i = 0; i < boxes; ++i) addBox(b2_dynamicBody, boxPosition(i, boxes), {1, 1});
}

void EngineFrame(benchmark::State& state) {
    engine::Engine eng;
    eng.time().fixedDeltaTime = kStep;
    buildEngineRoom(eng.scene(), static_cast<int>(state.range(0)));
    for (int i = 0; i < kSettleSteps; ++i) eng.runFrame(kStep);
    for (auto _ : state) eng.runFrame(kStep);
    state.SetComplexityN(state.range(0));
}

void RawBox2dStep(benchmark::State& state) {
    b2World world({0, -9.81f});
    buildRawRoom(world, static_cast<int>(state.range(0)));
    for (int i = 0; i < kSettleSteps; ++i) world.Step(kStep, 8, 3);
    for (auto _ : state) world.Step(kStep, 8, 3);
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(EngineFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(RawBox2dStep)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
BENCHMARK_MAIN();
