/*
 * Runs small scenes through the physics and checks forces, moves, joints, contacts, triggers,
 * ignored pairs, overlap queries and collider shapes. Tests place objects with box() and floor(),
 * advance with runSteps(), then compare an object with its body or read counters that listener
 * components raised in their callbacks. A step lasts 0.02 s, and the expected speeds and distances
 * are worked out from that. Several checks read a result with no step after the change, because it
 * has to hold at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {
namespace {

// Counts what the physics tells it.
class ContactLog : public Component {
  public:
    int begins = 0;
    int persists = 0;
    int triggerBegins = 0;
    int triggerPersists = 0;
    // Written by onContactBegin alone. Persists are counted but leave it as it is, so it describes
    // the newest touch at the moment it began.
    Contact last;
    void onContactBegin(const Contact& c) override {
        ++begins;
        last = c;
    }
    void onContactPersist(const Contact&) override { ++persists; }
    void onTriggerBegin(Collider&) override { ++triggerBegins; }
    void onTriggerPersist(Collider&) override { ++triggerPersists; }
};

class PhysicsTest : public EngineTest {
  protected:
    // Without a type the box is dynamic and falls. At the default size it rests on floor() with
    // its centre at y = 0.5, which the resting checks below use.
    SceneObject& box(Vec2 at, Vec2 size = {1, 1}, BodyType type = BodyType::Dynamic) {
        SceneObject& o = make("box");
        o.setPosition(at);
        o.addComponent<RigidBody>(type);
        o.addComponent<BoxCollider>(size);
        return o;
    }
    SceneObject& floor() {
        SceneObject& f = make("floor");
        // Half the height of 1 above -0.5 puts the top at 0 and the underside at -1, so a centre
        // below -1 has gone right through.
        f.setPosition({0, -0.5f});
        f.addComponent<BoxCollider>(Vec2{40, 1});  // no body: static
        return f;
    }
    // Runs frames until exactly n more physics steps have run.
    void runSteps(int n) { runFrames(n, 0.02f); }
};

TEST_F(PhysicsTest, AForceActsOverOneStep) {
    SceneObject& o = box({0, 5});
    RigidBody& body = *o.body();
    body.setMass(2);
    body.setGravityScale(0);
    body.addForce({100, 0});
    runSteps(1);
    // Force times step over mass: 100 * 0.02 / 2 = 1. The second step must leave it at 1; a force
    // that stayed on would make it 2.
    EXPECT_NEAR(body.velocity().x, 100 * 0.02f / 2, 1e-4);
    runSteps(1);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4);  // once only
}

TEST_F(PhysicsTest, MovePositionLandsOnTheTargetAgainstGravityButStillCollides) {
    SceneObject& o = box({0, 5}, {0.5f, 0.5f});
    o.body()->movePosition({1, 6});
    runSteps(1);
    EXPECT_NEAR(o.position().x, 1, 1e-3);
    EXPECT_NEAR(o.position().y, 6, 1e-3);

    box({3, 6}, {0.5f, 4}, BodyType::Static);  // a wall in the way
    for (int i = 0; i < 30; ++i) {
        o.body()->movePosition({5, 6});
        runSteps(1);
    }
    // The wall's near face is at 3 - 0.25 = 2.75, and the box's half width of 0.25 should stop its
    // centre near 2.5. The bound only has to show that it did not get through on its way to 5.
    EXPECT_LT(o.position().x, 2.8f);
}

// A finger far off the screen, or a number gone wrong, must not make a held body NaN: Box2D
// would pass the NaN on to everything it touches, and the world would stay broken.
TEST_F(PhysicsTest, MovesThatAreNotNumbersOrLeaveTheWorldAreRefused) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(SceneObject& held)> move;
    };
    const Case cases[] = {
        {"target not a number",
         [](SceneObject& o) {
             o.body()->movePosition({kNaN, 1});
         }},
        {"target near float's end",
         [](SceneObject& o) {
             o.body()->movePosition({-3e38f, 3e38f});
         }},
        {"target outside the world",
         [](SceneObject& o) {
             o.body()->movePosition({2e5f, 1});
         }},
        {"turn to infinity", [](SceneObject& o) { o.body()->moveRotation(kInf); }},
        {"infinite speed",
         [](SceneObject& o) {
             o.body()->setVelocity({kInf, 0});
         }},
        {"infinite spin", [](SceneObject& o) { o.body()->setAngularVelocity(-kInf); }},
        {"force not a number",
         [](SceneObject& o) {
             o.body()->addForce({kNaN, 0});
         }},
        {"torque not a number", [](SceneObject& o) { o.body()->addTorque(kNaN); }},
        {"teleport not a number",
         [](SceneObject& o) {
             o.setPosition({kNaN, kNaN});
         }},
        {"teleport outside the world",
         [](SceneObject& o) {
             o.setPosition({0, -3e38f});
         }},
        {"rotation not a number", [](SceneObject& o) { o.setRotation(kNaN); }},
        {"scale not a number",
         [](SceneObject& o) {
             o.setLocalScale({kNaN, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& o : scene().objects()) scene().destroy(*o);  // the last case's
        runSteps(1);
        floor();
        SceneObject& held = box({0, 0.5f});
        // No case touches this box. It stands 0.5 clear of the held one and shows whether a bad
        // value spreads through the world to other bodies.
        SceneObject& neighbour = box({1.5f, 0.5f});
        runSteps(25);
        // The move is made again before each of ten steps, so a bad value gets the chance to go
        // through the simulation and not just through the setter.
        for (int step = 0; step < 10; ++step) {
            c.move(held);
            runSteps(1);
        }
        for (SceneObject* o : {&held, &neighbour}) {
            EXPECT_TRUE(isFinite(o->position())) << o->name();
            EXPECT_TRUE(isFinite(o->body()->velocity())) << o->name();
        }
        // Refused means that the box stays where it stood. A target such as -3e38 that was cut
        // down to the edge of the world would be finite too, but would fail here.
        EXPECT_NEAR(held.position().x, 0, 0.1f);
        held.body()->movePosition({0.5f, 2});
        runSteps(1);
        EXPECT_NEAR(held.position().x, 0.5f, 1e-3) << "a good target still works";
    }
}

TEST_F(PhysicsTest, BodiesWriteBackAndParentMovesTeleportThem) {
    SceneObject& figure = make("figure");
    SceneObject& part = make("part", &figure);
    part.setLocalPosition({1, 10});
    part.addComponent<RigidBody>();
    part.addComponent<BoxCollider>();
    runSteps(10);
    EXPECT_LT(part.position().y, 10);  // fell, and the object knows

    figure.setPosition({5, 0});
    // Read with no step in between: moving the parent has to move the body at once. The part fell
    // straight down, so its local x is still 1 and its world x is 5 + 1 = 6.
    Vec2 bodyNow = part.body()->position();
    EXPECT_NEAR(bodyNow.x, part.position().x, 1e-4);
    EXPECT_NEAR(bodyNow.x, 6, 1e-4);
    figure.setRotation(90);
    EXPECT_NEAR(part.body()->rotation(), 90, 1e-3);
}

TEST_F(PhysicsTest, WriteBackKeepsTheBodyWhereverItsParentIs) {
    struct Parent {
        Vec2 at;
        float degrees;
        Vec2 scale;
    };
    // A plain offset (the figures' roots), a turned and a scaled parent.
    for (Parent p :
         {Parent{{3, 1}, 0, {1, 1}}, Parent{{3, 1}, 90, {1, 1}}, Parent{{-2, 4}, 30, {2, 0.5f}}}) {
        SceneObject& root = make("root");
        root.setPosition(p.at);
        root.setRotation(p.degrees);
        root.setLocalScale(p.scale);
        SceneObject& part = make("part", &root);
        // This sets the world position, so the part starts 5 above its parent whichever way the
        // parent is turned or scaled, and its fall can be judged in world terms.
        part.setPosition(p.at + Vec2{0, 5});
        // The spin gives the write-back a rotation to carry as well: about 18 degrees over the ten
        // steps.
        part.addComponent<RigidBody>().setAngularVelocity(90);
        part.addComponent<CircleCollider>(0.2f);
        runSteps(10);
        Vec2 body = part.body()->position();
        EXPECT_LT(body.y, p.at.y + 5) << p.degrees;  // it fell
        EXPECT_NEAR(part.position().x, body.x, 1e-4) << p.degrees;
        EXPECT_NEAR(part.position().y, body.y, 1e-4) << p.degrees;
        // Normalized because two angles a full turn apart are the same rotation.
        EXPECT_NEAR(normalizeAngle(part.rotation() - part.body()->rotation()), 0, 1e-3);
        scene().destroy(root);
    }
}

TEST_F(PhysicsTest, HingeMotorHoldsAPoseUntilTheHingeIsRemoved) {
    SceneObject& bar = box({1, 5}, {2, 0.2f});
    auto& hinge = bar.addComponent<HingeJoint>();
    hinge.setAnchor({-1, 0});  // left end, pinned to the world
    hinge.setUseMotor(true);
    // A motor with speed 0 and plenty of torque works as a brake: it resists any turning, so the
    // bar stays level although its weight pulls on the free end.
    hinge.setMotor(0, 1000);
    runSteps(100);
    EXPECT_TRUE(hinge.isBuilt());
    EXPECT_NEAR(bar.rotation(), 0, 2);

    hinge.setUseMotor(false);
    runSteps(50);
    EXPECT_LT(bar.rotation(), -45);  // swings down about the pin
    // The pin is at y = 5 and the bar's centre is 1 away from it, so while the hinge holds, the
    // centre cannot sink much below 4.
    EXPECT_GT(bar.position().y, 3.5f);

    // Destroys the joint component and leaves the bar in the scene, so the fall that follows shows
    // that the pin itself is gone.
    scene().destroy(hinge);
    runSteps(100);
    EXPECT_LT(bar.position().y, 0);  // falls free
}

TEST_F(PhysicsTest, HingeLimitsStopTheSwing) {
    SceneObject& bar = box({1, 5}, {2, 0.2f});
    auto& hinge = bar.addComponent<HingeJoint>();
    hinge.setAnchor({-1, 0});
    hinge.setUseLimits(true);
    hinge.setLimits(-30, 30);
    runSteps(100);
    // The weight turns the bar clockwise, which counts as negative, so it comes to lie on the
    // lower limit. Without limits it would swing past -45, as in the test above.
    EXPECT_NEAR(bar.rotation(), -30, 3);
}

TEST_F(PhysicsTest, MaxDistanceOnlyLetsEndsCloseInButNotPullApart) {
    SceneObject& a = box({0, 5}, {0.5f, 0.5f}, BodyType::Static);
    SceneObject& b = box({2, 5}, {0.5f, 0.5f});
    auto& rope = b.addComponent<DistanceJoint>();
    rope.setConnectedBody(a.body());
    rope.setMaxDistanceOnly(true);
    b.body()->setGravityScale(0);
    // Unhindered, 5 units a second over 20 steps, or 0.4 s, would carry b another 2 units, to 4
    // from a. The rope has to keep it at about 2.
    b.body()->setVelocity({5, 0});
    runSteps(20);
    // No length was set: the 2 is the distance between the two bodies as they were placed.
    EXPECT_NEAR(rope.distance(), 2, 1e-4);
    EXPECT_LT(distance(a.position(), b.position()), 2.02f);

    // Moving in is free: 0.4 s at 2 units a second closes 0.8, which leaves about 1.2.
    b.body()->setVelocity({-2, 0});
    runSteps(20);
    EXPECT_LT(distance(a.position(), b.position()), 1.5f);

    scene().destroy(a);  // the other end goes: the rope goes with it
    runSteps(1);
    // The rope component sits on b, so it outlives a and can still be asked.
    EXPECT_FALSE(rope.isBuilt());
}

TEST_F(PhysicsTest, ContactsBeginOnceThenPersistWithPoints) {
    floor();
    SceneObject& o = box({0, 2});
    auto& contacts = o.addComponent<ContactLog>();
    runSteps(100);
    EXPECT_EQ(contacts.begins, 1);
    EXPECT_GT(contacts.persists, 10);
    // An ASSERT, because points[0] is read next and means nothing without a point.
    ASSERT_GT(contacts.last.pointCount, 0);
    EXPECT_NEAR(contacts.last.points[0].point.y, 0, 0.05);
    EXPECT_NEAR(contacts.last.normal.y, 1, 1e-3);  // from the floor towards us
    EXPECT_EQ(contacts.last.otherObject->name(), "floor");
    EXPECT_NEAR(o.position().y, 0.5f, 0.02f);  // rests on the floor, not in it
}

// Persists are gathered for persist listeners only; begin listeners elsewhere change nothing.
class PersistOnly : public Component {
  public:
    int persists = 0;
    void onContactPersist(const Contact&) override { ++persists; }
};
class BeginOnly : public Component {
  public:
    int begins = 0;
    void onContactBegin(const Contact&) override { ++begins; }
};

TEST_F(PhysicsTest, PersistsReachPersistListenersBesideBeginListeners) {
    floor();
    auto& hearsBegins = box({-2, 2}).addComponent<BeginOnly>();
    SceneObject& persisting = box({2, 2});
    auto& hearsPersists = persisting.addComponent<PersistOnly>();
    runSteps(60);
    EXPECT_EQ(hearsBegins.begins, 1);
    EXPECT_GT(hearsPersists.persists, 10);
    // This was the only persist listener in the scene. The one added next shows that persists are
    // gathered again after a time when nobody listened for them.
    scene().destroy(*persisting.getComponent<PersistOnly>());
    runSteps(1);
    // Placed with its underside on the floor's top, so it touches from the start and ten steps are
    // enough.
    SceneObject& late = box({5, 0.5f});
    auto& lateListener = late.addComponent<PersistOnly>();
    runSteps(10);
    EXPECT_GT(lateListener.persists, 0);
}

TEST_F(PhysicsTest, TriggersReportOverlapAndLetBodiesThrough) {
    SceneObject& zone = make("zone");
    zone.setPosition({0, 3});
    zone.addComponent<BoxCollider>(Vec2{4, 1}).setTrigger(true);
    auto& zoneLog = zone.addComponent<ContactLog>();
    SceneObject& o = box({0, 5}, {0.4f, 0.4f});
    runSteps(100);
    EXPECT_EQ(zoneLog.triggerBegins, 1);
    EXPECT_GT(zoneLog.triggerPersists, 0);
    EXPECT_EQ(zoneLog.begins, 0);
    // The zone ends at 2.5, so a centre below 2 means that the box, 0.2 to each side, has left it.
    // The overlap counts as a trigger and not as a contact, hence the 0 above.
    EXPECT_LT(o.position().y, 2);
}

TEST_F(PhysicsTest, IgnoredPairsPassThroughEachOther) {
    SceneObject& f = floor();
    SceneObject& o = box({0, 2});
    auto& contacts = o.addComponent<ContactLog>();
    // Set before the first step, so the pair has had no chance to touch.
    scene().physics().ignoreCollision(*f.getComponent<Collider>(), *o.getComponent<Collider>());
    runSteps(60);
    EXPECT_EQ(contacts.begins, 0);
    EXPECT_LT(o.position().y, -1);
}

TEST_F(PhysicsTest, IgnoredPairsGoWithTheirColliders) {
    SceneObject& f = floor();
    SceneObject& a = box({0, 2});
    SceneObject& b = box({3, 2});
    auto& physics = scene().physics();
    Collider& fc = *f.getComponent<Collider>();
    physics.ignoreCollision(fc, *a.getComponent<Collider>());
    physics.ignoreCollision(fc, *b.getComponent<Collider>());
    // A collider paired with itself is stored and counted like other pairs. Destroying a must
    // therefore drop two of the three, and without a step in between.
    physics.ignoreCollision(*a.getComponent<Collider>(), *a.getComponent<Collider>());
    EXPECT_EQ(physics.ignoredPairCount(), 3u);
    scene().destroy(a);
    EXPECT_EQ(physics.ignoredPairCount(), 1u);
    EXPECT_TRUE(physics.collisionIgnored(fc, *b.getComponent<Collider>()));
    physics.ignoreCollision(fc, *b.getComponent<Collider>(), false);
    EXPECT_EQ(physics.ignoredPairCount(), 0u);
}

TEST_F(PhysicsTest, OverlapCircleFindsTriggersTooOldestFirst) {
    std::vector<Collider*> made;
    // The circle spans x from -1.2 to 3.2, so the ball at 20 stays out. The others are made in the
    // order 3, -1, 1, which is neither left to right nor nearest first, so the checks below can
    // tell age from place.
    for (float x : {3.0f, -1.0f, 1.0f, 20.0f}) {
        SceneObject& o = make("c");
        o.setPosition({x, 0});
        auto& c = o.addComponent<CircleCollider>(0.5f);
        c.setTrigger(x == 1.0f);
        made.push_back(&c);
    }
    auto found = scene().physics().overlapCircle({1, 0}, 2.2f);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], made[0]);
    EXPECT_EQ(found[1], made[1]);
    EXPECT_EQ(found[2], made[2]);
}

// Only the shape counts, not the box around it: a ball whose box reaches into the circle while
// the ball itself stays out is not found.
TEST_F(PhysicsTest, OverlapCircleTellsShapesOnItsRimByTheirOutline) {
    struct Case {
        const char* what;
        Vec2 at;
        bool ball;
        bool found;
    };
    // For the balls, compare the distance to the centre less 0.5 with the radius of 2. At (1.5,
    // 1.5) that is 2.12 - 0.5 = 1.62, inside. At (1.8, 1.8) it is 2.55 - 0.5 = 2.05, outside,
    // although the near corner of its box, (1.3, 1.3), is only 1.84 away.
    const Case cases[] = {
        {"a box well inside", {0.5f, 0}, false, true},
        {"a box across the rim", {2.2f, 0}, false, true},
        {"a ball across the rim", {1.5f, 1.5f}, true, true},
        {"a ball whose box alone reaches in", {1.8f, 1.8f}, true, false},
        {"a box far outside", {5, 0}, false, false},
    };
    std::vector<Collider*> made;
    for (const Case& c : cases) {
        SceneObject& o = make(c.what);
        o.setPosition(c.at);
        if (c.ball)
            made.push_back(&o.addComponent<CircleCollider>(0.5f));
        else
            made.push_back(&o.addComponent<BoxCollider>(Vec2{1, 1}));
    }
    auto found = scene().physics().overlapCircle({0, 0}, 2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        bool isFound = std::find(found.begin(), found.end(), made[i]) != found.end();
        EXPECT_EQ(isFound, cases[i].found) << cases[i].what;
    }
}

TEST_F(PhysicsTest, CollidersFollowScaleIncludingMirroring) {
    SceneObject& o = make("wedge");
    auto& wedge = o.addComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {2, 0}, {0, 1}});
    EXPECT_TRUE(wedge.overlapsPoint({0.5f, 0.2f}));
    // Mirroring also turns the corners from counter-clockwise to clockwise order, and the shape
    // must stay solid all the same.
    o.setLocalScale({-1, 1});
    EXPECT_FALSE(wedge.overlapsPoint({0.5f, 0.2f}));
    EXPECT_TRUE(wedge.overlapsPoint({-0.5f, 0.2f}));
    o.setLocalScale({2, 2});
    // Doubled, the wedge reaches x = 4 and is 0.5 high at x = 3, so the point lies inside.
    // Unscaled it ends at x = 2.
    EXPECT_TRUE(wedge.overlapsPoint({3.0f, 0.2f}));

    auto& ring = o.addComponent<CircleCollider>(0.25f);  // several colliders on one object
    ring.setOffset({0, 3});
    // The centre moves to 3 * 2 = 6 and the radius grows to 0.5, so the ring reaches 6.5. With the
    // old radius it would stop at 6.25 and miss the point.
    EXPECT_TRUE(ring.overlapsPoint({0, 6.4f}));  // offset and radius both scaled
}

// A ball resting on the floor, scaled after it settled: it rests on its new radius, keeps its
// mass, and a circle on a child of its object moves out with the scale too.
TEST_F(PhysicsTest, ACircleOnABodyFollowsItsObjectsScale) {
    floor();  // its top at 0
    for (float scale : {0.5f, 2.0f}) {
        SCOPED_TRACE(scale);
        SceneObject& ball = make("ball");
        ball.setPosition({scale * 10, 1});
        auto& body = ball.addComponent<RigidBody>();
        body.setMass(3);
        ball.addComponent<CircleCollider>(0.5f);
        SceneObject& knob = make("knob", &ball);
        knob.setLocalPosition({0, 2});
        auto& knobCircle = knob.addComponent<CircleCollider>(0.25f);
        knobCircle.setTrigger(true);  // no weight, no touch: only its place is looked at
        runSteps(60);
        ball.setLocalScale({scale, scale});
        // Tested before a step runs. At scale 2 the knob's centre is 4 above the ball and its
        // radius 0.5, so the point at 4.4 is inside; the old radius would reach only 4.25.
        EXPECT_TRUE(knobCircle.overlapsPoint(ball.position() + Vec2{0, 2 * scale + 0.2f * scale}));
        // Asks Box2D itself, since the circle's area changes with the square of the scale and the
        // mass that was set must not follow it.
        EXPECT_NEAR(body.box2dBody()->GetMass(), 3, 1e-4);
        runSteps(90);
        // The ball had settled at 0.5. Scaled by 2 it is half sunk in the floor and must be pushed
        // up to 1; scaled by 0.5 it drops to 0.25.
        EXPECT_NEAR(ball.position().y, 0.5f * scale, 0.02f);
    }
}

TEST_F(PhysicsTest, DisabledOrInactiveCollidersDoNotCollide) {
    floor();
    SceneObject& o = box({0, 2});
    o.getComponent<Collider>()->setEnabled(false);
    runSteps(60);
    EXPECT_LT(o.position().y, -1);

    SceneObject& parked = box({5, 2});
    parked.setActive(false);
    runSteps(30);
    EXPECT_NEAR(parked.position().y, 2, 1e-4);  // an inactive body does not move
    parked.setActive(true);
    runSteps(60);
    EXPECT_NEAR(parked.position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, ConcavePolygonsCollideOnTheirTrueOutline) {
    SceneObject& u = make("u");
    // The corners outline a U whose hollow lies between x = -1 and 1 above y = 1. Were it filled
    // in to a convex shape, the ball would rest at 2.3 and not at 1 + 0.3 = 1.3.
    auto& cup = u.addComponent<PolygonCollider>(
        std::vector<Vec2>{{-2, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {-1, 1}, {-1, 2}, {-2, 2}});
    EXPECT_TRUE(cup.overlapsPoint({1.5f, 1.5f}));
    EXPECT_FALSE(cup.overlapsPoint({0, 1.5f}));  // the hollow
    SceneObject& ball = make("ball");
    ball.setPosition({0, 4});
    ball.addComponent<RigidBody>();
    ball.addComponent<CircleCollider>(0.3f);
    runSteps(100);
    EXPECT_NEAR(ball.position().y, 1.3f, 0.05f);  // rests in the hollow
}

}  // namespace
}  // namespace engine::testing
