#include <gtest/gtest.h>

#include "content/items/Launchers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/core/RoomGuard.h"
#include "tests/support/RoomFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

class MissileInTheRoomTest : public RoomTest {};

// A missile or a shell that misses every figure must not bounce about the room for good, nor
// fly out over a wall, out of reach of the bin and of delete-all: the floor, the walls and the
// ceiling set it off, and no body leaves the room meanwhile.
TEST_F(MissileInTheRoomTest, AMissileOrAShellThatMeetsTheFloorAWallOrTheCeilingGoesOffThere) {
    struct Case {
        const char* target;
        const engine::Template* shot;
        Vec2 from, velocity;
    };
    const Case cases[] = {
        {"floor", &missileTemplate(), {8, 0}, {0, -20}},
        {"left wall", &missileTemplate(), {-20, 0}, {-20, 0}},
        {"right wall", &missileTemplate(), {20, 0}, {20, 0}},
        {"ceiling", &missileTemplate(), {0, 20}, {0, 20}},
        {"ceiling", &mortarShellTemplate(), {-20, 0}, {3, 30}},
        {"right wall's top", &mortarShellTemplate(), {-20, 25}, {40, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shot->name) + " into the " + c.target);
        loadRoom();
        const RoomBox& room = named("Room").getComponent<RoomGuard>()->inside;
        engine::SceneObject& m = scene().instantiate(*c.shot, c.from, 0, true);
        m.body()->setVelocity(c.velocity);
        engine::Ref<engine::SceneObject> missile = m;
        bool wentOff = false;
        for (int i = 0; i < 90; ++i) {
            runFrames(1);
            ASSERT_TRUE(bodiesOutside(scene(), room).empty()) << "left the room at frame " << i;
            engine::SceneObject* flying = missile.get();
            wentOff |= !flying || !flying->getComponent<engine::Collider>()->enabled();
        }
        EXPECT_TRUE(wentOff);
        runFrames(200);
        EXPECT_FALSE(missile) << "removed after its blast";
    }
}

}  // namespace
}  // namespace game::testing
