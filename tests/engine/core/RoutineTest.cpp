/*
 * Checks when routines started on a component run, wait and end, by having them write text and
 * frame number into a shared log. A test starts routines through the component, steps the engine
 * with runFrames and compares the log with the frames it expects. Code up to the first wait runs
 * inside startRoutine, so such entries carry frame 0.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Logs the frame at which each line of its routines runs.
class Timed : public Component {
  public:
    explicit Timed(std::vector<std::string>& log) : log_(log) {}

    // The text is taken by value because the coroutine outlives the call: its frame keeps this
    // copy across the wait, where a reference to the caller's temporary string would dangle.
    Task waitThenNote(float seconds, std::string what) {
        co_await wait(seconds);
        note(what);
    }
    Task everyFrame(int frames) {
        for (int i = 0; i < frames; ++i) {
            note("tick");
            co_await nextFrame();
        }
    }
    Task chain() {
        note("chain begins");
        Routine inner = startRoutine(waitThenNote(0.1f, "inner done"));
        co_await inner;
        note("chain ends");
    }
    void note(const std::string& what) {
        log_.push_back(what + "@" + std::to_string(Engine::current().time().frameCount));
    }

  private:
    std::vector<std::string>& log_;
};

class RoutineTest : public EngineTest {
  protected:
    Timed& timed = make("owner").addComponent<Timed>(log);
};

TEST_F(RoutineTest, WaitCountsScaledTime) {
    engine.time().timeScale = 0.25f;
    Routine r = timed.startRoutine(timed.waitThenNote(1.0f, "done"));
    EXPECT_TRUE(r.running());
    runFrames(239);  // 1 s of scaled time is 4 s of real time: 240 frames
    EXPECT_TRUE(log.empty());
    runFrames(1);
    EXPECT_THAT(log, ElementsAre("done@240"));
    EXPECT_FALSE(r.running());
}

TEST_F(RoutineTest, StartsAtOnceAndResumesOncePerFrame) {
    timed.startRoutine(timed.everyFrame(3));
    runFrames(5);
    EXPECT_THAT(log, ElementsAre("tick@0", "tick@1", "tick@2"));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineWaitsForItsEnd) {
    timed.startRoutine(timed.chain());
    runFrames(10);
    // At 60 frames a second 0.1 s is 6 frames. The waiting routine goes on one frame after the
    // inner one ends, hence 7.
    EXPECT_THAT(log, ElementsAre("chain begins@0", "inner done@6", "chain ends@7"));
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDestroyedOrStopped) {
    Routine kept = timed.startRoutine(timed.waitThenNote(0.5f, "never"));
    Routine stopped = timed.startRoutine(timed.waitThenNote(0.1f, "stopped"));
    stopped.stop();
    runFrames(10);
    EXPECT_FALSE(stopped.running());
    EXPECT_TRUE(kept.running());
    scene().destroy(timed.object());
    // The wait of 0.5 s would be over after 30 frames. Running 70 in all shows the line was
    // dropped, not merely late.
    runFrames(60);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(kept.running());
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutines) {
    Routine r = timed.startRoutine(timed.everyFrame(100));
    runFrames(2);
    timed.object().setActive(false);
    runFrames(2);
    timed.object().setActive(true);
    // Two frames after reactivation give a surviving routine the chance to tick again, which would
    // add to the log.
    runFrames(2);
    EXPECT_FALSE(r.running());
    EXPECT_THAT(log, ElementsAre("tick@0", "tick@1", "tick@2"));
}

}  // namespace
}  // namespace engine::testing
