/*
 * Ties objects together with ropes and cuts them again through the hub's grab handling. In mode 1
 * the first grab is kept as a pending end and the second completes the rope: the first object gets
 * a distance joint and a line, and the two ends go into ropeList and ropeList2 at the same index.
 * In mode 2 a grab cuts the ropes that end at that object, and in mode 0 it does nothing to ropes.
 */
#include <gtest/gtest.h>

#include "engine/graphics/LineStrip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/GameFixture.h"

namespace game::testing {
namespace {

class RopeTest : public GameTest {
  protected:
    engine::SceneObject& ball(const char* name, engine::Vec2 at) {
        engine::SceneObject& o = scene().createObject(name);
        o.setPosition(at);
        // Without gravity the balls stay where they are put, so their distance changes only
        // through the speeds a test gives them.
        o.addComponent<engine::RigidBody>().setGravityScale(0);
        o.addComponent<engine::BoxCollider>(engine::Vec2{0.5f, 0.5f});
        return o;
    }
    void join(engine::SceneObject& first, engine::SceneObject& second) {
        hub.ropeMode = 1;
        hub.registerGrab(first);
        hub.registerGrab(second);
    }
    void cut(engine::SceneObject& x) {
        hub.ropeMode = 2;
        hub.registerGrab(x);
    }
    // The joint and the line both sit on the first end, so ask about that one: after join(a, b) it
    // is a that is tied, not b.
    static bool tied(engine::SceneObject& first) {
        return first.getComponent<engine::DistanceJoint>() &&
               first.getComponent<engine::LineStrip>();
    }

    display& hub = makeHub();
    engine::SceneObject& a = ball("A", {0, 0});
    engine::SceneObject& b = ball("B", {2, 0});
    engine::SceneObject& c = ball("C", {0, 2});
};

TEST_F(RopeTest, JoinTiesAtTheCurrentDistanceAndDrawsAThinWhiteLine) {
    join(a, b);
    ASSERT_TRUE(tied(a));
    auto& line = *a.getComponent<engine::LineStrip>();
    EXPECT_FLOAT_EQ(line.startWidth, 0.05f);
    EXPECT_EQ(line.sortingLayer, "ui");
    EXPECT_EQ(line.sortingOrder, 50);
    EXPECT_EQ(line.startColor, (engine::Color{1, 1, 1, 1}));
    EXPECT_FALSE(hub.preesedInstRope1);
    EXPECT_FALSE(hub.preesedInstRope2);

    b.body()->setVelocity({6, 0});
    runFrames(30);
    // The rope was tied at distance 2, and 0.05 is allowed for stretch in the solver.
    EXPECT_LT(engine::distance(a.position(), b.position()), 2.05f);  // cannot pull apart
    EXPECT_NEAR(line.points[1].x, b.position().x, 1e-4);             // the line follows
    b.body()->setVelocity({-3, 0});
    runFrames(20);
    EXPECT_LT(engine::distance(a.position(), b.position()), 1.0f);   // closing in is free
    EXPECT_GT(engine::distance(a.position(), b.position()), 0.45f);  // yet they still collide
}

TEST_F(RopeTest, TheSameObjectTwiceStaysPending) {
    hub.ropeMode = 1;
    hub.registerGrab(a);
    // An object cannot be roped to itself, and the repeated grab does not drop the pick either.
    hub.registerGrab(a);
    EXPECT_EQ(hub.preesedInstRope1.get(), &a);
    EXPECT_TRUE(hub.ropeList.empty());
}

TEST_F(RopeTest, AFirstEndThatAlreadyCarriesALineCancelsThePick) {
    join(a, b);
    // Since a already carries the line to b, it cannot be a first end again, and the pick is
    // dropped instead of waiting for another partner.
    join(a, c);
    EXPECT_EQ(hub.ropeList.size(), 1u);
    EXPECT_FALSE(hub.preesedInstRope1);
    EXPECT_FALSE(c.getComponent<engine::DistanceJoint>());
}

TEST_F(RopeTest, OneCutGrabRemovesEveryRopeEndingThere) {
    // Here a is the second end of both ropes, so the joints and lines sit on b and c, and the cut
    // has to reach them from the far end.
    join(b, a);
    join(c, a);
    ASSERT_EQ(hub.ropeList.size(), 2u);
    cut(a);
    runFrames(1);
    EXPECT_TRUE(hub.ropeList.empty());
    EXPECT_TRUE(hub.ropeList2.empty());
    EXPECT_FALSE(tied(b));
    EXPECT_FALSE(tied(c));
}

TEST_F(RopeTest, ADestroyedEndTakesItsRopeAtTheNextFrame) {
    join(a, b);
    // The destroyed b carried neither joint nor line. Both are on the surviving a and have to be
    // taken off there.
    scene().destroy(b);
    runFrames(1);
    EXPECT_TRUE(hub.ropeList.empty());
    EXPECT_FALSE(a.getComponent<engine::DistanceJoint>());
    EXPECT_FALSE(a.getComponent<engine::LineStrip>());
}

TEST_F(RopeTest, APendingEndSurvivesModeChanges) {
    hub.ropeMode = 1;
    hub.registerGrab(a);
    // Changing the mode does not clear the pending end, and the grab of c in mode 0 neither
    // completes nor replaces it, so the rope runs from a to b.
    hub.ropeMode = 2;
    hub.ropeMode = 0;
    hub.registerGrab(c);  // off: nothing happens
    hub.ropeMode = 1;
    hub.registerGrab(b);
    ASSERT_EQ(hub.ropeList.size(), 1u);
    EXPECT_EQ(hub.ropeList[0].get(), &a);
    EXPECT_EQ(hub.ropeList2[0].get(), &b);
}

TEST_F(RopeTest, APendingEndThatIsDestroyedMakesTheNextGrabTheFirstEnd) {
    hub.ropeMode = 1;
    hub.registerGrab(a);
    // If the pick were not emptied here, the next grab would count as the second end of a rope to
    // an object that is gone.
    scene().destroy(a);
    runFrames(1);
    hub.registerGrab(b);
    EXPECT_EQ(hub.preesedInstRope1.get(), &b);
}

}  // namespace
}  // namespace game::testing
