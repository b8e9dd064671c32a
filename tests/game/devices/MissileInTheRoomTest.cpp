#include <gtest/gtest.h>

#include "content/items/Launchers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "tests/support/RoomFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

class MissileInTheRoomTest : public RoomTest {};

// A missile that misses every figure must not bounce about the room for good, out of reach of
// the bin and of delete-all: the floor and the walls set it off.
TEST_F(MissileInTheRoomTest, AMissileThatMeetsTheFloorOrAWallGoesOffThereAndIsGone) {
    struct Case {
        const char* target;
        Vec2 from, velocity;
    };
    const Case cases[] = {
        {"floor", {8, 0}, {0, -20}},
        {"left wall", {-20, 0}, {-20, 0}},
        {"right wall", {20, 0}, {20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        loadRoom();
        engine::SceneObject& m = scene().instantiate(missileTemplate(), c.from, 0, true);
        m.body()->setVelocity(c.velocity);
        engine::Ref<engine::SceneObject> missile = m;
        runFrames(60);
        ASSERT_TRUE(missile);
        EXPECT_FALSE(m.getComponent<engine::BoxCollider>()->enabled()) << "went off";
        runFrames(200);
        EXPECT_FALSE(missile) << "removed after its blast";
    }
}

}  // namespace
}  // namespace game::testing
