/*
 * Tests a replay component on a camera that keeps the frames shown and plays them back slowly
 * while the world is held. A walker moves one unit for each frame in which time passes, so its x
 * tells which kept frame is shown and how long the world has run. The tests run some frames, call
 * play, then compare the replay's picture with the walker's real place. They also check that time,
 * sound and camera are given back.
 */
#include "engine/graphics/InstantReplay.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/graphics/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {
namespace {

// Moves its object one unit to the right every frame the world runs.
class Walker : public Component {
  public:
    void onFrame() override {
        // The test on deltaTime keeps x equal to the number of frames in which time passed, so a
        // held world shows up as an unchanged x.
        if (Engine::current().time().deltaTime > 0)
            object().setPosition(object().position() + Vec2{1, 0});
    }
};

class InstantReplayTest : public EngineTest {
  protected:
    InstantReplayTest() {
        SceneObject& eye = make("camera");
        eye.setTag("MainCamera");
        camera = &eye.addComponent<Camera>();
        replay = &eye.addComponent<InstantReplay>();
        walker = &make("walker");
        walker->addComponent<SpriteRenderer>().sprite = loadSprite("ui/pause");
        walker->addComponent<Walker>();
    }
    // The walker has the only sprite in the scene, so picture 0 is the walker. If the frame shown
    // has no pictures, at() throws instead of reading past the end.
    float shownX() const { return replay->shownFrame().pictures.at(0).place.position.x; }

    Camera* camera = nullptr;
    InstantReplay* replay = nullptr;
    SceneObject* walker = nullptr;
};

TEST_F(InstantReplayTest, PlaysTheKeptFramesAtAQuarterOfTheirSpeedWithTheWorldHeldAndSilent) {
    runFrames(60);
    EXPECT_FALSE(replay->playing());
    // Sixty kept frames have 59 gaps between them, and the length is the time from the first to
    // the last.
    EXPECT_NEAR(replay->length(), 59 * kFrame, 1e-6);
    replay->play();
    EXPECT_TRUE(engine.time().replaying);
    EXPECT_TRUE(engine.audio().muted());
    EXPECT_FLOAT_EQ(shownX(), 1);  // the first frame kept, after the first step
    runFrames(4);                  // a quarter: one kept frame further
    EXPECT_NEAR(replay->position(), kFrame, 1e-6);
    EXPECT_NEAR(shownX(), 2, 1e-4f);
    runFrames(2);  // half way to the next frame: placed half way
    EXPECT_NEAR(shownX(), 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(walker->position().x, 60);  // the world stood still

    // Seeking past either end is clamped: 100 gives the full length and -5 gives 0.
    replay->seek(100);
    EXPECT_DOUBLE_EQ(replay->position(), replay->length());
    EXPECT_FLOAT_EQ(shownX(), 60);
    runFrames(10);  // and stays at the end
    EXPECT_FLOAT_EQ(shownX(), 60);
    replay->seek(-5);
    EXPECT_EQ(replay->position(), 0);
}

TEST_F(InstantReplayTest, StoppingGivesBackTheCameraTheSoundAndTheWorldWhereTheyStood) {
    runFrames(30);
    // Moved after the last kept frame, so this place can only come back from what play() found,
    // not from a recorded view.
    camera->object().setPosition({3, 4});
    replay->play();
    camera->object().setPosition({-9, 9});  // a pan under the replay
    camera->setOrthographicSize(8);
    runFrames(20);
    replay->stop();
    EXPECT_FALSE(engine.time().replaying);
    EXPECT_FALSE(engine.audio().muted());
    EXPECT_EQ(camera->object().position(), (Vec2{3, 4}));
    EXPECT_EQ(camera->orthographicSize(), 5);
    EXPECT_FLOAT_EQ(walker->position().x, 30);
    double kept = replay->length();
    runFrames(1);
    EXPECT_FLOAT_EQ(walker->position().x, 31);
    // The 20 frames run during the replay add nothing. The next live frame adds a single frame's
    // time.
    EXPECT_NEAR(replay->length(), kept + kFrame, 1e-6);  // keeping goes on, without the gap
}

TEST_F(InstantReplayTest, APausedWorldIsNotKeptAndAnEmptyRingDoesNotPlay) {
    replay->play();
    EXPECT_FALSE(replay->playing());
    EXPECT_FALSE(engine.time().replaying);
    runFrames(10);
    engine.time().paused = true;
    runFrames(100);
    // Ten frames kept make nine gaps, and the 100 paused frames leave that as it was.
    EXPECT_NEAR(replay->length(), 9 * kFrame, 1e-6);
    engine.time().paused = false;
}

TEST_F(InstantReplayTest, LeavingTheSceneMidReplayLeavesTheWorldRunningAndTheSoundOn) {
    runFrames(10);
    replay->play();
    // The replay's own object goes while it is playing, so stop() is never called by the test and
    // the hold on time and sound must still be released.
    scene().destroy(replay->object());
    runFrames(1);
    EXPECT_FALSE(engine.time().replaying);
    EXPECT_FALSE(engine.audio().muted());
}

TEST_F(InstantReplayTest, AHighlightIsTimedInRealSeconds) {
    EXPECT_FALSE(replay->secondsSinceHighlight());
    engine.time().timeScale = 0.25f;
    replay->markHighlight();
    runFrames(60);
    ASSERT_TRUE(replay->secondsSinceHighlight());
    // Sixty frames are 1 s of real time but only 0.25 s of scaled time, so the result tells the
    // two clocks apart.
    EXPECT_NEAR(*replay->secondsSinceHighlight(), 1, 1e-5);
}

}  // namespace
}  // namespace engine::testing
