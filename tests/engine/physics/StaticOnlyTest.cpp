#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {
namespace {

// A static-only ball dropped onto a box resting on the floor: what the box is decides whether
// the ball lands on it (height about 2) or falls through to the floor (about 1).
class StaticOnlyTest : public EngineTest {
  protected:
    StaticOnlyTest() {
        make("floor").addComponent<BoxCollider>(Vec2{40, 1});  // its top at 0.5
    }
    RigidBody& box(float x) {
        SceneObject& o = make("box");
        o.setPosition({x, 1.0f});
        auto& body = o.addComponent<RigidBody>();
        o.addComponent<BoxCollider>(Vec2{1, 1});
        return body;
    }
    CircleCollider& ball(float x, bool staticOnly) {
        SceneObject& o = make("ball");
        o.setPosition({x, 3.0f});
        o.addComponent<RigidBody>();
        auto& c = o.addComponent<CircleCollider>(0.5f);
        c.setStaticOnly(staticOnly);
        return c;
    }
};

TEST_F(StaticOnlyTest, AStaticOnlyColliderPassesThroughWhatMovesAndLandsOnWhatDoesNot) {
    struct Case {
        bool staticOnly;
        BodyType boxBefore, boxAfter;  // the box turns from one to the other once it exists
        float height;
    };
    const Case cases[] = {
        {false, BodyType::Dynamic, BodyType::Dynamic, 2.0f},
        {true, BodyType::Dynamic, BodyType::Dynamic, 1.0f},
        {true, BodyType::Kinematic, BodyType::Kinematic, 1.0f},
        {true, BodyType::Static, BodyType::Static, 2.0f},
        {true, BodyType::Dynamic, BodyType::Static, 2.0f},
        {true, BodyType::Static, BodyType::Dynamic, 1.0f},
    };
    std::vector<RigidBody*> boxes;
    std::vector<CircleCollider*> balls;
    for (size_t i = 0; i < std::size(cases); ++i) {
        float x = -15.0f + 6.0f * static_cast<float>(i);
        boxes.push_back(&box(x));
        boxes.back()->setBodyType(cases[i].boxBefore);
        balls.push_back(&ball(x, cases[i].staticOnly));
    }
    runFrames(1);
    for (size_t i = 0; i < std::size(cases); ++i) boxes[i]->setBodyType(cases[i].boxAfter);
    runFrames(180);

    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(balls[i]->object().position().y, cases[i].height, 0.1f);
    }
}

TEST_F(StaticOnlyTest, TwoStaticOnlyCollidersPassThroughEachOther) {
    ball(0, true).object().setPosition({0, 1.0f});
    CircleCollider& upper = ball(0, true);
    runFrames(180);
    EXPECT_NEAR(upper.object().position().y, 1.0f, 0.1f);
}

}  // namespace
}  // namespace engine::testing
