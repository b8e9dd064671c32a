// The game frame (no drawing) with the room's real load, beside a raw Box2D program that builds
// the same load the same way: figures and safes dropped one after another from the card spawn
// point, then settled into a pile. Both sides run 1/60 s frames of 0.02 s steps with the game's
// settings (iterations, sleeping, no Box2D continuous collision).
//
// Two piles built apart settle differently (a pile is chaotic), so each load is built as several
// piles, and a second measure takes the chaos out: the game's own pile copied into a raw world
// and stepped beside it, a short window at a time from the same state, so that what differs is
// the engine's own cost. A fresh copy also gains from its memory laid out anew, so the raw pile
// is stepped beside a copy of itself too. At 200 figures the pile is also built, and its settled
// frames run, with Box2D's continuous collision on for every body, as the game used to.
//
// A third measure is the heap a player makes: 150 figures dropped clear of one another, whose
// frame 10 s after the last drop, asleep, is set beside the same heap's frame with sleeping
// switched off, as it was before heaps could sleep.
//
// Piles take a while to build, so each is built once and kept for the repetitions of its cases.
// Cases named Drop... report a frame of the drop phase (and settle_ms, a frame of the settling
// after it); the others, a frame of the settled pile. Counters: bodies, awake bodies, contacts,
// and Box2D's own milliseconds a frame (box2d_ms, of which toi_ms in its continuous collision).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "content/items/Figures.h"
#include "content/items/Toys.h"
#include "content/scenes/Room.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/stick.h"
#include "tests/support/FigurePile.h"
#include "tests/support/WorldCopy.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr int kVelocityIterations = 8, kPositionIterations = 3;
constexpr int kFramesBetweenDrops = 3;  // a quick player tapping a card
constexpr int kSettleFrames = 900;      // 15 s: a fresher pile is still getting cheaper
const b2Vec2 kSpawnPoint{0, 1.5f};      // the camera's x at the start view, the cards' height

// A pile is chaotic: the same drops a frame later settle differently and cost differently, so
// each load is built as several piles, told apart by the frames waited before the first drop.
constexpr int kPiles = 3;
// The copied pile is stepped this many frames at a time beside the game's: short enough that
// the two hardly part.
constexpr int kWindowFrames = 30;
constexpr int kWindows = 10;

struct Load {
    int figures;
    int items;
    int pile;
    auto operator<=>(const Load&) const = default;
};

Load loadOf(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
            static_cast<int>(state.range(2))};
}

// The safe: a plain heavy crate that keeps to itself, as the pile's item.
const engine::Template& pileItem() {
    for (const engine::Template* t : game::toyTemplates())
        if (t->name == "sef1") return *t;
    std::abort();
}

// Box2D's own time in its steps, to tell the pile's cost from the game's.
struct StepTimes {
    double stepMs = 0;
    double toiMs = 0;
    void add(const b2World& world) {
        const b2Profile& p = world.GetProfile();
        stepMs += p.step;
        if (world.GetContinuousPhysics()) toiMs += p.solveTOI;  // else left from before
    }
};

// Reads the profile of the step before, as the next one begins.
class StepProfiler : public engine::Component {
  public:
    StepTimes* times = nullptr;
    bool seenAStep = false;
    void onPhysicsStep() override {
        if (seenAStep) times->add(scene().physics().world());
        seenAStep = true;
    }
};

