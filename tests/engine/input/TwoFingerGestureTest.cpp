/*
 * Tests a gesture that reads the touches of each frame and reports how two fingers moved since the
 * frame before. A step holds the ratio of the new finger distance to the old, and the middle point
 * before and now. No step comes from a single finger or from the frame in which a pair first
 * forms.
 */
#include "engine/input/TwoFingerGesture.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

using Kind = PointerEvent::Kind;

class TwoFingerGestureTest : public ::testing::Test {
  protected:
    std::optional<TwoFingerGesture::Step> frame() {
        // The order matters: beginFrame turns the pushed events into touches, and update then
        // compares them with the previous frame's.
        input.beginFrame();
        return gesture.update(input);
    }
    Input input;
    TwoFingerGesture gesture;
};

TEST_F(TwoFingerGestureTest, OneFingerIsNeverAGesture) {
    input.push({Kind::Down, 0, {100, 100}});
    EXPECT_FALSE(frame());
    for (float x : {200.0f, 400.0f, 50.0f}) {
        input.push({Kind::Move, 0, {x, 100}});
        EXPECT_FALSE(frame());
        EXPECT_FALSE(gesture.active());
    }
}

TEST_F(TwoFingerGestureTest, TwoFingersTellHowFarTheySpreadAndWhereTheirMiddleWent) {
    input.push({Kind::Down, 0, {100, 100}});
    input.push({Kind::Down, 1, {400, 100}});
    EXPECT_FALSE(frame());  // the second finger lands: nothing has moved yet
    EXPECT_TRUE(gesture.active());
    input.push({Kind::Move, 1, {250, 100}});
    auto step = frame();
    ASSERT_TRUE(step);
    // The distance shrinks from 300 to 150, a ratio of 0.5, and the middle moves from 250 to 175.
    EXPECT_FLOAT_EQ(step->spread, 0.5f);
    EXPECT_EQ(step->middleBefore, (Vec2{250, 100}));
    EXPECT_EQ(step->middleNow, (Vec2{175, 100}));

    input.push({Kind::Down, 2, {900, 900}});  // a third finger changes nothing
    input.push({Kind::Move, 0, {100, 200}});
    input.push({Kind::Move, 1, {250, 200}});
    step = frame();
    ASSERT_TRUE(step);
    // Both fingers moved up by 100 with their distance still 150, so this is a pure shift.
    EXPECT_FLOAT_EQ(step->spread, 1);
    EXPECT_EQ(step->middleNow, (Vec2{175, 200}));
}

TEST_F(TwoFingerGestureTest, LiftingEitherFingerEndsItAndTheFingerLeftDoesNotStartAnother) {
    input.push({Kind::Down, 0, {100, 100}});
    input.push({Kind::Down, 1, {400, 100}});
    frame();
    input.push({Kind::Up, 0, {100, 100}});
    EXPECT_FALSE(frame());
    EXPECT_FALSE(gesture.active());
    input.push({Kind::Move, 1, {800, 100}});
    EXPECT_FALSE(frame());
    input.push({Kind::Down, 0, {0, 0}});  // a new pair starts afresh
    // The new finger lands far from where the old one lifted. Measuring from the old pair would
    // give a sudden jump here.
    EXPECT_FALSE(frame());
    input.push({Kind::Move, 0, {400, 0}});
    EXPECT_TRUE(frame());
}

TEST_F(TwoFingerGestureTest, FingersOnTopOfEachOtherGiveANumber) {
    input.push({Kind::Down, 0, {100, 100}});
    input.push({Kind::Down, 1, {100, 100}});
    frame();
    input.push({Kind::Move, 1, {300, 100}});
    auto step = frame();
    ASSERT_TRUE(step);
    // The distance goes from 0 to 200. The expected 200 is what dividing by 1 in place of 0 gives,
    // so the ratio stays finite.
    EXPECT_FLOAT_EQ(step->spread, 200);
}

}  // namespace
}  // namespace engine
