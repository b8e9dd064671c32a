/*
 * Checks which collider a point query returns where two overlap: the newer one wins, until
 * setPickable(false) takes it out of the query.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {
namespace {

class PickingTest : public EngineTest {
  protected:
    Collider* at(Vec2 point) { return scene().physics().colliderAt(point); }
};

TEST_F(PickingTest, TheNewestColliderIsPickedUnlessItIsNotPickable) {
    auto& under = make("under").addComponent<BoxCollider>(Vec2{2, 2});
    SceneObject& drop = make("drop");
    drop.setPosition({0.9f, 0});
    auto& over = drop.addComponent<CircleCollider>(0.5f);
    EXPECT_EQ(at({0.9f, 0}), &over);

    over.setPickable(false);
    EXPECT_EQ(at({0.9f, 0}), &under);   // the pointer goes through to what lies under
    // The box spans x from -1 to 1 and the circle from 0.4 to 1.4, so 1.3 lies in the circle
    // alone.
    EXPECT_EQ(at({1.3f, 0}), nullptr);  // and over nothing else picks nothing
    EXPECT_TRUE(over.overlapsPoint({1.3f, 0}));

    over.setPickable(true);
    EXPECT_EQ(at({0.9f, 0}), &over);
}

}  // namespace
}  // namespace engine::testing