double millisecondsOf(const auto& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// A frame's mean cost over one phase of building a pile.
struct Phase {
    double frameMs = 0;
    double box2dMs = 0;
    double toiMs = 0;
};

struct PileBuild {
    Phase drop;
    Phase settle;
};

template <class Pile>
Phase timePhase(Pile& pile, int frames, const auto& run) {
    StepTimes& times = pile.profile();
    double ms = millisecondsOf(run);
    double n = frames;
    return {ms / n, times.stepMs / n, times.toiMs / n};
}

// Figures first, then the items, one drop every few frames; then the pile settles.
template <class Pile>
PileBuild buildPile(Pile& pile, Load load) {
    for (int f = 0; f < load.pile; ++f) pile.frame();
    int drops = load.figures + load.items;
    PileBuild build;
    build.drop = timePhase(pile, drops * kFramesBetweenDrops, [&] {
        for (int i = 0; i < drops; ++i) {
            if (i < load.figures)
                pile.dropFigure(i);
            else
                pile.dropItem();
            for (int f = 0; f < kFramesBetweenDrops; ++f) pile.frame();
        }
    });
    build.settle = timePhase(pile, kSettleFrames, [&] {
        for (int f = 0; f < kSettleFrames; ++f) pile.frame();
    });
    return build;
}

// How the game catches what moves fast: its own way, or Box2D's continuous collision for every
// body (the sweep then left to bullets, which Box2D sweeps too), as the game used to.
enum class Sweeping { Game, ContinuousOnEveryBody };

struct GameLoad {
    Load load;
    Sweeping sweeping;
    auto operator<=>(const GameLoad&) const = default;
};

void setSweeping(engine::PhysicsWorld& physics, Sweeping sweeping) {
    bool everyBody = sweeping == Sweeping::ContinuousOnEveryBody;
    physics.world().SetContinuousPhysics(everyBody);
    physics.fastBodySweep().setFastStepDistance(everyBody
                                                    ? std::numeric_limits<float>::infinity()
                                                    : engine::FastBodySweep::kFastStepDistance);
}

// The game: the real room, items made at the spawn point as a card makes them.
class GamePile {
  public:
    explicit GamePile(GameLoad key) {
        engine::random().seed(1);  // the same piles every run
        engine_.registerScene(1, game::buildRoom);
        engine_.loadSceneNow(1);
        auto& profiler = engine_.scene().createObject("profiler").addComponent<StepProfiler>();
        profiler.times = &times_;
        setSweeping(key.sweeping);
        build = buildPile(*this, key.load);
    }
    void frame() { engine_.runFrame(kFrame); }
    void dropFigure(int i) { drop(game::figureTemplate(1 + i % 3)); }
    void dropItem() { drop(pileItem()); }
    b2World& world() { return engine_.scene().physics().world(); }
    void setSweeping(Sweeping sweeping) { ::setSweeping(engine_.scene().physics(), sweeping); }
    // From now on.
    StepTimes& profile() {
        times_ = {};
        return times_;
    }
    // Each figure's bodies in a collision group of its own, in place of the pairs it ignores.
    bench::Groups figureGroups() {
        bench::Groups groups;
        int16 next = -1;
        for (const auto& o : engine_.scene().objects()) {
            auto* figure = o->getComponent<game::stick>();
            if (!figure) continue;
            for (const auto& part : figure->childrens)
                if (part && part->attachedBody()) groups[part->attachedBody()->box2dBody()] = next;
            --next;
        }
        return groups;
    }

    PileBuild build;

  private:
    void drop(const engine::Template& item) {
        engine_.scene().instantiate(item, {kSpawnPoint.x, kSpawnPoint.y});
    }
    engine::Engine engine_;
    StepTimes times_;
};

// What the raw program builds a figure or an item from: the bodies, shapes and hinges the game
// makes, read once from the game's own templates.
struct Blueprint {
    struct Part {
        b2BodyDef body;
        std::vector<b2FixtureDef> fixtures;
        std::vector<std::unique_ptr<b2Shape>> shapes;
        b2MassData mass;
    };
    struct Hinge {
        size_t a, b;
        b2RevoluteJointDef def;
    };
    std::vector<Part> parts;
    std::vector<Hinge> hinges;
};

std::unique_ptr<b2Shape> copyShape(const b2Shape& shape) {
    if (shape.GetType() == b2Shape::e_circle)
        return std::make_unique<b2CircleShape>(static_cast<const b2CircleShape&>(shape));
    return std::make_unique<b2PolygonShape>(static_cast<const b2PolygonShape&>(shape));
}

void readParts(const std::vector<b2Body*>& bodies, Blueprint& print) {
    for (b2Body* body : bodies) {
        Blueprint::Part& part = print.parts.emplace_back();
        part.body.type = body->GetType();
        part.body.position = body->GetPosition() - kSpawnPoint;
        part.body.angle = body->GetAngle();
        part.body.fixedRotation = body->IsFixedRotation();
        part.body.gravityScale = body->GetGravityScale();
        part.body.linearDamping = body->GetLinearDamping();
        part.body.angularDamping = body->GetAngularDamping();
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            part.shapes.push_back(copyShape(*f->GetShape()));
            b2FixtureDef& fd = part.fixtures.emplace_back(bench::fixtureDefOf(*f));
            fd.shape = part.shapes.back().get();
        }
        body->GetMassData(&part.mass);
    }
}

