#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/EngineFixture.h"

namespace engine::testing {
namespace {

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
    if (c.expectedSteps > 0) {
        EXPECT_FLOAT_EQ(counter.stepDelta, c.step);
    }
    EXPECT_FLOAT_EQ(counter.frameDelta, kFrame * c.timeScale);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeTest,
                         ::testing::Values(StepCase{1.0f, 0.02f, 60, 50},
                                           StepCase{0.25f, 0.005f, 60, 50},  // slow motion
                                           StepCase{1.0f, 0.01f, 60, 100},
                                           StepCase{0.0f, 0.02f, 60, 0}));

TEST_F(EngineTest, AHeldWorldStandsStillWhateverTheTimeScaleAndGoesOnAfter) {
    auto& counter = make("o").addComponent<StepCounter>();
    engine.time().timeScale = 0.25f;
    engine.time().fixedDeltaTime = 0.005f;
    for (bool* hold : {&engine.time().paused, &engine.time().replaying}) {
        *hold = true;
        double scaled = engine.time().time, real = engine.time().unscaledTime;
        int steps = counter.steps;
        runFrames(30);
        EXPECT_EQ(counter.steps, steps);
        EXPECT_EQ(counter.frameDelta, 0);
        EXPECT_EQ(engine.time().time, scaled);
        EXPECT_NEAR(engine.time().unscaledTime - real, 0.5, 1e-5);
        EXPECT_EQ(engine.time().timeScale, 0.25f);  // slow motion waits
        *hold = false;
        runFrames(1);
        EXPECT_FLOAT_EQ(counter.frameDelta, kFrame * 0.25f);
    }
}

TEST_F(EngineTest, ALongFrameIsCappedAndRunsAtMostTheStepLimit) {
    auto& counter = make("o").addComponent<StepCounter>();
    engine.time().fixedDeltaTime = 0.005f;
    engine.runFrame(5.0f);  // a stall: counts as maximumDeltaTime, and the step cap holds
    EXPECT_EQ(counter.steps, engine.time().maxStepsPerFrame);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, engine.time().maximumDeltaTime);
    engine.runFrame(kFrame);
    EXPECT_LE(counter.steps, engine.time().maxStepsPerFrame + 4);  // the backlog was dropped
}

// Each step "costs" simulated seconds; the loop below gives every frame the time the previous
// one took, as a real game loop does.
class CostlyStep : public Component {
  public:
    float cost = 0;
    float spent = 0;
    int steps = 0;
    void onPhysicsStep() override {
        spent += cost;
        ++steps;
    }
};

struct LoopFrame {
    int steps;
    float seconds;
};

LoopFrame runTimedFrame(Engine& engine, CostlyStep& load, float lastFrameSeconds) {
    load.spent = 0;
    load.steps = 0;
    engine.runFrame(lastFrameSeconds);
    return {load.steps, std::max(1.0f / 60.0f, load.spent)};
}

TEST_F(EngineTest, AnOverloadedWorldSlowsDownInsteadOfSpirallingAndRecovers) {
    auto& load = make("load").addComponent<CostlyStep>();
    const int cap = engine.time().maxStepsPerFrame;
    EXPECT_LE(cap, 3);
    load.cost = 0.05f;  // a step takes three frames' time
    float frame = kFrame;
    double gameTime = 0, realTime = 0;
    for (int i = 0; i < 60; ++i) {
        LoopFrame f = runTimedFrame(engine, load, frame);
        EXPECT_LE(f.steps, cap) << i;
        frame = f.seconds;
        gameTime += f.steps * engine.time().fixedDeltaTime;
        realTime += frame;
    }
    // Frames settle at the cap's cost, not at the longest frame the clock allows.
    EXPECT_NEAR(frame, cap * load.cost, 1e-4);
    EXPECT_LT(frame, engine.time().maximumDeltaTime);
    EXPECT_LT(gameTime, 0.5 * realTime);  // the world runs slow but runs

    load.cost = 0.001f;  // the load drops
    LoopFrame first = runTimedFrame(engine, load, frame);
    EXPECT_NEAR(first.seconds, kFrame, 1e-6);
    for (int i = 0; i < 10; ++i) {
        LoopFrame f = runTimedFrame(engine, load, first.seconds);
        EXPECT_LE(f.steps, 1) << i;  // at 60 frames a second a frame needs at most one step
        EXPECT_NEAR(f.seconds, kFrame, 1e-6) << i;
    }
}

}  // namespace
}  // namespace engine::testing
