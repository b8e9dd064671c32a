// The whole game frame (no drawing) with N standing figures in the room, beside a raw Box2D
// step of a copy of the same bodies and joints. Both advance one 0.02 s step per iteration.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <map>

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

using Groups = std::map<const b2Body*, int16>;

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

b2Body* copyBody(b2Body& body, b2World& to, const Groups& groups) {
    b2BodyDef def;
    def.type = body.GetType();
    def.position = body.GetPosition();
    def.angle = body.GetAngle();
    def.fixedRotation = body.IsFixedRotation();
    def.gravityScale = body.GetGravityScale();
    def.awake = body.IsAwake();
    def.enabled = body.IsEnabled();
    b2Body* copy = to.CreateBody(&def);
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.isSensor = f->IsSensor();
        fd.filter = f->GetFilterData();
        if (auto g = groups.find(&body); g != groups.end()) fd.filter.groupIndex = g->second;
        copy->CreateFixture(&fd);
    }
    b2MassData md;
    body.GetMassData(&md);
    copy->SetMassData(&md);
    return copy;
}

void copyHinge(b2RevoluteJoint& hinge, b2World& to, std::map<const b2Body*, b2Body*>& copies) {
    b2RevoluteJointDef def;
    def.bodyA = copies[hinge.GetBodyA()];
    def.bodyB = copies[hinge.GetBodyB()];
    def.localAnchorA = hinge.GetLocalAnchorA();
    def.localAnchorB = hinge.GetLocalAnchorB();
    def.referenceAngle = hinge.GetReferenceAngle();
    def.enableLimit = hinge.IsLimitEnabled();
    def.lowerAngle = hinge.GetLowerLimit();
    def.upperAngle = hinge.GetUpperLimit();
    def.enableMotor = hinge.IsMotorEnabled();
    def.motorSpeed = hinge.GetMotorSpeed();
    def.maxMotorTorque = hinge.GetMaxMotorTorque();
    to.CreateJoint(&def);
}

// Copies bodies, fixtures and revolute joints into a fresh world.
void copyWorld(b2World& from, b2World& to) {
    Groups groups = figureGroups(from);
    std::map<const b2Body*, b2Body*> copies;
    for (b2Body* body = from.GetBodyList(); body; body = body->GetNext())
        copies[body] = copyBody(*body, to, groups);
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext())
        copyHinge(*static_cast<b2RevoluteJoint*>(j), to, copies);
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
    copyWorld(eng.scene().physics().world(), raw);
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
