/*
 * Checks the hub that a room's display component forms: slow motion, the advert timer, zoom, pan,
 * the search for the nearest torso, the panel's buttons, the banner and the stored background.
 * Tests set the hub's public fields as other code would, run a known number of frames and read the
 * fields, the camera or the engine's time back. Frame counts matter: a frame is 1/60 s, or 1/240 s
 * of scaled time at quarter speed, and several tests stop just short of a limit and then step over
 * it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/UiImage.h"
#include "game/ui/cameraButton.h"
#include "tests/support/FakeAds.h"
#include "tests/support/GameFixture.h"

namespace game::testing {
namespace {

// Members are initialised in the order they are declared, so the hub is made before the main
// camera is looked up.
class DisplayTest : public GameTest {
  protected:
    display& hub = makeHub();
    engine::Camera& camera = *scene().mainCamera();
};

// Sets the scale, the step and the flag to what a blast leaves behind. Exactly 0.5 s is not yet
// enough, so slow motion is still on after 120 frames, and setting the flag again halfway leaves
// the timer as it is.
TEST_F(DisplayTest, SlowMotionEndsAfterHalfAScaledSecondAndASecondStartDoesNotProlongIt) {
    engine::Time& t = engine.time();
    t.timeScale = 0.25f;
    t.fixedDeltaTime = 0.005f;
    hub.slowMotionGo = true;
    runFrames(60);            // a quarter second of real time, 1/16 s scaled
    hub.slowMotionGo = true;  // a second blast
    runFrames(60);
    EXPECT_TRUE(hub.slowMotionGo);
    runFrames(1);  // 0.5 s of scaled time is 120 frames of 1/240 s: the 121st passes it
    EXPECT_FALSE(hub.slowMotionGo);
    EXPECT_FLOAT_EQ(t.timeScale, 1);
    EXPECT_FLOAT_EQ(t.fixedDeltaTime, 0.02f);
    EXPECT_FLOAT_EQ(hub.slowMotionTimer, 0);
}

// Found by the soak: a charge set off, then Back to the menu before slow motion ran out, left
// every later room at a quarter of its speed.
TEST_F(DisplayTest, LeavingTheRoomInSlowMotionEndsIt) {
    engine::Time& t = engine.time();
    t.timeScale = 0.25f;
    t.fixedDeltaTime = 0.005f;
    hub.slowMotionGo = true;
    runFrames(10);
    // Nothing else would restore the time: it belongs to the engine and outlives the hub that was
    // counting slow motion down.
    scene().destroy(hub.object());
    runFrames(1);
    EXPECT_FLOAT_EQ(t.timeScale, 1);
    EXPECT_FLOAT_EQ(t.fixedDeltaTime, 0.02f);
}

TEST_F(DisplayTest, InterstitialReadinessCountsScaledTimeAndHoldsUntilConsumed) {
    engine.time().timeScale = 0.25f;
    // 199 s of frames at quarter speed are 49.75 s of scaled time, still too few; 61 more frames
    // bring it just over 50 s. Counted in real time, the advert would have been ready long before.
    runFrames(60 * 199);
    EXPECT_FALSE(hub.adReady);
    runFrames(61);
    EXPECT_TRUE(hub.adReady);
    EXPECT_FLOAT_EQ(hub.adTimer, 0);
    runFrames(600);
    EXPECT_FLOAT_EQ(hub.adTimer, 0);  // holds while ready
    // Stands for the advert being used up. Only then does the timer run again, from zero: 60
    // frames at quarter speed make 0.25 s.
    hub.adReady = false;
    runFrames(60);
    EXPECT_NEAR(hub.adTimer, 0.25f, 1e-3);
}

struct ZoomCase {
    bool in;
    float start;
    float target;
    float expectedEnd;
    int expectedSteps;
};

class DisplayZoomTest : public DisplayTest, public ::testing::WithParamInterface<ZoomCase> {};

// The size is tested after it has moved, so zooming ends just past the mark and not on it. With
// 0.075 a step, 5.0 is at 3.725 after 17 steps, not yet past 3.7, and stops at 3.65 after 18.
TEST_P(DisplayZoomTest, StopsAtTheFirstSizePastTheTargetOrTheLimit) {
    const ZoomCase& c = GetParam();
    camera.setOrthographicSize(c.start);
    hub.orthSize = c.target;
    (c.in ? hub.zoomIn : hub.zoomOut) = true;
    int steps = 0;
    // The cap of 500 turns a zoom that does not stop into a failed check instead of an endless
    // loop.
    while ((hub.zoomIn || hub.zoomOut) && steps < 500) {
        runFrames(1);
        ++steps;
    }
    EXPECT_NEAR(camera.orthographicSize(), c.expectedEnd, 1e-3);
    EXPECT_EQ(steps - 1, c.expectedSteps);  // the last frame only clears the flag
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayZoomTest,
                         ::testing::Values(ZoomCase{true, 4.0f, 2.7f, 2.95f, 14},
                                           ZoomCase{true, 5.0f, 3.7f, 3.65f, 18},
                                           ZoomCase{false, 9.5f, 10.8f, 10.025f, 7},
                                           ZoomCase{false, 5.0f, 6.3f, 6.35f, 18}));

// The camera moves against the finger: 2 to the left and 1 up shift the view 2 to the right and 1
// down, from -2.54 to -3.54.
TEST_F(DisplayTest, PanKeepsTheTouchedPointUnderTheFingerWithinTheClamps) {
    hub.move = true;
    down({0, 0});
    runFrames(1);
    moveTo({-2, 1});
    runFrames(1);
    EXPECT_NEAR(hub.object().position().x, 2, 1e-3);
    EXPECT_NEAR(hub.object().position().y, -3.54f, 1e-3);
    EXPECT_TRUE(hub.pressedMove);

    engine.input().push({engine::PointerEvent::Kind::Move, 0, {-100000, -100000}});
    runFrames(1);
    // The finger went far up and left, so the view follows down and right until the clamps.
    EXPECT_FLOAT_EQ(hub.object().position().x, 25);
    // The lower clamp. Both axes are held separately, so the view rests in the corner of its
    // range.
    EXPECT_FLOAT_EQ(hub.object().position().y, -5.72f);
    up({0, 0});
    runFrames(1);
    EXPECT_FALSE(hub.pressedMove);
}

TEST_F(DisplayTest, APanStartingOverAZoomButtonDoesNotMoveTheCamera) {
    engine::SceneObject& zoomButton = scene().createObject("zoomIn");
    // The button reports the pointer over it, so the press belongs to the zoom even though panning
    // is switched on.
    zoomButton.addComponent<cameraButton>().over = true;
    hub.zoomI = zoomButton;
    hub.move = true;
    down({0, 0});
    runFrames(1);
    moveTo({-3, 0});
    runFrames(1);
    EXPECT_FALSE(hub.pressedMove);
    EXPECT_FLOAT_EQ(hub.object().position().x, 0);
}

TEST_F(DisplayTest, NearestTorsoWinsAndTheFirstFoundWinsATie) {
    EXPECT_EQ(hub.getNearestStick({0, 0}), nullptr);
    auto torsoAt = [&](engine::Vec2 p) -> engine::SceneObject& {
        engine::SceneObject& o = scene().createObject("telo");
        o.setTag("telo1");
        o.setPosition(p);
        return o;
    };
    engine::SceneObject& left = torsoAt({-2, 0});
    engine::SceneObject& right = torsoAt({2, 0});
    torsoAt({5, 5}).setActive(false);
    // Both torsos are 2 away, and the left one was made first.
    EXPECT_EQ(hub.getNearestStick({0, 0}), &left);
    EXPECT_EQ(hub.getNearestStick({1.5f, 0}), &right);
    // The inactive torso lies exactly on the point asked for; of the active ones, the right is
    // about 5.8 away and the left about 8.6.
    EXPECT_EQ(hub.getNearestStick({5, 5}), &right);  // the inactive one is not seen
}

TEST_F(DisplayTest, OtherButtonsOffSparesTheTwoFirecrackerButtons) {
    // Each field of the hub is paired with whether its button should still be active afterwards.
    std::vector<std::pair<ObjectRef display::*, bool>> buttons = {
        {&display::detonateButton, false},        {&display::detonate2Button, false},
        {&display::petardaButton, true},          {&display::petarda2Button, true},
        {&display::raketniSistemButton, false},   {&display::busButton, false},
        {&display::sankeButton, false},           {&display::magnetButton, false},
        {&display::ventilatorButton, false},      {&display::tenkButton, false},
        {&display::tenkMitraljezacButton, false}, {&display::minobacacButton, false},
        {&display::lampaButton, false},           {&display::zvucnikButton, false},
        {&display::phoneButton, false},           {&display::vatrometButton, false}};
    for (auto& [field, stays] : buttons) hub.*field = scene().createObject("button");
    hub.otherButtonsOff();
    for (auto& [field, stays] : buttons) EXPECT_EQ((hub.*field)->activeSelf(), stays);
}

// Uses the plain fixture, because the phone has to be in place before the hub is made and
// DisplayTest makes its hub at once. Three frames at each height would raise the counts above 1 if
// the banner were switched per frame and not per change.
TEST_F(GameTest, TheBannerIsSwitchedOncePerChangeOfTheCameraHeight) {
    PosingAsPhone phone;
    display& phoneHub = makeHub();
    runFrames(1);
    ASSERT_EQ(phone.ads->banners.size(), 1u);
    FakeBanner& banner = *phone.ads->banners.at(0);
    EXPECT_FALSE(phoneHub.bannerHiden);
    phoneHub.object().setPosition({0, 0});  // the lower edge rises above -7.53
    runFrames(3);
    phoneHub.object().setPosition({0, -2.6f});
    runFrames(3);
    EXPECT_EQ(banner.hides, 1);
    EXPECT_EQ(banner.shows, 1);
    EXPECT_FALSE(phoneHub.bannerHiden);
}

struct BackgroundCase {
    bool stored;
    int bg;
    int activeEntry;  // -1: the authored state is kept
    engine::Color color;
};

class DisplayBackgroundTest : public GameTest,
                              public ::testing::WithParamInterface<BackgroundCase> {};

// A stored number from 1 to 3 picks the entry one below it, so 2 shows entry 1, and with nothing
// stored entry 0 is shown. Numbers outside the range, here 0 and 7, leave the three backgrounds
// active and the button's colour alone. The setting is written before the scene loads, as the
// choice is made then.
TEST_P(DisplayBackgroundTest, StoredBackgroundPicksTheBackgroundAndTheButtonColour) {
    const BackgroundCase& c = GetParam();
    if (c.stored) engine::SettingsStore(engine::SettingsStore::defaultFile()).setInt("bg", c.bg);
    // Matches none of the colours the hub picks in these cases, so an untouched button can be told
    // from a coloured one.
    const engine::Color authored{1, 0, 1, 1};
    engine::Scene& s = scene();
    engine::Engine::current().registerScene(1, [&](engine::Scene& built) {
        engine::SceneObject& cam = built.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<engine::Camera>();
        engine::SceneObject& button = built.createObject("bgButton");
        button.addComponent<engine::UiImage>().color = authored;
        auto& hub = cam.addComponent<display>();
        // Filled after the component was added, so the hub can only act on them once the scene has
        // been built.
        for (int i = 0; i < 3; ++i) hub.bgs.emplace_back(built.createObject("bg"));
        hub.bgButton = button;
    });
    (void)s;
    engine.loadSceneNow(1);
    display* hub = display::find();
    ASSERT_NE(hub, nullptr);
    for (int i = 0; i < 3; ++i) {
        bool expected = c.activeEntry < 0 || c.activeEntry == i;
        EXPECT_EQ(hub->bgs[static_cast<size_t>(i)]->activeSelf(), expected) << i;
    }
    EXPECT_EQ(hub->bgButton->getComponent<engine::UiImage>()->color, c.color);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayBackgroundTest,
    ::testing::Values(BackgroundCase{false, 0, 0, {0.06603771f, 0.06603771f, 0.06603771f, 1}},
                      BackgroundCase{true, 2, 1, {0.3015308f, 0.8301887f, 0.7526523f, 1}},
                      BackgroundCase{true, 3, 2, {0.2431373f, 0.282353f, 0.4156863f, 1}},
                      BackgroundCase{true, 7, -1, {1, 0, 1, 1}},
                      BackgroundCase{true, 0, -1, {1, 0, 1, 1}}));

}  // namespace
}  // namespace game::testing
