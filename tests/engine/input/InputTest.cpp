/*
 * Tests how pointer, wheel, back and pan events become the input state that game code reads.
 * Events are pushed at any time, and beginFrame turns those waiting into the state of one frame,
 * so every test alternates the two. State that lasts one frame is checked by calling beginFrame
 * again with nothing pushed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
namespace {

using Kind = PointerEvent::Kind;

TEST(InputTest, TouchPhasesRunBeganMovedStationaryEnded) {
    Input in;
    in.push({Kind::Down, 0, {10, 10}});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.primaryPressedThisFrame());

    in.push({Kind::Move, 0, {20, 10}});
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(0).position, (Vec2{20, 10}));
    EXPECT_FALSE(in.primaryPressedThisFrame());

    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);

    in.push({Kind::Up, 0, {25, 10}});
    in.beginFrame();
    // The lifted touch stays listed for one frame so that its end can be seen, and is gone at the
    // next.
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    // The pointer keeps the place of the lift after the touch itself has gone.
    EXPECT_EQ(in.pointerPosition(), (Vec2{25, 10}));
}

TEST(InputTest, ATapWithinOneFrameIsSeenAsBeganThenEnded) {
    Input in;
    in.push({Kind::Down, 0, {5, 5}});
    // Both events wait before one beginFrame. The lift is held over to the next frame, otherwise a
    // quick tap would never show as Began.
    in.push({Kind::Up, 0, {5, 5}});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
}

TEST(InputTest, HoverMovesThePointerWithoutATouch) {
    Input in;
    EXPECT_FALSE(in.pointerAvailable());
    // A move with no Down before it is a hover: it places the pointer but starts no touch.
    in.push({Kind::Move, 0, {7, 8}});
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_TRUE(in.pointerAvailable());
    EXPECT_EQ(in.pointerPosition(), (Vec2{7, 8}));
}

TEST(InputTest, BackIsSeenForOneFrame) {
    Input in;
    in.beginFrame();
    EXPECT_FALSE(in.backPressedThisFrame());
    in.pushBack();
    in.pushBack();  // twice before a frame is still one request
    in.beginFrame();
    EXPECT_TRUE(in.backPressedThisFrame());
    in.beginFrame();
    EXPECT_FALSE(in.backPressedThisFrame());
}

TEST(InputTest, TheWheelSumsAFramesNotchesAtItsLastPlace) {
    Input in;
    in.pushWheel({{10, 20}, 1});
    in.pushWheel({{30, 40}, 0.5f});
    in.beginFrame();
    // Notches add up, 1 + 0.5, while the position is simply that of the last event.
    EXPECT_FLOAT_EQ(in.wheel().notches, 1.5f);
    EXPECT_EQ(in.wheel().position, (Vec2{30, 40}));
    in.beginFrame();
    EXPECT_EQ(in.wheel().notches, 0);
}

TEST(InputTest, ThePanButtonGoesDownMovesAndLiftsApartFromTheTouches) {
    Input in;
    std::vector<std::string> seen;
    // No pointer or back event is pushed in this test, so those two callbacks stay empty.
    in.setObserver({.pointer = {},
                    .back = {},
                    .wheel = [&](const WheelEvent&) { seen.push_back("wheel"); },
                    .pan = [&](const PointerEvent&) { seen.push_back("pan"); }});
    in.pushPan({Kind::Down, 0, {5, 5}});
    in.pushPan({Kind::Up, 0, {5, 5}});  // a click within one frame is seen over two
    in.beginFrame();
    ASSERT_TRUE(in.panButton());
    EXPECT_EQ(in.panButton()->phase, TouchPhase::Began);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.primaryPressedThisFrame());
    // The pan button leaves the pointer alone too, so using it does not make a pointer available.
    EXPECT_FALSE(in.pointerAvailable());
    in.beginFrame();
    EXPECT_EQ(in.panButton()->phase, TouchPhase::Ended);
    in.beginFrame();
    EXPECT_FALSE(in.panButton());

    in.pushPan({Kind::Down, 0, {5, 5}});
    in.beginFrame();
    in.pushPan({Kind::Move, 0, {9, 7}});
    in.beginFrame();
    EXPECT_EQ(in.panButton()->phase, TouchPhase::Moved);
    EXPECT_EQ(in.panButton()->position, (Vec2{9, 7}));
    in.beginFrame();
    EXPECT_EQ(in.panButton()->phase, TouchPhase::Stationary);
    in.pushWheel({{0, 0}, 1});
    // The observer is told at the push, not at beginFrame: the wheel is listed although no frame
    // followed it. The four pans are the Down, Up, Down and Move above.
    EXPECT_EQ(seen, (std::vector<std::string>{"pan", "pan", "pan", "pan", "wheel"}));
}

}  // namespace
}  // namespace engine
