/*
 * Tests a ring that records drawn frames with their times and rebuilds the picture for any moment
 * between the oldest and the newest. The helpers compute a frame's content from its number alone,
 * so a test can record a run and later make the expected frame again for comparison. The cases
 * cover blending between neighbouring frames and the limits on time, frame rate and memory.
 */
#include "engine/graphics/ReplayRing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

// Frames of a few pictures and a line that move a little each frame.
class ReplayRingTest : public ::testing::Test {
  protected:
    ReplayRingTest() {
        auto pixels = std::make_shared<const Image>(Image{1, 1, {255, 255, 255, 255}});
        sprites[0] = spriteFromImage("first", pixels);
        sprites[1] = spriteFromImage("second", pixels);
    }
    // Picture k of frame n.
    DrawnFrame::Picture picture(int k, int n) const {
        float t = static_cast<float>(n);
        // Each picture's key depends on k and not on the frame, so the same thing can be found
        // again in the next frame. The place moves by 0.1 and -0.05 and turns by 3 degrees a
        // frame.
        return {&sprites[k % 2],
                {1, 1, 1, 1},
                {{static_cast<float>(k) + t * 0.1f, -t * 0.05f}, t * 3, {1, 1}},
                {static_cast<uint32_t>(k + 1), 1}};
    }
    DrawnFrame frame(int n, int pictures = 3) const {
        DrawnFrame f;
        f.seen = true;
        f.view = {{static_cast<float>(n) * 0.01f, 0}, 5};
        for (int k = 0; k < pictures; ++k) f.pictures.push_back(picture(k, n));
        f.points = {{0, 0}, {static_cast<float>(n), 1}};
        f.lines.push_back({1, 0, 2, 0.1f, 0.1f, {}, {}, {99, 1}});
        return f;
    }
    // Records frames first to last, one every `seconds`.
    void record(int first, int last, double seconds = kFrame) {
        // The ring is given times and never reads a clock, so long runs and odd frame rates cost
        // no waiting.
        for (int n = first; n <= last; ++n) ring.record(frame(n), n * seconds);
    }
    static void expectSame(const DrawnFrame::Picture& a, const DrawnFrame::Picture& b) {
        // A picture holds a pointer to a sprite handle. Comparing what the handles point to
        // accepts a frame that refers to another handle of the same sprite.
        EXPECT_EQ(a.sprite->get(), b.sprite->get());
        EXPECT_EQ(a.color, b.color);
        EXPECT_EQ(a.place.position, b.place.position);
        EXPECT_EQ(a.place.rotation, b.place.rotation);
        EXPECT_EQ(a.place.scale, b.place.scale);
        EXPECT_EQ(a.key, b.key);
    }

    // The pictures point into this array, which is declared before the ring and so destroyed after
    // it.
    Sprite sprites[2];
    ReplayRing ring;
};

TEST_F(ReplayRingTest, KeepsTheLastTenSecondsAndGivesEachFrameBackAsItWasDrawn) {
    record(0, 900);  // 15 s
    EXPECT_NEAR(ring.length(), 10, 1e-9);
    DrawnFrame first;
    // Moments count from the oldest kept frame, not from the time given to record(): 0 here is 5 s
    // into the recording, which is frame 900 - 600 = 300.
    ring.frameAt(0, first);
    DrawnFrame drawn = frame(300);  // ten seconds before the last
    ASSERT_EQ(first.pictures.size(), drawn.pictures.size());
    for (size_t i = 0; i < drawn.pictures.size(); ++i)
        expectSame(first.pictures[i], drawn.pictures[i]);
    EXPECT_EQ(first.view.eye, drawn.view.eye);
    ASSERT_EQ(first.lines.size(), 1u);
    EXPECT_EQ(first.lines[0].before, 1u);
    EXPECT_EQ(first.points, drawn.points);

    DrawnFrame last;
    ring.frameAt(ring.length(), last);
    expectSame(last.pictures[2], frame(900).pictures[2]);
}

TEST_F(ReplayRingTest, BetweenTwoFramesEachThingIsPlacedBetweenItsTwoPlaces) {
    record(0, 1, 0.1);
    DrawnFrame between;
    ring.frameAt(0.025, between);  // a quarter of the way
    DrawnFrame::Picture before = picture(1, 0), after = picture(1, 1);
    Vec2 expected = before.place.position + (after.place.position - before.place.position) * 0.25f;
    EXPECT_NEAR(between.pictures[1].place.position.x, expected.x, 1e-5f);
    EXPECT_NEAR(between.pictures[1].place.position.y, expected.y, 1e-5f);
    // The frames are 0.1 s apart, so 0.025 s is a quarter: the turn from 0 to 3 degrees gives
    // 0.75, the point going from 0 to 1 gives 0.25, and the view going from 0 to 0.01 gives
    // 0.0025.
    EXPECT_NEAR(between.pictures[1].place.rotation, 0.75f, 1e-5f);
    EXPECT_NEAR(between.points[1].x, 0.25f, 1e-5f);
    EXPECT_NEAR(between.view.eye.x, 0.0025f, 1e-6f);
}

