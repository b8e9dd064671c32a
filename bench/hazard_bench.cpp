// Ten figures torn apart by the fan in one frame, and the room afterwards while their 110 loose
// parts and the blood fly about: the game frame beside a raw Box2D step of the same bodies.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>

#include "content/items/Figures.h"
#include "content/items/Hazards.h"
#include "content/scenes/Room.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/stick.h"
#include "game/hazards/Ventilator.h"
#include "tests/support/WorldCopy.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kFigures = 10;
constexpr int kSettleFrames = 50;
// The torn figures are removed 2 s after the tear; the room is measured before that.
constexpr int kFramesAfterTearing = 90;

struct TornRoom {
    engine::Engine eng;
    std::vector<game::stick*> figures;
    game::Ventilator* fan = nullptr;

    TornRoom() {
        eng.registerScene(1, game::buildRoom);
        eng.loadSceneNow(1);
        engine::Scene& scene = eng.scene();
        for (const engine::Template* t : game::hazardTemplates()) {
            if (t->name != "ventilator1") continue;
            engine::SceneObject& root = scene.instantiate(*t, {0, game::kFloorTop + 1.5f});
            fan = root.child(0)->getComponent<game::Ventilator>();
        }
        for (engine::SceneObject* o : scene.findWithTag("stick"))
            if (auto* f = o->getComponent<game::stick>()) figures.push_back(f);
        for (int i = static_cast<int>(figures.size()); i < kFigures; ++i) {
            float x = (i % 2 ? 1.0f : -1.0f) * (1.5f + 0.7f * static_cast<float>(i / 2));
            engine::SceneObject& root =
                scene.instantiate(game::figureTemplate(1 + i % 3), {x, game::kFloorTop});
            figures.push_back(root.getComponent<game::stick>());
        }
        for (int i = 0; i < kSettleFrames; ++i) eng.runFrame(kStep);
    }

    // What the fan hears when each figure's head leans on its blades, then the frame that follows.
    void tearAll() {
        for (game::stick* f : figures) {
            engine::SceneObject& head = f->childrens[0]->object();
            engine::Contact touch;
            touch.otherObject = &head;
            touch.otherBody = head.body();
            touch.otherCollider = f->childrens[0].get();
            fan->onContactPersist(touch);
        }
        eng.runFrame(kStep);
    }

    // The loose parts of each torn figure keep ignoring one another.
    bench::Groups groups() const {
        bench::Groups g;
        int16 next = -1;
        for (game::stick* f : figures) {
            for (auto& c : f->childrens) g[c->attachedBody()->box2dBody()] = next;
            --next;
        }
        return g;
    }
};

void TearingFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto room = std::make_unique<TornRoom>();
        state.ResumeTiming();
        room->tearAll();
        state.PauseTiming();
        room.reset();
        state.ResumeTiming();
    }
}

void GameFrameAfterTearing(benchmark::State& state) {
    TornRoom room;
    room.tearAll();
    int bodies = room.eng.scene().physics().bodyCount();
    for (auto _ : state) room.eng.runFrame(kStep);
    state.counters["bodies"] = bodies;
}

// The pairs the engine ignores (the blood droplets and the parts they burst from), in the copy.
void copyIgnoredPairs(engine::PhysicsWorld& physics, const bench::FixtureCopies& copies,
                      bench::IgnoredPairs& into) {
    auto colliderOf = [](const b2Fixture* f) {  // the engine keeps the collider there
        return reinterpret_cast<engine::Collider*>(
            const_cast<b2Fixture*>(f)->GetUserData().pointer);
    };
    for (auto a = copies.begin(); a != copies.end(); ++a) {
        for (auto b = std::next(a); b != copies.end(); ++b) {
            engine::Collider* ca = colliderOf(a->first);
            engine::Collider* cb = colliderOf(b->first);
            if (ca && cb && physics.collisionIgnored(*ca, *cb)) into.add(a->second, b->second);
        }
    }
}

void RawStepAfterTearing(benchmark::State& state) {
    TornRoom room;
    room.tearAll();
    engine::PhysicsWorld& physics = room.eng.scene().physics();
    b2World raw(physics.world().GetGravity());
    bench::IgnoredPairs ignored;
    copyIgnoredPairs(physics, bench::copyWorld(physics.world(), raw, room.groups()), ignored);
    raw.SetContactFilter(&ignored);
    raw.SetContinuousPhysics(physics.world().GetContinuousPhysics());  // the game's setting
    for (auto _ : state) raw.Step(kStep, 8, 3);
    state.counters["bodies"] = raw.GetBodyCount();
}

}  // namespace

BENCHMARK(TearingFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(GameFrameAfterTearing)->Unit(benchmark::kMicrosecond)->Iterations(kFramesAfterTearing);
BENCHMARK(RawStepAfterTearing)->Unit(benchmark::kMicrosecond)->Iterations(kFramesAfterTearing);
BENCHMARK_MAIN();