void readHinges(const std::vector<b2Body*>& bodies, Blueprint& print) {
    auto indexOf = [&](const b2Body* b) {
        return static_cast<size_t>(std::find(bodies.begin(), bodies.end(), b) - bodies.begin());
    };
    for (b2Body* body : bodies) {
        for (b2JointEdge* e = body->GetJointList(); e; e = e->next) {
            if (e->joint->GetBodyA() != body || e->joint->GetType() != e_revoluteJoint) continue;
            auto& hinge = *static_cast<b2RevoluteJoint*>(e->joint);
            print.hinges.push_back(
                {indexOf(hinge.GetBodyA()), indexOf(hinge.GetBodyB()), bench::hingeDefOf(hinge)});
        }
    }
}

std::vector<b2Body*> enabledBodies(b2World& world, b2BodyType type) {
    std::vector<b2Body*> found;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->IsEnabled() && b->GetType() == type && b->GetFixtureList()) found.push_back(b);
    return found;
}

// Instantiates the item in the room and reads its bodies once its hinges are built; with no
// item, reads the room itself.
Blueprint blueprintOf(const engine::Template* item) {
    engine::Engine eng;
    eng.registerScene(1, game::buildRoom);
    eng.loadSceneNow(1);
    std::vector<b2Body*> before = enabledBodies(eng.scene().physics().world(), b2_dynamicBody);
    if (item) eng.scene().instantiate(*item, {kSpawnPoint.x, kSpawnPoint.y});
    eng.runFrame(kStep);  // one step builds its hinges
    std::vector<b2Body*> bodies = enabledBodies(eng.scene().physics().world(), b2_dynamicBody);
    std::erase_if(bodies, [&](b2Body* b) {
        return std::find(before.begin(), before.end(), b) != before.end();
    });
    if (!item) {  // the room itself: its walls and floor, and its own figure
        bodies = enabledBodies(eng.scene().physics().world(), b2_staticBody);
        bodies.insert(bodies.end(), before.begin(), before.end());
    }
    Blueprint print;
    readParts(bodies, print);
    readHinges(bodies, print);
    return print;
}

struct Blueprints {
    Blueprint room = blueprintOf(nullptr);
    Blueprint figure = blueprintOf(&game::figureTemplate(1));
    Blueprint item = blueprintOf(&pileItem());
};

// Read before any pile is built: reading runs an engine of its own, and one runs at a time.
const Blueprints& blueprints() {
    static const Blueprints prints;
    return prints;
}

// Steps a raw world in the game's frames, its hinges driven as the game's figures drive theirs.
class RawFrames {
  public:
    explicit RawFrames(b2World& world) : world_(world) {}
    void frame() {
        accumulator_ += kFrame;
        while (accumulator_ + 1e-7 >= kStep) {
            accumulator_ -= kStep;
            driveHinges();
            world_.Step(kStep, kVelocityIterations, kPositionIterations);
            times_.add(world_);
        }
    }
    StepTimes& profile() {
        times_ = {};
        return times_;
    }

  private:
    // The game's figures drive every motorised hinge back to the angle it was built at, the
    // nearer the slower; the raw figures do the same, or they would heap up limp and denser.
    void driveHinges() {
        constexpr float kGain = 2.0f, kSlackDegrees = 0.25f, kFastestDegrees = 90.0f;
        for (b2Joint* j = world_.GetJointList(); j; j = j->GetNext()) {
            if (j->GetType() != e_revoluteJoint) continue;
            auto* hinge = static_cast<b2RevoluteJoint*>(j);
            if (!hinge->IsMotorEnabled()) continue;
            float error = -hinge->GetJointAngle() / b2_pi * 180.0f;
            float speed = std::fabs(error) < kSlackDegrees
                              ? 0.0f
                              : std::clamp(error * kGain, -kFastestDegrees, kFastestDegrees);
            hinge->SetMotorSpeed(speed / 180.0f * b2_pi);
        }
    }
    b2World& world_;
    double accumulator_ = 0;
    StepTimes times_;
};

// The raw program: the room's static shapes, then the same drops and frames.
class RawPile {
  public:
    explicit RawPile(Load load) : world_({0, -9.81f}) {
        world_.SetContinuousPhysics(false);
        place(blueprints().room, nextGroup_--);
        build = buildPile(*this, load);
    }
    void frame() { frames_.frame(); }
    void dropFigure(int) { place(blueprints().figure, nextGroup_--); }
    void dropItem() { place(blueprints().item, 0); }
    StepTimes& profile() { return frames_.profile(); }
    b2World& world() { return world_; }
    // Its figures' groups are on their fixtures already.
    bench::Groups figureGroups() const { return {}; }

