#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {
namespace {

// A bar pinned to the world at its left end, its motor on.
class HingeTargetTest : public EngineTest {
  protected:
    HingeTargetTest() {
        bar.setPosition({1, 5});
        bar.addComponent<RigidBody>().setGravityScale(0);
        bar.addComponent<BoxCollider>(Vec2{2, 0.2f});
        hinge.setAnchor({-1, 0});
        hinge.setMotor(30, 1000);
        hinge.setUseMotor(true);
    }
    void runSteps(int n) { runFrames(n, 0.02f); }

    SceneObject& bar = make("bar");
    HingeJoint& hinge = bar.addComponent<HingeJoint>();
};

TEST_F(HingeTargetTest, WithoutATargetTheMotorTurnsSteadily) {
    runSteps(50);
    EXPECT_NEAR(hinge.jointAngle(), 30, 1);
    EXPECT_NEAR(bar.body()->angularVelocity(), 30, 0.1f);
}

TEST_F(HingeTargetTest, ATargetIsReachedNoFasterThanTheMotorSpeedAndHeld) {
    hinge.setMotorTarget(40.0f);
    runSteps(25);  // 0.5 s at most 30 degrees a second
    EXPECT_GT(hinge.jointAngle(), 5);
    EXPECT_LT(hinge.jointAngle(), 15.1f);
    runSteps(200);
    EXPECT_NEAR(hinge.jointAngle(), 40, 0.5f);

    bar.body()->setGravityScale(1);  // the motor holds it up against its weight
    runSteps(500);
    EXPECT_NEAR(hinge.jointAngle(), 40, 0.5f);
    EXPECT_FALSE(bar.body()->isAwake());  // at rest it may sleep

    bar.setRotation(10);  // shoved away: it goes back
    runSteps(200);
    EXPECT_NEAR(hinge.jointAngle(), 40, 0.5f);
}

TEST_F(HingeTargetTest, TheMotorOffLetsItSwing) {
    hinge.setMotorTarget(0.0f);
    bar.body()->setGravityScale(1);
    runSteps(50);
    EXPECT_NEAR(hinge.jointAngle(), 0, 0.5f);
    hinge.setUseMotor(false);
    runSteps(50);
    EXPECT_LT(hinge.jointAngle(), -45);
}

}  // namespace
}  // namespace engine::testing
