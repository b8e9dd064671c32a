/*
 * Checks how the room guard deals with bodies that end up outside the room or whose position or
 * speed is no longer a finite number. The tests load the room, move an object or write bad state
 * straight into Box2D, run frames and look at what is left. Items, bullets and spawned figures
 * disappear, and the hand and the detonate button are cleared with a held charge. The room's own
 * figure is made again at its start instead, and a body merely pressed into the floor is left to
 * the physics.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/items/Explosives.h"
#include "content/items/Figures.h"
#include "content/items/Weapons.h"
#include "engine/physics/RigidBody.h"
#include "game/core/RoomGuard.h"
#include "game/core/stick.h"
#include "game/core/stickPress.h"
#include "tests/support/RoomFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Ordered comparisons with this value are false, so a check of the form "beyond the wall" would
// not notice a body that has it.
constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();

class RoomGuardTest : public RoomTest {
  protected:
    RoomGuardTest() { loadRoom(); }
    RoomGuard& guard() { return *named("Room").getComponent<RoomGuard>(); }
    // Lists the new object in globalList as a spawned one. The room's own figure stays out of that
    // list, even after it has been made again.
    engine::SceneObject& spawned(const engine::Template& t, Vec2 at) {
        engine::SceneObject& o = scene().instantiate(t, at);
        hub->globalList.emplace_back(o);
        return o;
    }
    // What a fault would leave: Box2D's own state, past every check of the engine's.
    static void corrupt(engine::RigidBody& body, b2Vec2 position, b2Vec2 velocity) {
        body.box2dBody()->SetTransform(position, 0);
        body.box2dBody()->SetLinearVelocity(velocity);
    }
};

TEST_F(RoomGuardTest, AHeldItemFoundOutsideIsRemovedAsTheBinRemovesIt) {
    engine::SceneObject& charge = spawned(*explosiveTemplates()[0], {0, 0});
    engine::Ref<engine::SceneObject> item = charge;
    // The flag, the pressed instance and the registered grab together put the charge in the hand.
    // The button must be showing after that, or its later disappearance would prove nothing.
    charge.getComponent<stickPress>()->press = true;
    hub->pressedInst = charge;
    hub->registerGrab(charge);
    ASSERT_TRUE(hub->detonateButton->activeSelf());
    runFrames(1);
    // The wall's inner face is at 30, so the charge lands at x = 40, the number expected in the
    // stray message below.
    charge.setPosition({kWallInnerX + 10, 0});  // beyond the right wall
    runFrames(1);
    EXPECT_FALSE(item);
    EXPECT_FALSE(hub->pressedInst);
    EXPECT_FALSE(hub->detonateButton->activeSelf());
    EXPECT_EQ(guard().strays, 1);
    EXPECT_EQ(guard().lastStray.rfind("'box(Clone)' at (40, ", 0), 0u) << guard().lastStray;
}

TEST_F(RoomGuardTest, TheRoomsOwnFigureFoundOutsideIsMadeAgainStandingAtItsStart) {
    // The reference goes empty once this very object is destroyed, while a lookup by name finds
    // whichever figure is there now. Together they tell a new figure from one that was only moved
    // back.
    engine::Ref<engine::SceneObject> lost = named("Stick(Clone)");
    runFrames(30);
    named("Stick(Clone)").setPosition({0, kFloorTop - 20});  // through the floor
    runFrames(1);
    EXPECT_FALSE(lost);
    engine::SceneObject& again = named("Stick(Clone)");
    EXPECT_EQ(again.position(), (Vec2{-3.5f, kFloorTop}));
    runFrames(60);
    stick& figure = *again.getComponent<stick>();
    EXPECT_TRUE(figure.stay);
    EXPECT_EQ(figure.health, 10);
    EXPECT_EQ(guard().strays, 1);
    EXPECT_TRUE(hub->globalList.empty()) << "still the room's own, kept by delete-all";
}

// A spawned figure, a bullet in flight and bodies whose numbers went bad are removed.
TEST_F(RoomGuardTest, SpawnedFiguresProjectilesAndBodiesThatAreNotANumberAreRemoved) {
    struct Case {
        const char* what;
        b2Vec2 position, velocity;
    };
    const Case cases[] = {
        {"below the floor", {0, kFloorTop - 5}, {0, -3}},
        {"above the ceiling", {0, kCeilingHeight + 5}, {0, 0}},
        {"at no place", {kNotANumber, 0}, {0, 0}},
        {"at no speed", {0, 0}, {0, kNotANumber}},
        {"at an endless speed", {0, 0}, {std::numeric_limits<float>::infinity(), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject& copy = spawned(figureTemplate(2), {5, kFloorTop});
        engine::SceneObject& shot = scene().instantiate(bulletTemplate(), {-5, 0});
        engine::Ref<engine::SceneObject> figure = copy, bullet = shot;
        runFrames(2);
        for (engine::SceneObject* part : copy.children())
            if (part->body()) corrupt(*part->body(), c.position, c.velocity);
        corrupt(*shot.body(), c.position, c.velocity);
        // Counted before the next frame, while the damaged bodies still exist, so this checks the
        // detection apart from the removal.
        EXPECT_EQ(bodiesOutside(scene(), guard().inside).size(), 12u) << "11 parts and a bullet";
        runFrames(1);
        EXPECT_FALSE(figure);
        EXPECT_FALSE(bullet);
        EXPECT_TRUE(bodiesOutside(scene(), guard().inside).empty());
    }
    int figures = 0;
    // A copy made again in each of the five rounds would leave six figures here instead of one.
    for (const auto& o : scene().objects())
        figures += !o->destroyed() && o->activeInHierarchy() && o->getComponent<stick>();
    EXPECT_EQ(figures, 1) << "the room's own figure, and no copy made";
}

TEST_F(RoomGuardTest, ABodyPressedIntoTheFloorIsStillInside) {
    // Two units below the floor's top still counts as inside, while five units below counted as
    // outside in the cases above. The lower limit lies between them, which gives contacts the room
    // to push a sunken body back up.
    engine::SceneObject& item = spawned(*explosiveTemplates()[0], {0, kFloorTop - 2});
    EXPECT_TRUE(bodiesOutside(scene(), guard().inside).empty());
    runFrames(30);
    EXPECT_GT(item.position().y, kFloorTop) << "pushed back up by the floor";
    EXPECT_EQ(guard().strays, 0);
}

}  // namespace
}  // namespace game::testing
