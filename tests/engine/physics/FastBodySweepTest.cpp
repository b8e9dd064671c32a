#include <gtest/gtest.h>

#include <limits>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {
namespace {

class HitLog : public Component {
  public:
    int hits = 0;
    void onContactBegin(const Contact&) override { ++hits; }
};

// A small body flying along x from the left, gravity off, towards a thin plate at x = 0.
class FastBodySweepTest : public EngineTest {
  protected:
    SceneObject& plate(BodyType type) {
        SceneObject& p = make("plate");
        if (type != BodyType::Static) p.addComponent<RigidBody>(type).setGravityScale(0);
        p.addComponent<BoxCollider>(Vec2{0.1f, 4});
        return p;
    }
    SceneObject& shot(float speed, bool bullet) {
        SceneObject& s = make("shot");
        s.setPosition({-3, 0});
        auto& body = s.addComponent<RigidBody>();
        body.setGravityScale(0);
        body.setBullet(bullet);
        s.addComponent<BoxCollider>(Vec2{0.1f, 0.1f});
        body.setVelocity({speed, 0});
        return s;
    }
    void runSteps(int n) { runFrames(n, 0.02f); }
    void sweepBulletsOnly() {
        scene().physics().fastBodySweep().setFastStepDistance(
            std::numeric_limits<float>::infinity());
    }
};

struct SweepCase {
    const char* what;
    bool bullet;
    float speed;       // Box2D caps it at 2 units a step, 100 a second
    bool bulletsOnly;  // no sweep for fast ordinary bodies
    bool staysBefore;
};

class StaticPlateTest : public FastBodySweepTest,
                        public ::testing::WithParamInterface<SweepCase> {};

TEST_P(StaticPlateTest, FastBodiesStopAtAThinWallAndOthersAreLeftToBox2d) {
    const SweepCase& c = GetParam();
    if (c.bulletsOnly) sweepBulletsOnly();
    plate(BodyType::Static);
    SceneObject& s = shot(c.speed, c.bullet);
    runSteps(30);
    EXPECT_EQ(s.position().x < 0, c.staysBefore) << c.what << " at x " << s.position().x;
}

INSTANTIATE_TEST_SUITE_P(Cases, StaticPlateTest,
                         ::testing::Values(SweepCase{"bullet", true, 300, false, true},
                                           SweepCase{"bullet, fast bodies unswept", true, 300, true,
                                                     true},
                                           SweepCase{"fast body", false, 300, false, true},
                                           SweepCase{"fast body, unswept", false, 300, true, false},
                                           SweepCase{"slow body", false, 4, false, true}),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST_F(FastBodySweepTest, ABulletHitsAThinMovingBodyAndReportsTheContact) {
    SceneObject& target = plate(BodyType::Dynamic);
    auto& hitLog = target.addComponent<HitLog>();
    SceneObject& s = shot(300, true);
    runSteps(5);
    EXPECT_EQ(hitLog.hits, 1);
    EXPECT_LT(s.position().x, target.position().x);  // still on its side
    EXPECT_GT(target.body()->velocity().x, 0);       // the hit pushed it
}

// A small block drops across the bullet's path within one step and ends it well below: halfway
// through the step both were at one spot, so the bullet is held back there.
TEST_F(FastBodySweepTest, ABulletStopsWhereAFastBodyCrossedItsPathWithinTheStep) {
    sweepBulletsOnly();  // the block is left to Box2D; only the bullet looks back at it
    SceneObject& block = make("block");
    block.setPosition({-2, 1});
    auto& body = block.addComponent<RigidBody>();
    body.setGravityScale(0);
    block.addComponent<BoxCollider>(Vec2{0.1f, 0.1f});
    body.setVelocity({0, -100});
    SceneObject& s = shot(100, true);
    runSteps(1);
    ASSERT_LT(block.position().y, -0.5f);
    EXPECT_LT(s.position().x, -1.9f) << "a free flight would have ended at -1";
}

TEST_F(FastBodySweepTest, AnOrdinaryBodyPassesAThinMovingBodyUnswept) {
    sweepBulletsOnly();  // what the sweep saves a bullet from
    SceneObject& target = plate(BodyType::Dynamic);
    auto& hitLog = target.addComponent<HitLog>();
    SceneObject& s = shot(300, false);
    runSteps(5);
    EXPECT_EQ(hitLog.hits, 0);
    EXPECT_GT(s.position().x, 1);
}

TEST_F(FastBodySweepTest, IgnoredPairsAndSensorsAreSweptThrough) {
    SceneObject& wall = plate(BodyType::Static);
    SceneObject& zone = make("zone");
    zone.setPosition({-1.5f, 0});
    zone.addComponent<BoxCollider>(Vec2{0.1f, 4}).setTrigger(true);
    SceneObject& s = shot(300, true);
    scene().physics().ignoreCollision(*wall.getComponent<Collider>(), *s.getComponent<Collider>());
    runSteps(5);
    EXPECT_GT(s.position().x, 1);
}

TEST_F(FastBodySweepTest, ARestingPileIsNotSwept) {
    SceneObject& floor = make("floor");
    floor.setPosition({0, -0.5f});
    floor.addComponent<BoxCollider>(Vec2{20, 1});
    for (int i = 0; i < 20; ++i) {
        SceneObject& box = make("box");
        box.setPosition({static_cast<float>(i % 5) - 2, 0.5f + static_cast<float>(i / 5) * 1.2f});
        box.addComponent<RigidBody>();
        box.addComponent<BoxCollider>();
    }
    runSteps(100);
    EXPECT_EQ(scene().physics().fastBodySweep().sweptCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
