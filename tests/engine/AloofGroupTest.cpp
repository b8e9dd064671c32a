/*
 * Drops pairs of balls on a floor and tells from the upper ball's final height whether the two
 * collided. The pairs differ in their groups and in when the group is set, and they share one
 * scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/BoxCollider.h"
#include "engine/CircleCollider.h"
#include "engine/RigidBody.h"
#include "tests/engine/EngineFixture.h"

namespace engine::testing {
namespace {

class AloofGroupTest : public EngineTest {
  protected:
    CircleCollider& ball(float x, float height, int group) {
        SceneObject& o = make("ball");
        o.setPosition({x, height});
        o.addComponent<RigidBody>();
        auto& c = o.addComponent<CircleCollider>(0.5f);
        c.setAloofGroup(group);
        return c;
    }
};

TEST_F(AloofGroupTest, CollidersOfOneGroupPassThroughEachOtherButMeetTheRest) {
    struct Case {
        int lower, upper;
        bool joinLater;  // the upper ball joins its group once it exists
        bool stacked;
    };
    const Case cases[] = {
        {0, 0, false, true},  // no group: the upper ball rests on the lower one
        {1, 2, false, true},  // different groups still meet
        {1, 1, false, false},
        {1, 1, true, false},
    };
    make("floor").addComponent<BoxCollider>(Vec2{40, 1});  // its top at 0.5
    std::vector<CircleCollider*> uppers;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Centres at -12, -4, 4 and 12: too far apart for pairs to meet, and within the floor's
        // -20 to 20.
        float x = -12.0f + 8.0f * static_cast<float>(i);
        ball(x, 1.0f, c.lower);
        uppers.push_back(&ball(x, 2.2f, c.joinLater ? 0 : c.upper));
    }
    // The late joiner first lives a frame without a group, so the change must reach a collider
    // already in use.
    runFrames(1);
    for (size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].joinLater) uppers[i]->setAloofGroup(cases[i].upper);
    runFrames(180);

    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        float height = uppers[i]->object().position().y;
        // A ball on the floor has its centre at 0.5 + 0.5 = 1; one resting on another is a
        // diameter higher, at 2.
        EXPECT_NEAR(height, cases[i].stacked ? 2.0f : 1.0f, 0.1f);
    }
}

}  // namespace
}  // namespace engine::testing
