#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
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

// A block above the bar's tip holds it off its target: the motor stops pushing and holds the bar
// where it is; with the block gone it tries again and gets there.
TEST_F(HingeTargetTest, ADriveHeldOffItsTargetStopsPushingAndTriesAgainLater) {
    SceneObject& block = make("block");
    block.setPosition({1.8f, 5.9f});
    block.addComponent<BoxCollider>(Vec2{0.6f, 0.4f});
    hinge.setMotor(30, 25);  // as strong as a figure's: it cannot shove the block
    hinge.setMotorTarget(40.0f);
    scene().physics().world().SetAllowSleeping(false);  // pushing, not sleep, is in question
    runSteps(100);
    float held = hinge.jointAngle();
    EXPECT_LT(held, 25);
    EXPECT_EQ(static_cast<b2RevoluteJoint*>(hinge.box2dJoint())->GetMotorSpeed(), 0)
        << "it no longer pushes";
    runSteps(50);
    EXPECT_NEAR(hinge.jointAngle(), held, 0.5f) << "it holds";

    scene().destroy(block);
    runSteps(400);  // the next try comes a few seconds later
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
