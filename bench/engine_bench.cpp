// One engine frame against a raw Box2D step of the same bodies: N dynamic boxes resting in a
// walled room. Both advance exactly one 0.02 s physics step per iteration. Sleeping is off on
// both sides, so every body is stepped (a world gone to sleep measures nothing), and both listen
// for contacts as the room does while a gun is held: one body hears its contacts begin.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace {

// Like a held gun: hears its own contacts begin, nothing else.
class ContactCounter : public engine::Component {
  public:
    int begins = 0;
    void onContactBegin(const engine::Contact&) override { ++begins; }
};

// The same for the raw world: Box2D calls it for every contact, it picks out one body's.
class RawContactCounter : public b2ContactListener {
  public:
    b2Body* listener = nullptr;
    int begins = 0;
    void BeginContact(b2Contact* c) override {
        begins +=
            c->GetFixtureA()->GetBody() == listener || c->GetFixtureB()->GetBody() == listener;
    }
};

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
        if (i == 0) box.addComponent<ContactCounter>();
    }
}

void buildRawRoom(b2World& world, int boxes, RawContactCounter& counter) {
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
        return body;
    };
    float half = roomHalfWidth(boxes);
    addBox(b2_staticBody, {0, -0.5f}, {2 * half, 1});
    addBox(b2_staticBody, {-half - 0.5f, 20}, {1, 40});
    addBox(b2_staticBody, {half + 0.5f, 20}, {1, 40});
    for (int i = 0; i < boxes; ++i) {
        b2Body* box = addBox(b2_dynamicBody, boxPosition(i, boxes), {1, 1});
        if (i == 0) counter.listener = box;
    }
    world.SetContactListener(&counter);
}

void countAwake(benchmark::State& state, b2World& world) {
    int awake = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        awake += b->IsAwake() && b->GetType() == b2_dynamicBody;
    state.counters["awake"] = awake;
}

void EngineFrame(benchmark::State& state) {
    engine::Engine eng;
    eng.time().fixedDeltaTime = kStep;
    b2World& world = eng.scene().physics().world();
    world.SetAllowSleeping(false);
    buildEngineRoom(eng.scene(), static_cast<int>(state.range(0)));
    for (int i = 0; i < kSettleSteps; ++i) eng.runFrame(kStep);
    for (auto _ : state) eng.runFrame(kStep);
    countAwake(state, world);
    state.SetComplexityN(state.range(0));
}

void RawBox2dStep(benchmark::State& state) {
    b2World world({0, -9.81f});
    world.SetAllowSleeping(false);
    world.SetContinuousPhysics(false);  // as the engine's world
    RawContactCounter counter;
    buildRawRoom(world, static_cast<int>(state.range(0)), counter);
    for (int i = 0; i < kSettleSteps; ++i) world.Step(kStep, 8, 3);
    for (auto _ : state) world.Step(kStep, 8, 3);
    countAwake(state, world);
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
