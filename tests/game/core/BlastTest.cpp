/*
 * Checks what a blast does to figures, loose bodies, blood, barrels and the speed of time, first
 * on single objects, then through the panel's detonate handlers, and at last in the whole room
 * with its guard. Most single-object tests place things, call blast() and run one physics step,
 * because a push shows as velocity only after a step. The expected speed is push times step over
 * mass while that stays low, and slow motion shortens the step, so tests that count on the normal
 * step leave it off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <span>

#include "content/items/Blood.h"
#include "content/items/Catalog.h"
#include "content/items/Explosives.h"
#include "content/items/Figures.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Particle.h"
#include "game/core/RoomGuard.h"
#include "game/core/blast.h"
#include "game/devices/buttonGlobalGO.h"
#include "game/hazards/bureExplode.h"
#include "tests/support/FloatingFixture.h"
#include "tests/support/RoomFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

const engine::Template& explosive(const std::string& name) {
    return templateNamed(explosiveTemplates(), name);
}

// The comparisons after one step need bodies that nothing but the blast moves: a body at the
// centre, for one, is expected to have a velocity of exactly zero.
class BlastTest : public FloatingTest {
  protected:
    // A strong charge with blood. Slow motion is on unless refused, which also cuts the physics
    // step from 0.02 s to 0.005 s for whatever runs afterwards.
    static BlastValues charge(Vec2 at, bool slowMotion = true) {
        return {.centre = at,
                .radius = 7,
                .push = 10000,
                .slowMotion = slowMotion,
                .blood = &bloodTemplate()};
    }
    // One physics step of the current length: the frame's real time is the step over the
    // time scale, and nothing has run before, so the accumulator is empty.
    void oneStep() { engine.runFrame(engine.time().fixedDeltaTime / engine.time().timeScale); }
};

// With a radius of 7, the figures 2 and 6.5 away die and the one 8 away stands. The one 3 away has
// already fallen, so its health of -4 must stay and it must add no blood: two splashes, not three.
TEST_F(BlastTest, KillsEachStandingFigureInTheRadiusOnceWithOneBlood) {
    stick& near = figureAt({2, 0});
    stick& edge = figureAt({0, -6.5f});
    stick& lying = figureAt({-3, 0});
    lying.stayOff();
    lying.health = -4;
    stick& outside = figureAt({8, 0});
    blast(charge({0, 0}));
    EXPECT_FALSE(near.stay);
    EXPECT_EQ(near.health, 0);
    EXPECT_FALSE(edge.stay);
    EXPECT_EQ(lying.health, -4) << "a fallen figure is not killed again";
    EXPECT_TRUE(outside.stay);
    EXPECT_EQ(splashes(), 2);
}

TEST_F(BlastTest, AWholeFigureBleedsOnceAndEveryPartFliesAwayFromTheCentre) {
    engine::SceneObject& root = scene().instantiate(figureTemplate(1), {1.5f, -1});
    stick& figure = *root.getComponent<stick>();
    // Lets the new figure run a frame before the blast reaches it.
    runFrames(1);
    blast(charge({0, 0}));
    EXPECT_FALSE(figure.stay);
    EXPECT_EQ(splashes(), 1);
    oneStep();
    // The figure stands to the right of the centre, so flying away means a positive x velocity for
    // its parts. At mass 1 the push alone would give 10000 * 0.005 = 50 units a second, which
    // leaves room above the limit of 5 for easing and for parts that hold each other back.
    for (const auto& part : figure.childrens) {
        SCOPED_TRACE(part->object().name());
        EXPECT_GT(part->object().body()->velocity().x, 5);
    }
}

TEST_F(BlastTest, TheNameTestDecidesWhoDiesAndTheTagAloneIsNotEnough) {
    struct Case {
        const char* rootName;
        const char* rootTag;
        bool dies;
    };
    // The third row dies without the tag, and the last two live in spite of it, so tag and name
    // are told apart in both directions.
    const Case cases[] = {
        {"Stick(Clone)", "stick", true},     {"Stick2(Clone)", "stick", true},
        {"Stick3(Clone)", "Untagged", true}, {"Stick4(Clone)", "stick", false},
        {"zombie1Real", "stick", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rootName);
        stick& figure = figureAt({1, 0}, c.rootName, c.rootTag);
        blast(charge({0, 0}, false));
        EXPECT_EQ(!figure.stay, c.dies);
        // Removed before the next round, so that one figure at a time stands in the blast. Slow
        // motion is off in this loop for a like reason: time stays the same from case to case.
        scene().destroy(figure.object());
    }
}

// The bodies at 1 and at 6 both get 20 units a second, so the push does not fade with distance.
// The one at 8 lies outside the radius of 7, and the one at the very centre has no direction to
// fly in and must stay still rather than get a broken velocity.
TEST_F(BlastTest, EveryBodyGetsThePushAwayFromTheCentreWhateverItsDistance) {
    engine::SceneObject& centre = floating("centre", {0, 0});
    engine::SceneObject& right = floating("right", {1, 0});
    engine::SceneObject& below = floating("below", {0, -6});
    engine::SceneObject& beyond = floating("beyond", {-8, 0});
    blast({.centre = {0, 0}, .radius = 7, .push = 1000});
    oneStep();  // 0.02 s at mass 1: 20 units a second
    EXPECT_EQ(centre.body()->velocity(), (Vec2{0, 0}));
    EXPECT_NEAR(right.body()->velocity().x, 20, 0.01);
    EXPECT_NEAR(right.body()->velocity().y, 0, 0.01);
    EXPECT_NEAR(below.body()->velocity().y, -20, 0.01);
    EXPECT_EQ(beyond.body()->velocity(), (Vec2{0, 0}));
}

// The order inside blast() shows in the result: 10000 * 0.005 / 5 is 10 units a second, where the
// normal step of 0.02 s would ask for 40. Mass 5 keeps the throw under 30, below which nothing is
// eased.
TEST_F(BlastTest, SlowMotionStartsBeforeThePushSoThePushActsOverTheShortStep) {
    engine::SceneObject& right = floating("right", {1, 0});
    right.body()->setMass(5);
    blast(charge({0, 0}));
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.25f);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.005f);
    EXPECT_TRUE(hub.slowMotionGo);
    oneStep();
    EXPECT_NEAR(right.body()->velocity().x, 10000 * 0.005f / 5, 0.01);
}

// The pushes of the firecrackers, the bombs and the mortar shell, at the normal step, on a
// figure's part (mass 1): the full throw up to 30 units a second, then ever less added.
TEST_F(BlastTest, AStrongerPushThrowsFasterButNothingReachesNinetyUnitsASecond) {
    float slower = 0;
    // In rising order, as each speed must beat the one before by more than 3. Uneased, these
    // pushes would give 20 to 260 units a second at mass 1.
    for (float push : {1000, 2000, 5000, 7000, 10000, 13000}) {
        SCOPED_TRACE(push);
        engine::SceneObject& part = floating("part", {-2, 0});
        blast({.centre = {0, 0}, .radius = 7, .push = push});
        oneStep();
        // The part lies to the left of the centre, so its speed is the negated x velocity.
        float speed = -part.body()->velocity().x;
        EXPECT_GT(speed, slower + 3);
        EXPECT_LT(speed, 90);
        slower = speed;
        scene().destroy(part);
    }
    engine::SceneObject& part = floating("part", {-2, 0});
    engine::SceneObject& shard = floating("shard", {0, 2}, {0.1f, 0.1f});
    // So light that 1000 * 0.02 / 0.05 asks for 400 units a second from the weakest push: the
    // easing depends on the speed asked for, not on the push.
    shard.body()->setMass(0.05f);
    blast({.centre = {0, 0}, .radius = 7, .push = 1000});
    oneStep();
    EXPECT_NEAR(part.body()->velocity().x, -20, 0.01) << "a firecracker's full throw";
    EXPECT_GT(shard.body()->velocity().y, 75) << "400 units a second, eased";
    EXPECT_LT(shard.body()->velocity().y, 90);
}

// Slow motion ends once its timer passes 0.5 s of scaled time. The 60 frames gather about 0.25 s,
// and 62 more bring it just past the end. Had the second blast started the timer anew, it would
// stand near 0.26 s and slow motion would still be on.
TEST_F(BlastTest, ASecondBlastDoesNotLengthenSlowMotion) {
    blast(charge({0, 0}));
    runFrames(60);  // a quarter of a second of real time at a quarter speed
    float gathered = hub.slowMotionTimer;
    ASSERT_GT(gathered, 0.2f);
    blast(charge({0, 0}));
    EXPECT_FLOAT_EQ(hub.slowMotionTimer, gathered);
    runFrames(62);
    EXPECT_FALSE(hub.slowMotionGo) << "over 0.5 s of scaled time after the first blast";
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f);
}

TEST_F(BlastTest, BloodIsNeitherPushedNorTakenForAFigure) {
    // Bears the name of a splash but is otherwise a plain floating body, so the name alone has to
    // spare it.
    engine::SceneObject& splash = floating("blood(Clone)", {1, 0});
    blast(charge({0, 0}, false));
    oneStep();
    EXPECT_EQ(splash.body()->velocity(), (Vec2{0, 0}));
}

TEST_F(BlastTest, ASplashsDropletsAreNeitherPushedNorTakenForAFigure) {
    engine::SceneObject& splash = scene().instantiate(bloodTemplate(), {1, 0});
    runFrames(3);  // burst apart
    std::vector<engine::Particle*> drops;
    for (engine::SceneObject* o : splash.children()) {
        auto* drop = o->getComponent<engine::Particle>();
        ASSERT_NE(drop, nullptr);
        drop->setGravityScale(0);  // held where they are, so that only a push could move them
        drop->setVelocity({0, 0});
        drops.push_back(drop);
    }
    ASSERT_FALSE(drops.empty());
    blast(charge({0, 0}, false));
    // The one splash counted is the one placed above; a second would mean that the blast took a
    // droplet for a figure.
    EXPECT_EQ(splashes(), 1) << "no blood of its own";
    oneStep();
    for (engine::Particle* drop : drops) EXPECT_EQ(drop->velocity(), (Vec2{0, 0}));
}

TEST_F(BlastTest, EveryDropletOfASplashBearsTheNameThatBlastsPassOver) {
    engine::SceneObject& splash = scene().instantiate(bloodTemplate(), {0, 0});
    // Without this the loop below would pass on a splash with no droplets. No frame has run, so
    // the names must be there from the moment the splash is made.
    ASSERT_GT(splash.childCount(), 0u);
    for (engine::SceneObject* droplet : splash.children())
        EXPECT_EQ(droplet->name(), "blood(Clone)");
}

TEST_F(BlastTest, ABarrelInTheRadiusIsArmedAndPushedAndOneWithoutABodyIsArmedToo) {
    engine::SceneObject& barrel = spawn(explosive("bure2"), {2, 0});
    // A barrel with a collider but no body: blast() must arm it without having anything to push.
    engine::SceneObject& fixed = scene().createObject("bure2(Clone)");
    fixed.setPosition({-2, 0});
    fixed.addComponent<engine::BoxCollider>();
    auto& fixedBarrel = fixed.addComponent<bureExplode>();
    blast(charge({0, 0}));
    EXPECT_EQ(barrel.getComponent<bureExplode>()->exp, 1);
    EXPECT_EQ(fixedBarrel.exp, 1);
    oneStep();
    EXPECT_GT(barrel.body()->velocity().x, 1);
}

// The panel's four explosives, each with the values of its row.
struct Detonation {
    // Pointers to members let one test body serve all four explosives: the handler is called on
    // the panel, and the slot and button are fields of the hub.
    const char* name;
    void (buttonGlobalGO::*handler)();
    ObjectRef display::*slot;
    ObjectRef display::*button;
    float radius;
    float push;
    bool slowMotion;
    float scale;
};
// The two charges start slow motion and the two firecrackers do not, so the same checks run at
// steps of 0.005 s and 0.02 s.
const Detonation kDetonations[] = {
    {"charge 1", &buttonGlobalGO::onClickDetonate1, &display::globalDetonate,
     &display::detonateButton, 7, 10000, true, 1},
    {"charge 2", &buttonGlobalGO::onClickDetonate2, &display::globalDetonate2,
     &display::detonate2Button, 11, 10000, true, 4},
    {"firecracker 1", &buttonGlobalGO::onClickPetarda1, &display::globalPetarda,
     &display::petardaButton, 3, 1000, false, 1.5f},
    {"firecracker 2", &buttonGlobalGO::onClickPetarda2, &display::globalPetarda2,
     &display::petarda2Button, 5, 2000, false, 1.5f},
};

class DetonationTest : public BlastTest, public ::testing::WithParamInterface<Detonation> {
  protected:
    // Wires by hand what the handlers use: sound, effect, blood, and the row's own slot and button
    // on the hub. The slot starts empty, so a test that wants a blast has to call armDevice()
    // first.
    DetonationTest() {
        engine::SceneObject& p = scene().createObject("panel");
        panel = &p.addComponent<buttonGlobalGO>();
        panel->aSource = p.addComponent<engine::SoundSource>();
        panel->audioClip = clip("boom", 1.5f);
        panel->explosion = &effect;
        panel->blood = &bloodTemplate();
        button = &scene().createObject("button");
        hub.*GetParam().slot = nullptr;
        hub.*GetParam().button = *button;
    }
    // Puts a device in the row's slot. The slot refers to the object without keeping it alive:
    // once the device is destroyed, the slot reads as empty.
    engine::SceneObject& armDevice(Vec2 at) {
        engine::SceneObject& device = floating("device", at);
        hub.*GetParam().slot = device;
        return device;
    }
    void press() { (panel->*GetParam().handler)(); }

    // Builds nothing of its own, so the object named explosion(Clone) shows only what the handler
    // did to it, such as its scale.
    engine::Template effect{"explosion", nullptr};
    buttonGlobalGO* panel = nullptr;
    engine::SceneObject* button = nullptr;
};

TEST_P(DetonationTest, BlastsWithTheValuesOfItsRowThenTheDeviceAndItsButtonAreGone) {
    const Detonation& row = GetParam();
    engine::Ref<engine::SceneObject> device = armDevice({0, 0});
    // The figures stand 0.4 inside the radius on the right and 0.4 outside it on the left. For the
    // row with radius 3 that is x = 2.6 and x = -3.4, so a radius taken from another row would
    // fail.
    stick& inside = figureAt({row.radius - 0.4f, 0});
    stick& outside = figureAt({-row.radius - 0.4f, 0});
    engine::SceneObject& loose = floating("loose", {0, 1});
    loose.body()->setMass(5);  // heavy enough that no row reaches the fastest throw
    press();
    EXPECT_FALSE(device);
    EXPECT_FALSE(hub.*row.slot);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(inside.stay);
    EXPECT_TRUE(outside.stay);
    EXPECT_EQ(hub.slowMotionGo, row.slowMotion);
    EXPECT_TRUE(panel->aSource->isPlaying());
    engine::SceneObject* shown = scene().find("explosion(Clone)");
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->localScale().x, row.scale);
    EXPECT_FLOAT_EQ(shown->localScale().y, row.scale);
    // Read after the press, since the charges have shortened the step by then. Charge 1 gives
    // 10000 * 0.005 / 5 = 10 units a second, firecracker 2 gives 2000 * 0.02 / 5 = 8.
    float step = engine.time().fixedDeltaTime;
    oneStep();
    EXPECT_NEAR(loose.body()->velocity().y, row.push * step / 5, 0.01f);
}

// Two ways to have nothing to set off: a slot that was never filled and one whose device was
// destroyed later. Neither press may hide the button, which would otherwise vanish without a
// blast.
TEST_P(DetonationTest, AnEmptySlotOrADeviceThatIsGoneDoesNothing) {
    button->setActive(true);
    press();  // never filled
    engine::SceneObject& device = armDevice({0, 0});
    scene().destroy(device);  // deleted in the bin
    press();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(hub.slowMotionGo);
    EXPECT_EQ(scene().find("explosion(Clone)"), nullptr);
    EXPECT_FALSE(panel->aSource->isPlaying());
}

TEST_P(DetonationTest, ASecondPressAfterTheBlastFindsTheSlotEmpty) {
    armDevice({0, 0});
    press();
    // The traces of the first blast are put back by hand, so that a second one could not go
    // unnoticed. No frame runs in between, and the single explosion counted is the first press's.
    hub.slowMotionGo = false;
    button->setActive(true);
    press();
    EXPECT_FALSE(hub.slowMotionGo);
    EXPECT_EQ(countNamed("explosion(Clone)"), 1);
}

// Each blast strength under the standing figure of the real room, in its middle and in a corner,
// and three barrels going off together under it.
struct RoomBlast {
    const char* name;
    float push;
    bool slowMotion;
    int blasts;
};
const RoomBlast kRoomBlasts[] = {
    {"firecracker", 2000, false, 1}, {"charge", 10000, true, 1},       {"bomb1", 5000, false, 1},
    {"bomb2", 13000, false, 1},      {"threeBarrels", 10000, true, 3},
};

class BlastInTheRoomTest : public RoomTest, public ::testing::WithParamInterface<RoomBlast> {};

TEST_P(BlastInTheRoomTest, NothingTheBlastThrowsLeavesTheRoom) {
    const RoomBlast& c = GetParam();
    // The middle of the room, then one unit from the right wall, where the figure has the least
    // space to be thrown. The room is loaded again for each place, so the guard and its box are
    // looked up after that.
    for (float x : {0.0f, kWallInnerX - 1}) {
        SCOPED_TRACE(x);
        loadRoom();
        const RoomBox& room = named("Room").getComponent<RoomGuard>()->inside;
        named("Stick(Clone)").setPosition({x, kFloorTop});
        runFrames(60);
        // All blasts go off before the next frame. One alone lies half a unit to the left of the
        // figure; three lie at -0.5, 0 and +0.5 from it, so their pushes add up in the same step.
        for (int i = 0; i < c.blasts; ++i)
            blast({.centre = {x - 0.5f + 0.5f * static_cast<float>(i), kFloorTop + 0.2f},
                   .radius = 7,
                   .push = c.push,
                   .slowMotion = c.slowMotion});
        // Looked at after each frame, since a body that got out and came back would be missed by a
        // check at the end.
        for (int frame = 0; frame < 60 * 8; ++frame) {
            runFrames(1);
            ASSERT_TRUE(bodiesOutside(scene(), room).empty()) << "at frame " << frame;
        }
        EXPECT_EQ(named("Room").getComponent<RoomGuard>()->strays, 0)
            << named("Room").getComponent<RoomGuard>()->lastStray;
    }
}

INSTANTIATE_TEST_SUITE_P(Blasts, BlastInTheRoomTest, ::testing::ValuesIn(kRoomBlasts),
                         [](const auto& test) { return std::string(test.param.name); });

// As a restless player does: 100 to 300 items from every card piled at the spawn point, then
// blasts of every strength among them.
class FloodTest : public RoomTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(FloodTest, APileOfItemsBlownApartStaysInTheRoom) {
    std::mt19937 draws(GetParam());
    // A plain remainder instead of a standard distribution, whose results differ between
    // libraries: a seed then makes the same draws everywhere and a failing pile can be repeated.
    auto below = [&](size_t n) { return static_cast<size_t>(draws() % n); };
    loadRoom();
    const RoomGuard& guard = *named("Room").getComponent<RoomGuard>();
    std::span<const CatalogEntry> cards = catalog();
    // 100 + below(201) gives 100 to 300 items. They arrive at one point 1 to 6 frames apart, so
    // new ones land in a pile that is still moving.
    for (size_t i = 0, n = 100 + below(201); i < n; ++i) {
        engine::SceneObject& item =
            scene().instantiate(*cards[below(cards.size())].item, {0, 1.5f});
        hub->globalList.emplace_back(item);
        runFrames(1 + static_cast<int>(below(6)));
    }
    const float pushes[] = {1000, 2000, 5000, 7000, 10000, 13000};
    for (int b = 0; b < 10; ++b) {
        // x runs from -10 to 10, y from 0.5 to 3.5 above the floor. The braces here and in the
        // call below fix the order of the draws from left to right.
        Vec2 at{static_cast<float>(below(21)) - 10,
                kFloorTop + 0.5f + static_cast<float>(below(4))};
        blast({.centre = at, .radius = 7, .push = pushes[below(6)], .slowMotion = below(2) == 0});
        // Too short for slow motion to run out, so later blasts can go off while an earlier one
        // still slows time.
        for (int frame = 0; frame < 40; ++frame) {
            runFrames(1);
            ASSERT_TRUE(bodiesOutside(scene(), guard.inside).empty()) << b << " " << frame;
        }
    }
    // Time for the pile to settle. Positions are no longer checked frame by frame here; the
    // guard's count covers this stretch as well.
    runFrames(600);
    EXPECT_EQ(guard.strays, 0) << guard.lastStray;
}

INSTANTIATE_TEST_SUITE_P(Seeds, FloodTest, ::testing::Values(1u, 2u, 3u));

INSTANTIATE_TEST_SUITE_P(Panel, DetonationTest, ::testing::ValuesIn(kDetonations),
                         [](const auto& test) {
                             std::string name = test.param.name;
                             // Test names may hold only letters, digits and underscores, so
                             // "charge 1" becomes "charge1".
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace game::testing