TEST_F(ReplayRingTest, TurnsTheShortWayAndMatchesThingsThatChangedPlaceInTheOrder) {
    DrawnFrame a = frame(0, 2), b = frame(0, 2);
    a.pictures[0].place.rotation = 170;
    b.pictures[0].place.rotation = -170;  // 20 degrees on, not 340 back
    // The keys travel with the pictures in the swap, so matching by index would blend two
    // different things.
    std::swap(b.pictures[0], b.pictures[1]);
    b.pictures[0].place.position = {7, 7};  // picture 1, now drawn first
    ring.record(a, 0);
    ring.record(b, 1);
    DrawnFrame half;
    ring.frameAt(0.5, half);
    // The result follows the earlier frame's order, so index 0 is still the turning picture,
    // halfway from 170 to 190 degrees.
    EXPECT_NEAR(half.pictures[0].place.rotation, 180, 1e-4f);
    Vec2 from = a.pictures[1].place.position;
    // Picture 1 goes from x 1 to x 7 and is expected at 4.
    EXPECT_NEAR(half.pictures[1].place.position.x, (from.x + 7) / 2, 1e-5f);
}

TEST_F(ReplayRingTest, AThingGoneInTheLaterFrameStaysWhereTheEarlierShowsIt) {
    ring.record(frame(0, 3), 0);
    ring.record(frame(1, 2), 1);
    DrawnFrame half;
    ring.frameAt(0.5, half);
    ASSERT_EQ(half.pictures.size(), 3u);
    // With no partner to blend with, the third picture is given back unchanged, not dropped
    // halfway.
    expectSame(half.pictures[2], picture(2, 0));
}

TEST_F(ReplayRingTest, AFastDisplayKeepsNoMoreThanEightyFramesASecond) {
    record(0, 240, 1.0 / 240);
    EXPECT_GE(ring.frames(), 60u);
    // At 240 a second every third frame is 1/80 s after the last one kept. One second then holds
    // 80 gaps, or 81 frames with both ends counted.
    EXPECT_LE(ring.frames(), 81u);
    ring.clear();
    // At 60 a second, each a little early or late, every frame is kept.
    for (int n = 0; n <= 60; ++n) ring.record(frame(n), n * kFrame + (n % 2 ? 0.002 : -0.002));
    // The shifts make the gaps alternate between about 20.7 and 12.7 ms. The shorter is still
    // above the 12.5 ms of 80 frames a second, so none of the 61 may be dropped.
    EXPECT_EQ(ring.frames(), 61u);
}

TEST_F(ReplayRingTest, ASecondGoneGivesItsStorageToTheNextSoMemoryStaysPut) {
    record(0, 20 * 60);
    // Twenty seconds is twice what the ring keeps, so old frames have already been replaced when
    // the size is read.
    size_t settled = ring.bytes();
    record(20 * 60 + 1, 60 * 60);
    EXPECT_EQ(ring.bytes(), settled);
    // The peak must match too, which rules out growth that is given back before bytes() is read.
    EXPECT_EQ(ring.peakBytes(), settled);
    EXPECT_NEAR(ring.length(), 10, 1e-6);
}

TEST_F(ReplayRingTest, ARoomTooBigForTheBudgetKeepsFewerSeconds) {
    DrawnFrame crowd;
    crowd.seen = true;
    for (int k = 0; k < 50000; ++k) crowd.pictures.push_back(picture(k, 0));
    for (int n = 0; n < 60; ++n) {
        for (auto& p : crowd.pictures) p.place.position.x += 0.01f;
        ring.record(crowd, n * 0.1);  // six seconds
    }
    EXPECT_LE(ring.bytes(), ReplayRing::kBudgetBytes);
    // The recording spans 5.9 s, well inside the ten-second limit, so a length below 5 means that
    // the memory budget made the ring drop its oldest frames.
    EXPECT_LT(ring.length(), 5);
    EXPECT_GT(ring.length(), 1);
}

TEST_F(ReplayRingTest, AnEmptyRingHasNothingToShow) {
    DrawnFrame shown;
    ring.frameAt(3, shown);
    EXPECT_FALSE(shown.seen);
    EXPECT_TRUE(shown.pictures.empty());
    EXPECT_EQ(ring.length(), 0);
    record(0, 10);
    ring.clear();
    EXPECT_TRUE(ring.empty());
}

}  // namespace
}  // namespace engine
