/*
 * Tests where objects are drawn when physics steps and frames do not line up. The drawn pose lies
 * between the last two physics states, at the fraction the scene reports, while position() and
 * rotation() keep giving the newest physics state. The tests run frames and compare the two poses
 * for bodies, particles, children, resting objects and objects moved by code.
 */
#include "engine/physics/DrawnTransform.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {
namespace {

class DrawnTransformTest : public EngineTest {
  protected:
    SceneObject& fallingBox(Vec2 at) {
        SceneObject& o = make("box");
        o.setPosition(at);
        o.addComponent<RigidBody>();
        o.addComponent<BoxCollider>(Vec2{1, 1});
        return o;
    }
    DrawnTransform drawn(const SceneObject& o) {
        // The fraction belongs to the latest frame, so the result holds only until the next
        // runFrames.
        return drawnTransform(o, scene().interpolationFraction());
    }
};

// At 60 frames a second and 50 steps a second, one frame in six takes no step.
TEST_F(DrawnTransformTest, AFallingBoxIsDrawnLowerOnEveryFrameAlthoughSomeFramesTakeNoStep) {
    SceneObject& box = fallingBox({0, 10});
    runFrames(3);  // falling already
    float lastDrawn = drawn(box).position.y;
    float lastPhysics = box.position().y;
    int framesWithoutStep = 0;
    for (int frame = 0; frame < 60; ++frame) {
        runFrames(1);
        // Exact equality is meant: a box in free fall changes its height with each step, so an
        // unchanged y means that no step ran.
        if (box.position().y == lastPhysics) ++framesWithoutStep;
        lastPhysics = box.position().y;
        float now = drawn(box).position.y;
        // Strictly lower also on frames without a step, where only the fraction has moved on.
        // Drawing the physics position would stand still there.
        EXPECT_LT(now, lastDrawn) << "frame " << frame;
        lastDrawn = now;
    }
    // Sixty frames are 1 s and hold about 50 steps, which leaves about 10 frames without one. The
    // bound of 9 allows for where in the cycle the count begins.
    EXPECT_GE(framesWithoutStep, 9);
}

TEST_F(DrawnTransformTest, AFallingParticleIsDrawnBetweenItsLastTwoPlacesAndAJumpIsNotSmeared) {
    SceneObject& drop = make("drop");
    drop.setPosition({0, 10});
    drop.addComponent<Particle>(0.1f);
    runFrames(3);  // falling already
    float lastDrawn = drawn(drop).position.y;
    for (int frame = 0; frame < 60; ++frame) {
        Vec2 before = drop.position();
        runFrames(1);
        float now = drawn(drop).position.y;
        EXPECT_LT(now, lastDrawn) << "frame " << frame;
        lastDrawn = now;
        // The place before this frame is then no longer the place before the last step, so the
        // formula below would not apply.
        if (drop.position() == before) continue;  // no step this frame
        EXPECT_NEAR(now,
                    before.y + (drop.position().y - before.y) * scene().interpolationFraction(),
                    1e-4f);
    }
    runFrames(1);
    drop.setPosition({5, 8});
    // No frame runs between the move and this check, so the jump must show at once, without
    // blending from the old place.
    EXPECT_EQ(drawn(drop).position, (Vec2{5, 8}));
}

TEST_F(DrawnTransformTest, TheDrawnPoseLiesBetweenTheLastTwoPhysicsStates) {
    SceneObject& box = fallingBox({0, 10});
    box.body()->setAngularVelocity(90);
    for (int frame = 0; frame < 30; ++frame) {
        Vec2 before = box.position();
        float turnBefore = box.rotation();
        runFrames(1);
        if (box.position() == before) continue;  // no step this frame
        float fraction = scene().interpolationFraction();
        DrawnTransform at = drawn(box);
        // One step per frame here, so the state before the frame is the state before the step.
        EXPECT_NEAR(at.position.y, before.y + (box.position().y - before.y) * fraction, 1e-4f);
        EXPECT_NEAR(at.rotation, turnBefore + (box.rotation() - turnBefore) * fraction, 1e-3f);
        // The box only falls, so the older state is the upper bound and the newer one the lower.
        EXPECT_GE(at.position.y, box.position().y);
        EXPECT_LE(at.position.y, before.y);
    }
}

TEST_F(DrawnTransformTest, GameCodeKeepsSeeingThePhysicsState) {
    SceneObject& box = fallingBox({0, 10});
    runFrames(7);
    // Seven frames are about 0.117 s, five steps of 0.02 s with time left over. The frame
    // therefore ends between two steps, where the drawn and physics poses differ.
    ASSERT_GT(scene().interpolationFraction(), 0.0f);
    Vec2 physics = box.body()->position();  // straight from Box2D
    EXPECT_EQ(box.position(), physics);
    EXPECT_NE(drawn(box).position, physics);
}

TEST_F(DrawnTransformTest, AMoveFromCodeJumpsWithoutSmearing) {
    SceneObject& box = fallingBox({0, 10});
    runFrames(7);
    box.setPosition({5, 3});
    EXPECT_EQ(drawn(box).position, (Vec2{5, 3}));
    // The next step starts from the new place, not from where the box fell from.
    runFrames(3);
    // The box fell near x 0 and y 10. Any blend with that old place would pull x below 5 or lift y
    // above 3, while 0.05 s of falling takes off less than 0.1.
    EXPECT_NEAR(drawn(box).position.x, 5, 1e-4f);
    EXPECT_LE(drawn(box).position.y, 3);
    EXPECT_GT(drawn(box).position.y, 2.9f);
}

TEST_F(DrawnTransformTest, ChildrenOfABodyFollowItsDrawnPose) {
    SceneObject& body = fallingBox({0, 10});
    body.body()->setAngularVelocity(180);
    SceneObject& hat = make("hat", &body);
    hat.setLocalPosition({0, 1});
    hat.setLocalRotation(10);
    SceneObject& feather = make("feather", &hat);
    feather.setLocalPosition({0.5f, 0});
    runFrames(7);
    DrawnTransform carrier = drawn(body);
    Affine drawnBody = Affine::fromTrs(carrier.position, carrier.rotation, {1, 1});
    // The feather's place within the body does not change as the body falls and turns: about
    // {0.49, 1.09}, from the hat's offset of 1 up and 0.5 along its 10 degree tilt. Putting it
    // through the drawn body pose gives where the feather must appear.
    Vec2 featherInBody = body.inverseTransformPoint(feather.position());
    DrawnTransform at = drawn(feather);
    EXPECT_NEAR(at.position.x, drawnBody.apply(featherInBody).x, 1e-4f);
    EXPECT_NEAR(at.position.y, drawnBody.apply(featherInBody).y, 1e-4f);
    EXPECT_NEAR(at.rotation, carrier.rotation + 10, 1e-3f);
    // Guards against a pass by accident: the drawn place must differ from the physics one for the
    // checks above to mean anything.
    EXPECT_NE(at.position, feather.position());
}

TEST_F(DrawnTransformTest, BodiesAtRestAndPlainObjectsAreDrawnWhereTheyAre) {
    SceneObject& ground = make("ground");
    ground.addComponent<RigidBody>(BodyType::Static);
    ground.addComponent<BoxCollider>(Vec2{20, 1});
    SceneObject& sign = make("sign");
    sign.setPosition({3, 4});
    sign.setRotation(30);
    sign.setLocalScale({-2, 1});
    // The ground's top is at 0.5 and the box is 1 high, so at y 1 it starts out touching the
    // ground and has no fall to settle from.
    SceneObject& resting = fallingBox({0, 1});
    runFrames(300);  // long enough to fall asleep
    ASSERT_FALSE(resting.body()->isAwake());
    for (SceneObject* o : {&ground, &sign, &resting}) {
        DrawnTransform at = drawn(*o);
        // Compared exactly, without a tolerance: for things that do not move, blending must not
        // add even a rounding error. The sign's scale of -2 also checks that mirroring survives.
        EXPECT_EQ(at.position, o->position()) << o->name();
        EXPECT_EQ(at.rotation, o->rotation()) << o->name();
        EXPECT_EQ(at.scale, o->lossyScale()) << o->name();
    }
}

}  // namespace
}  // namespace engine::testing