    PileBuild build;

  private:
    // A figure's parts share one negative group, which stands in for the game's ignored pairs.
    void place(const Blueprint& print, int16 group) {
        std::vector<b2Body*> made;
        for (const Blueprint::Part& part : print.parts) {
            b2BodyDef def = part.body;
            def.position += kSpawnPoint;
            b2Body* body = world_.CreateBody(&def);
            for (b2FixtureDef fd : part.fixtures) {
                if (def.type == b2_dynamicBody) fd.filter.groupIndex = group;
                body->CreateFixture(&fd);
            }
            if (def.type == b2_dynamicBody) body->SetMassData(&part.mass);
            made.push_back(body);
        }
        for (const Blueprint::Hinge& h : print.hinges) {
            b2RevoluteJointDef def = h.def;
            def.bodyA = made[h.a];
            def.bodyB = made[h.b];
            world_.CreateJoint(&def);
        }
    }
    b2World world_;
    RawFrames frames_{world_};
    int16 nextGroup_ = -1;
};

// One pile of each kind at a time, kept while its cases run.
template <class Pile, class Key>
Pile& pileFor(Key key) {
    static std::unique_ptr<Pile> pile;
    static std::optional<Key> built;
    if (!pile || built != key) {
        pile.reset();  // one engine at a time
        pile = std::make_unique<Pile>(key);
        built = key;
    }
    return *pile;
}

GamePile& gamePile(const benchmark::State& state, Sweeping sweeping = Sweeping::Game) {
    return pileFor<GamePile>(GameLoad{loadOf(state), sweeping});
}

RawPile& rawPile(const benchmark::State& state) {
    return pileFor<RawPile>(loadOf(state));
}

// How much of the pile is awake: a pile gone to sleep would measure nothing.
void countBodies(benchmark::State& state, b2World& world) {
    int awake = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        awake += b->IsAwake() && b->IsEnabled() && b->GetType() == b2_dynamicBody;
    state.counters["bodies"] = world.GetBodyCount();
    state.counters["awake"] = awake;
}

// Box2D's own share of a frame, and the contacts it kept.
void reportSteps(benchmark::State& state, b2World& world, const StepTimes& times, double frames) {
    state.counters["box2d_ms"] = times.stepMs / frames;
    state.counters["toi_ms"] = times.toiMs / frames;
    state.counters["contacts"] = world.GetContactCount();
}

template <class Pile>
void runFrames(benchmark::State& state, Pile& pile) {
    StepTimes& times = pile.profile();
    for (auto _ : state) pile.frame();
    countBodies(state, pile.world());
    reportSteps(state, pile.world(), times, static_cast<double>(state.iterations()));
}

// The time is a frame of the drop phase, measured once as the pile was built.
void reportDrop(benchmark::State& state, const PileBuild& build) {
    for (auto _ : state) state.SetIterationTime(build.drop.frameMs / 1000.0);
    state.counters["box2d_ms"] = build.drop.box2dMs;
    state.counters["toi_ms"] = build.drop.toiMs;
    state.counters["settle_ms"] = build.settle.frameMs;
    state.counters["settle_box2d_ms"] = build.settle.box2dMs;
    state.counters["settle_toi_ms"] = build.settle.toiMs;
}

void GameDrop(benchmark::State& state) {
    reportDrop(state, gamePile(state).build);
}

void RawDrop(benchmark::State& state) {
    reportDrop(state, rawPile(state).build);
}

void DropContinuousOnEveryBody(benchmark::State& state) {
    reportDrop(state, gamePile(state, Sweeping::ContinuousOnEveryBody).build);
    countBodies(state, gamePile(state, Sweeping::ContinuousOnEveryBody).world());
}

void GameFrame(benchmark::State& state) {
    runFrames(state, gamePile(state));
}

void RawFrame(benchmark::State& state) {
    runFrames(state, rawPile(state));
}

// The game's settled pile, this once with continuous collision on every body.
void GameFrameContinuousOnEveryBody(benchmark::State& state) {
    GamePile& pile = gamePile(state);
    pile.setSweeping(Sweeping::ContinuousOnEveryBody);
    runFrames(state, pile);
    pile.setSweeping(Sweeping::Game);
}

