/*
 * Checks how frame time is split into physics steps and which deltaTime a component sees in each
 * callback. The tests set the clock first, then run frames with a StepCounter attached and compare
 * what it recorded.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

namespace engine::testing {
namespace {

// Reads the same deltaTime field from both callbacks: inside a step it holds the step length,
// inside a frame the scaled frame time.
class StepCounter : public Component {
  public:
    int steps = 0;
    float stepDelta = 0;
    float frameDelta = 0;
    void onPhysicsStep() override {
        ++steps;
        stepDelta = Engine::current().time().deltaTime;
    }
    void onFrame() override { frameDelta = Engine::current().time().deltaTime; }
};

struct StepCase {
    float timeScale;
    float step;
    int frames;
    int expectedSteps;
};

class TimeTest : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TimeTest, StepsPerSecondFollowTheStepLengthAndTheTimeScale) {
    const StepCase& c = GetParam();
    engine.time().timeScale = c.timeScale;
    engine.time().fixedDeltaTime = c.step;
    auto& counter = make("o").addComponent<StepCounter>();
    runFrames(c.frames);
    EXPECT_EQ(counter.steps, c.expectedSteps);
    // At time scale 0 no step runs, so stepDelta was never written.
    if (c.expectedSteps > 0) {
        EXPECT_FLOAT_EQ(counter.stepDelta, c.step);
    }
    EXPECT_FLOAT_EQ(counter.frameDelta, kFrame * c.timeScale);
}

// Sixty frames make one second, so steps = timeScale / step: 0.25 / 0.005 = 50.
INSTANTIATE_TEST_SUITE_P(Cases, TimeTest,
                         ::testing::Values(StepCase{1.0f, 0.02f, 60, 50},
                                           StepCase{0.25f, 0.005f, 60, 50},  // slow motion
                                           StepCase{1.0f, 0.005f, 60, 200},
                                           StepCase{0.0f, 0.02f, 60, 0}));

TEST_F(EngineTest, ALongFrameIsCappedAndRunsAtMostTheStepLimit) {
    auto& counter = make("o").addComponent<StepCounter>();
    engine.time().fixedDeltaTime = 0.005f;
    engine.runFrame(5.0f);  // a stall: counts as maximumDeltaTime, and the step cap holds
    EXPECT_EQ(counter.steps, engine.time().maxStepsPerFrame);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, engine.time().maximumDeltaTime);
    engine.runFrame(kFrame);
    // A normal frame holds 1/60 / 0.005 = 3.33 steps, so at most 4 with a carried remainder.
    EXPECT_LE(counter.steps, engine.time().maxStepsPerFrame + 4);  // the backlog was dropped
}

}  // namespace
}  // namespace engine::testing
