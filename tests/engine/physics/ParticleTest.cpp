/*
 * Drops and throws particles in a walled room and checks where they come to rest, what they pass
 * through and how they fly beside a rigid body. The fixture's constructor builds the floor and
 * both walls, so they stand before a test adds its particles. The tests then run frames and read
 * the place back from the particle's object, which the simulation moves. All the particles share
 * kRadius, so one at rest on the floor has its centre at about 0.1.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {
namespace {

constexpr float kRadius = 0.1f;

// A floor whose top is at 0, walls whose inner faces are at x = -5 and 5, and particles flung
// about in the room between them.
class ParticleTest : public EngineTest {
  protected:
    ParticleTest() {
        // Boxes are centred on their objects: -0.5 plus half the height of 1 puts the floor's top
        // at 0, and -5.5 plus half the width of 1 puts the left wall's face at -5.
        solid("floor", {0, -0.5f}, {40, 1});
        solid("left wall", {-5.5f, 10}, {1, 20});
        solid("right wall", {5.5f, 10}, {1, 20});
    }
    // Gives the object a collider but no body, which makes it static. The crate below becomes a
    // moving thing by getting its RigidBody afterwards.
    SceneObject& solid(const char* name, Vec2 at, Vec2 size) {
        SceneObject& o = make(name);
        o.setPosition(at);
        o.addComponent<BoxCollider>(size);
        return o;
    }
    Particle& particle(Vec2 at, Vec2 velocity) {
        SceneObject& o = make("bit");
        o.setPosition(at);
        auto& p = o.addComponent<Particle>(kRadius);
        p.setVelocity(velocity);
        return p;
    }
};

TEST_F(ParticleTest, LandsOnTheFloorAndTheWallsHoweverFastItComes) {
    struct Case {
        const char* what;
        Vec2 from, velocity;
    };
    // The last two start in overlap: a centre at -0.08 is already under the floor's top, and at x
    // = 4.95 the edge reaches 5.05, past the wall's face at 5.
    const Case cases[] = {
        {"dropped", {0, 3}, {0, 0}},
        {"thrown down far faster than a step's reach", {1, 3}, {0, -2000}},
        {"thrown at the left wall", {0, 1}, {-3000, 0}},
        {"thrown down into the right corner", {0, 1}, {2500, -900}},
        {"born inside the floor", {2, -0.08f}, {0, 0}},
        {"born inside a wall", {4.95f, 2}, {0, 0}},
    };
    std::vector<Particle*> bits;
    for (const Case& c : cases) bits.push_back(&particle(c.from, c.velocity));
    // Extremes are gathered after each frame, because a particle that went through a wall and came
    // back would pass a check of its last position.
    float lowest = 1e9f, leftmost = 1e9f, rightmost = -1e9f;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        runFrames(1);
        for (Particle* p : bits) {
            Vec2 at = p->object().position();
            lowest = std::min(lowest, at.y);
            leftmost = std::min(leftmost, at.x);
            rightmost = std::max(rightmost, at.x);
        }
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_NEAR(bits[i]->object().position().y, kRadius, 0.02f) << "resting on the floor";
        EXPECT_NEAR(bits[i]->velocity().y, 0, 0.01f);
    }
    // The bound is -0.1 and not 0 because one particle is born with its centre at -0.08.
    EXPECT_GT(lowest, -0.1f) << "never through the floor";
    EXPECT_GT(leftmost, -5.0f) << "never through the left wall";
    EXPECT_LT(rightmost, 5.0f) << "never through the right wall";
}

TEST_F(ParticleTest, PassesThroughWhatMovesAndThroughTriggers) {
    SceneObject& crate = solid("crate", {0, 0.5f}, {2, 1});
    crate.addComponent<RigidBody>();
    solid("trigger", {0, 2}, {2, 1}).getComponent<BoxCollider>()->setTrigger(true);
    runFrames(30);
    Vec2 crateAt = crate.position();
    // It falls through the trigger, which spans 1.5 to 2.5, and the crate, whose top is at 1.
    // Stopped by the crate it would rest at 1.1, not 0.1.
    Particle& p = particle({0, 4}, {0, 0});
    runFrames(3 * 60);
    EXPECT_NEAR(p.object().position().y, kRadius, 0.02f);
    EXPECT_NEAR(distance(crate.position(), crateAt), 0, 1e-3f) << "and never shoves it";
}

// Mass, drag, gravity and a push over one step give a particle in free flight the path that
// they give a body, so swapping one for the other changes nothing that is seen.
TEST_F(ParticleTest, FliesAsABodyWithTheSameSettingsFlies) {
    constexpr float kMass = 0.015f, kDrag = 120, kGravityScale = 36;
    const Vec2 push{90, 140};
    SceneObject& ball = make("ball");
    ball.setPosition({-2, 12});
    auto& body = ball.addComponent<RigidBody>();
    body.setMass(kMass);
    body.setLinearDamping(kDrag);
    body.setGravityScale(kGravityScale);
    body.addForce(push);
    Particle& p = particle({-2, 12}, {0, 0});
    p.setMass(kMass);
    p.setDrag(kDrag);
    p.setGravityScale(kGravityScale);
    p.addForce(push);
    // Compared frame by frame, so paths that part and meet again do not pass.
    for (int frame = 0; frame < 20; ++frame) {
        runFrames(1);
        SCOPED_TRACE(frame);
        EXPECT_NEAR(p.object().position().x, ball.position().x, 1e-3f);
        EXPECT_NEAR(p.object().position().y, ball.position().y, 1e-3f);
    }
    EXPECT_GT(ball.position().x, -2 + 0.5f) << "the push carried it";
}

TEST_F(ParticleTest, TakesTheLargerScaleOfItsObjectAndStaysPutWhileInactive) {
    Particle& p = particle({0, 3}, {0, 0});
    p.object().setLocalScale({2, -3});
    // The sign of the scale is dropped: of 2 and -3 the larger size is 3, so the radius is 0.3.
    EXPECT_FLOAT_EQ(p.radius(), 3 * kRadius);
    p.object().setActive(false);
    runFrames(30);
    EXPECT_EQ(p.object().position(), (Vec2{0, 3}));
    p.object().setActive(true);
    runFrames(3 * 60);
    EXPECT_NEAR(p.object().position().y, 3 * kRadius, 0.02f);
}

TEST_F(ParticleTest, ADestroyedParticleLeavesTheOthersFlying) {
    Particle& gone = particle({-1, 3}, {0, 0});
    Particle& kept = particle({1, 3}, {0, 0});
    runFrames(5);
    scene().destroy(gone.object());
    runFrames(3 * 60);
    EXPECT_NEAR(kept.object().position().y, kRadius, 0.02f);
}

}  // namespace
}  // namespace engine::testing
