#include <gtest/gtest.h>

#include <limits>

#include "content/items/Toys.h"
#include "content/items/Weapons.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/core/stick.h"
#include "game/core/stickPress.h"
#include "game/weapons/metak1.h"
#include "tests/support/RoomFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

class TunnellingTest : public RoomTest {
  protected:
    TunnellingTest() { loadRoom(); }
    stick& roomFigure() { return *named("Stick(Clone)").getComponent<stick>(); }
    void runSteps(int steps) {
        for (int i = 0; i < steps; ++i) engine.runFrame(0.02f);
    }
};

struct Throw {
    const char* at;
    Vec2 from;  // above the floor's top and inside the walls' inner faces
    Vec2 velocity;
};

const Throw kThrows[] = {
    {"floor", {8, 3}, {0, -150}},
    {"left wall", {-kWallInnerX + 3, 3}, {-150, 0}},
    {"right wall", {kWallInnerX - 3, 3}, {150, 0}},
    {"left corner", {-kWallInnerX + 3, 3}, {-106, -106}},
    {"right corner", {kWallInnerX - 3, 3}, {106, -106}},
};

// Without the sweep for fast ordinary bodies the floor and walls must hold by their thickness.
class ThrowTest : public TunnellingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ThrowTest, AnItemThrownHardIntoTheFloorOrAWallStaysInTheRoom) {
    if (!GetParam())
        scene().physics().fastBodySweep().setFastStepDistance(
            std::numeric_limits<float>::infinity());
    const engine::Template* safe = nullptr;
    for (const engine::Template* t : toyTemplates())
        if (t->name == "sef1") safe = t;
    ASSERT_NE(safe, nullptr);
    const engine::Template* items[] = {safe, meleeTemplates()[0]};  // a heavy crate, a knife
    for (const engine::Template* item : items) {
        for (const Throw& t : kThrows) {
            Vec2 from = t.from + Vec2{0, kFloorTop};
            engine::SceneObject& thrown = scene().instantiate(*item, from);
            runSteps(1);
            thrown.body()->setVelocity(t.velocity);
            runSteps(50);
            Vec2 at = thrown.position();
            EXPECT_GT(at.y, kFloorTop - 0.1f) << item->name << " into the " << t.at;
            EXPECT_GT(at.x, -kWallInnerX + 0.1f) << item->name << " into the " << t.at;
            EXPECT_LT(at.x, kWallInnerX - 0.1f) << item->name << " into the " << t.at;
            scene().destroy(thrown);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sweep, ThrowTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "On" : "Off"; });

// A shot leaves through the muzzle point, 5.2 degrees off the barrel, so it passes below the
// torso it aims at when fired leftwards and above it when fired rightwards, the farther the
// more. From these distances it meets a shin (0.16 wide) or the head: a bullet moves a unit a
// step, so only the sweep keeps it from passing them.
struct Shot {
    const char* from;
    float dx;  // from the torso
    const char* hits;
};
const Shot kShots[] = {{"the right", 14, "a shin"}, {"the left", -7, "the head"}};

TEST_F(TunnellingTest, EveryGunHitsAFigureFromAfar) {
    for (const Shot& shot : kShots) {
        for (const engine::Template* gunTemplate : firearmTemplates()) {
            loadRoom();
            stick& figure = roomFigure();
            Vec2 torso = figure.childrens[1]->object().position();
            engine::SceneObject& gun = scene().instantiate(*gunTemplate, torso + Vec2{shot.dx, 0});
            gun.body()->setGravityScale(0);
            gun.getComponent<stickPress>()->press = true;
            runSteps(26 + 20);  // the first shot leaves after 0.5 s, the next not yet
            EXPECT_EQ(figure.health, 10 - metak1::bulletDamage(gun.name()))
                << gun.name() << " from " << shot.from << " at " << shot.hits;
        }
    }
}

}  // namespace
}  // namespace game::testing