// A pile and a raw copy of it, each window copied afresh and stepped one untimed frame (the copy
// finds its contacts anew) before both run the same frames. The time is the copy's frame;
// pile_ms is the pile's over the same windows.
template <class Pile>
void runBesideACopy(benchmark::State& state, Pile& pile) {
    double pileMs = 0, copyMs = 0;
    for (auto _ : state) {
        b2World copy(pile.world().GetGravity());
        copy.SetContinuousPhysics(false);
        bench::copyWorld(pile.world(), copy, pile.figureGroups());
        RawFrames raw(copy);
        pile.frame();
        raw.frame();
        pileMs += millisecondsOf([&] {
            for (int f = 0; f < kWindowFrames; ++f) pile.frame();
        });
        double windowMs = millisecondsOf([&] {
            for (int f = 0; f < kWindowFrames; ++f) raw.frame();
        });
        copyMs += windowMs;
        state.SetIterationTime(windowMs / 1000.0 / kWindowFrames);
    }
    countBodies(state, pile.world());
    state.counters["pile_ms"] = pileMs / (static_cast<double>(state.iterations()) * kWindowFrames);
    state.counters["pile_over_copy"] = pileMs / copyMs;
}

// The game's overhead on the very same pile.
void GamePileBesideACopy(benchmark::State& state) {
    runBesideACopy(state, gamePile(state));
}

// The same for the raw pile: what a fresh copy gains by itself (its bodies and contacts laid
// out anew in memory), to be told from the game's overhead.
void RawPileBesideACopy(benchmark::State& state) {
    runBesideACopy(state, rawPile(state));
}

// The settled heap's frame; awake_ms is the same heap's frame with every body awake, and
// asleep_over_awake the first over the second.
void SettledPileBesideAwake(benchmark::State& state) {
    constexpr int kFigures = 150, kSettleSeconds = 10, kAwakeFrames = 120;
    engine::random().seed(1);
    engine::Engine eng;
    eng.registerScene(1, game::buildRoom);
    eng.loadSceneNow(1);
    game::testing::dropFigurePile(eng, kFigures);
    for (int f = 0; f < kSettleSeconds * 60; ++f) eng.runFrame(kFrame);
    b2World& world = eng.scene().physics().world();
    countBodies(state, world);
    double asleepMs = 0;
    for (auto _ : state) {
        double ms = millisecondsOf([&] { eng.runFrame(kFrame); });
        asleepMs += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    asleepMs /= static_cast<double>(state.iterations());
    world.SetAllowSleeping(false);
    double awakeMs = millisecondsOf([&] {
                         for (int f = 0; f < kAwakeFrames; ++f) eng.runFrame(kFrame);
                     }) /
                     kAwakeFrames;
    state.counters["awake_ms"] = awakeMs;
    state.counters["asleep_over_awake"] = asleepMs / awakeMs;
}

void registerLoad(int figures, int items, bool withContinuous = false) {
    for (int pile = 0; pile < kPiles; ++pile) {
        auto add = [&](const char* name, void (*fn)(benchmark::State&)) {
            return benchmark::RegisterBenchmark(name, fn)
                ->Args({figures, items, pile})
                ->ArgNames({"figures", "items", "pile"})
                ->Unit(benchmark::kMillisecond);
        };
        // In this order: each builds the pile it needs, dropping the one before.
        if (withContinuous)
            add("DropContinuousOnEveryBody", DropContinuousOnEveryBody)
                ->UseManualTime()
                ->Iterations(1);
        add("GameDrop", GameDrop)->UseManualTime()->Iterations(1);
        add("GameFrame", GameFrame);
        if (withContinuous) add("GameFrameContinuousOnEveryBody", GameFrameContinuousOnEveryBody);
        add("GamePileBesideACopy", GamePileBesideACopy)->UseManualTime()->Iterations(kWindows);
        add("RawDrop", RawDrop)->UseManualTime()->Iterations(1);
        add("RawFrame", RawFrame);
        add("RawPileBesideACopy", RawPileBesideACopy)->UseManualTime()->Iterations(kWindows);
    }
}

}  // namespace

int main(int argc, char** argv) {
    blueprints();
    // Its own engine, built and gone before the piles below.
    benchmark::RegisterBenchmark("SettledPileBesideAwake", SettledPileBesideAwake)
        ->UseManualTime()
        ->Iterations(300)
        ->Unit(benchmark::kMillisecond);
    // Each load's cases side by side; the piles are built in this order.
    registerLoad(50, 0);
    registerLoad(100, 0);
    registerLoad(200, 0, true);
    registerLoad(200, 500);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
