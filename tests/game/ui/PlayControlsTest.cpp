// Pause, instant replay, undo, and the two-finger and mouse gestures, in the real room.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "content/items/Blood.h"
#include "content/scenes/Room.h"
#include "engine/graphics/DrawnFrame.h"
#include "engine/graphics/InstantReplay.h"
#include "engine/graphics/LineStrip.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/RigidBody.h"
#include "game/core/RoomGuard.h"
#include "game/core/blast.h"
#include "game/core/stickPress.h"
#include "game/core/undoHistory.h"
#include "tests/support/RoomFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;
using Kind = engine::PointerEvent::Kind;

// Where every body is and how it moves, to tell that the world stood still or went on.
struct BodyState {
    std::string name;
    Vec2 position;
    float rotation;
    Vec2 velocity;
    float spin;
    // Compares member by member, so two snapshots are equal only if the same bodies come in the
    // same order with the same motion.
    bool operator==(const BodyState&) const = default;
};

class PlayControlsTest : public RoomTest {
  protected:
    // Each test starts in a loaded room that has already run one frame.
    PlayControlsTest() {
        loadRoom();
        runFrames(1);
    }
    engine::InstantReplay& replay() { return *engine::InstantReplay::find(scene()); }
    engine::Camera& camera() { return *scene().mainCamera(); }
    // Takes the bodies in the order of the scene's object list. Destroyed objects can still be in
    // that list and are skipped, as are objects without a body. A body that was added or removed
    // between two calls makes the snapshots differ too, not just one that moved.
    std::vector<BodyState> bodies() {
        std::vector<BodyState> all;
        for (auto& o : scene().objects()) {
            engine::RigidBody* b = o->destroyed() ? nullptr : o->body();
            if (b)
                all.push_back(
                    {o->name(), b->position(), b->rotation(), b->velocity(), b->angularVelocity()});
        }
        return all;
    }
    // Uses the scene's current interpolation fraction, so two calls can be compared only for the
    // moments at which they were made.
    engine::DrawnFrame drawnNow() {
        engine::DrawnFrame frame;
        engine::collectDrawnFrame(scene(), scene().interpolationFraction(), true, frame);
        return frame;
    }
    // A few items dropped into the room, falling and tumbling while the frames run.
    void dropItems() {
        for (const char* card : {"card:box", "card:sef1", "card:kesa"}) {
            press(card);
            runFrames(20);
        }
    }
    // Calls blast() directly, without any item to set off. Slow motion is switched on, which the
    // pause and replay tests then look for in the hub.
    void charge(Vec2 at) {
        blast({.centre = at,
               .radius = 7,
               .push = 10000,
               .slowMotion = true,
               .blood = &bloodTemplate()});
    }
    // Relies on the press having put the new item at the end of globalList. The reference is no
    // use once the item is destroyed, so tests that undo a spawn keep an engine::Ref as well.
    engine::SceneObject& spawned(const std::string& card) {
        press("card:" + card);
        return *hub->globalList.back();
    }
    // Takes an explicit pointer id, so two fingers can be down at once. The point is in screen
    // pixels, so world positions go through screenOf() first.
    void finger(Kind kind, int id, Vec2 screen) { engine.input().push({kind, id, screen}); }
};

TEST_F(PlayControlsTest, AfterABlastTheReplayStartsWhereTheLiveGameDrewTenSecondsBefore) {
    dropItems();
    std::deque<engine::DrawnFrame> drawn;
    for (int i = 0; i < 11 * 60; ++i) {
        // At 60 frames a second this is ten seconds in, which leaves one second of the aftermath
        // before the replay is opened.
        if (i == 10 * 60) charge({0, -5});
        runFrames(1);
        drawn.push_back(drawnNow());
        // After 660 frames the deque holds frames 59 to 659, so its front is 600 frames before its
        // back and well ahead of the blast at frame 600.
        if (drawn.size() > 601) drawn.pop_front();  // the last one and ten seconds before it
    }
    press("replayButton");
    ASSERT_TRUE(replay().playing());
    const engine::DrawnFrame& first = replay().shownFrame();
    const engine::DrawnFrame& then = drawn.front();
    // Both lists are indexed together below, so unequal lengths must stop the test here.
    ASSERT_EQ(first.pictures.size(), then.pictures.size());
    for (size_t i = 0; i < then.pictures.size(); ++i) {
        SCOPED_TRACE((*then.pictures[i].sprite)->name);
        EXPECT_EQ(first.pictures[i].sprite->get(), then.pictures[i].sprite->get());
        EXPECT_EQ(first.pictures[i].color, then.pictures[i].color);
        EXPECT_EQ(first.pictures[i].place.position, then.pictures[i].place.position);
        EXPECT_EQ(first.pictures[i].place.rotation, then.pictures[i].place.rotation);
        EXPECT_EQ(first.pictures[i].place.scale, then.pictures[i].place.scale);
    }
    EXPECT_EQ(first.view.eye, then.view.eye);
    EXPECT_EQ(first.points, then.points);
    // Shows that the live scene no longer looks like the old frame, so the match above can't come
    // from simply showing the present.
    EXPECT_NE(drawnNow().pictures.size(), then.pictures.size());  // the blast made things since
}

TEST_F(PlayControlsTest, LeavingTheReplayTheWorldGoesOnFromWhereItStood) {
    dropItems();
    charge({0, -5});
    // Leaves the bodies still moving from the blast, so that the last check has motion to find.
    runFrames(20);
    std::vector<BodyState> before = bodies();
    // A copy of the clock, which stays at this moment while the engine's own goes on.
    engine::Time stood = engine.time();
    float slowMotion = hub->slowMotionTimer;

    press("replayButton");
    EXPECT_TRUE(named("ReplayCanvas").activeSelf());
    EXPECT_TRUE(engine.audio().muted());
    runFrames(90);
    // Jumps within the recording while the replay is open. The bodies are compared after this as
    // well, so neither playing nor seeking may write back into the world.
    replay().seek(1);  // scrubbing changes nothing live
    runFrames(30);
    EXPECT_EQ(bodies(), before);
    press("liveButton");
    EXPECT_FALSE(named("ReplayCanvas").activeSelf());
    EXPECT_FALSE(engine.audio().muted());
    EXPECT_EQ(bodies(), before);
    EXPECT_EQ(engine.time().time, stood.time);
    EXPECT_EQ(engine.time().timeScale, stood.timeScale);
    EXPECT_EQ(hub->slowMotionTimer, slowMotion);
    // The first frame after going live must move both the clock and the bodies again, or the world
    // would have stayed frozen.
    runFrames(1);
    EXPECT_GT(engine.time().time, stood.time);
    EXPECT_NE(bodies(), before);
}

TEST_F(PlayControlsTest, TheReplayControlPulsesForAFewSecondsAfterABlast) {
    engine::SceneObject& control = named("replayButton");
    runFrames(30);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(control.localScale(), (Vec2{1, 1}));
    charge({0, -5});
    float largest = 1;
    for (int i = 0; i < 3 * 60; ++i) {
        runFrames(1);
        // Keeps the peak over three seconds, because a single reading could catch the pulse while
        // it is close to its normal size.
        largest = std::max(largest, control.localScale().x);
    }
    EXPECT_GT(largest, 1.1f);
    runFrames(2 * 60);
    // Five seconds after the blast the scale must be exactly 1 again, not merely near it.
    EXPECT_EQ(control.localScale(), (Vec2{1, 1}));
}

TEST_F(PlayControlsTest, PausedNothingMovesForAHundredFramesAndSlowMotionRunsItsCourseAfter) {
    dropItems();
    charge({0, -5});
    runFrames(5);
    // If slow motion weren't running at the moment of the pause, the checks on how it is kept and
    // how it ends would prove nothing.
    ASSERT_TRUE(hub->slowMotionGo);
    press("pauseButton");
    std::vector<BodyState> before = bodies();
    engine::DrawnFrame drawn = drawnNow();
    float slowMotion = hub->slowMotionTimer;
    runFrames(100);
    EXPECT_EQ(bodies(), before);
    EXPECT_EQ(drawnNow().pictures.size(), drawn.pictures.size());
    for (size_t i = 0; i < drawn.pictures.size(); ++i)
        EXPECT_EQ(drawnNow().pictures[i].place.position, drawn.pictures[i].place.position);
    EXPECT_TRUE(hub->slowMotionGo);
    EXPECT_EQ(hub->slowMotionTimer, slowMotion);
    // Pausing leaves the time scale at the slow-motion quarter instead of setting it to zero, so
    // the slow motion can carry on from there.
    EXPECT_EQ(engine.time().timeScale, 0.25f);

    press("pauseButton");
    runFrames(1);
    EXPECT_NE(bodies(), before);
    // Half a second at a quarter speed lasts 0.5 / 0.25 = 2 s, which is 120 frames, and the frames
    // before the pause have already used some of it.
    runFrames(2 * 60);  // what was left of half a second of scaled time, at a quarter speed
    EXPECT_FALSE(hub->slowMotionGo);
    EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(PlayControlsTest, PausedAFingerStillGrabsTheFigureAndCarriesItWhole) {
    runFrames(60);  // the figure stands
    press("pauseButton");
    engine::SceneObject& figure = named("Stick(Clone)");
    engine::SceneObject& torso = *figure.findChild("telo");
    engine::SceneObject& head = *figure.findChild("glava");
    // The offset from torso to head before the grab. If it is the same afterwards, the whole
    // figure was shifted and not just the part under the finger.
    Vec2 neck = head.position() - torso.position();
    Vec2 from = torso.position();
    down(from);
    runFrames(1);
    // The finger may pick up any part that lies over the torso's centre, so the test asks the hub
    // what is held and requires only that it belongs to the figure.
    engine::SceneObject* held = hub->pressedInst.get();
    ASSERT_TRUE(held && held->isDescendantOf(figure));
    moveTo(from + Vec2{4, 2});
    runFrames(3);
    EXPECT_NEAR(held->position().x, from.x + 4, 1e-3f);  // the part's centre under the finger
    EXPECT_NEAR(held->position().y, from.y + 2, 1e-3f);
    Vec2 neckNow = head.position() - torso.position();
    EXPECT_NEAR(neckNow.x, neck.x, 1e-4f);  // in one piece
    EXPECT_NEAR(neckNow.y, neck.y, 1e-4f);
    // Read before the finger lifts, so neither the release nor the thirty frames after it may let
    // the torso drop.
    Vec2 left = torso.position();
    up(from + Vec2{4, 2});
    runFrames(30);
    EXPECT_EQ(torso.position(), left);  // and it stays where it was left while paused
}

TEST_F(PlayControlsTest, PausedWhatAFingerCarriesStaysInTheRoom) {
    engine::SceneObject& box = spawned("box");
    runFrames(90);
    press("pauseButton");
    down(box.position());
    runFrames(1);
    ASSERT_TRUE(stickPress::isHeld(box));
    // The finger goes far right, far up, and then far left and down at once, so the last point
    // tries two limits together.
    for (Vec2 beyond : {Vec2{45, -4}, Vec2{0, 60}, Vec2{-45, -20}}) {
        moveTo(beyond);
        runFrames(2);
        EXPECT_LT(std::fabs(box.position().x), kWallInnerX) << beyond.x;
        EXPECT_GT(box.position().y, kFloorTop) << beyond.y;
        EXPECT_LT(box.position().y, kCeilingHeight) << beyond.y;
    }
    up(box.position());
    press("pauseButton");
    runFrames(60);
    // Counted after the pause has ended and the world has run for a second, so the box must not
    // have been left where the guard would have to bring it back.
    EXPECT_EQ(named("Room").getComponent<RoomGuard>()->strays, 0);
}

TEST_F(PlayControlsTest, UndoTakesBackTheLastSpawnAndTheOneBeforeStays) {
    engine::SceneObject& box = spawned("box");
    engine::SceneObject& safe = spawned("sef1");
    // These turn false once their object is gone, which a plain reference can't tell.
    engine::Ref<engine::SceneObject> first = box, last = safe;
    runFrames(10);
    press("undoButton");
    runFrames(1);
    EXPECT_FALSE(last);
    EXPECT_TRUE(first);
    EXPECT_TRUE(named("Stick(Clone)").activeInHierarchy());
    press("undoButton");
    // Two spawns and three presses: the third finds the history empty and must not reach for the
    // figure that came with the room.
    press("undoButton");  // nothing more to take back: the room's own figure stays
    runFrames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(named("Stick(Clone)").destroyed());
}

TEST_F(PlayControlsTest, UndoUntiesTheLastRopeAsACutDoesAndSkipsWhatIsGone) {
    engine::SceneObject& a = spawned("box");
    engine::SceneObject& b = spawned("sef1");
    engine::Ref<engine::SceneObject> gone = spawned("kesa");
    runFrames(30);
    hub->ropeMode = 1;
    // In rope mode the first grab picks one end and the second ties it to the other, which gives
    // the single rope checked below.
    hub->registerGrab(a);
    hub->registerGrab(b);
    ASSERT_EQ(hub->ropeList.size(), 1u);
    // Destroyed directly and not through undo, so the history still has an entry for an object
    // that no longer exists.
    scene().destroy(*gone);  // taken by the bin meanwhile
    runFrames(1);
    press("undoButton");
    EXPECT_TRUE(hub->ropeList.empty());
    EXPECT_FALSE(a.getComponent<engine::DistanceJoint>());
    EXPECT_FALSE(a.getComponent<engine::LineStrip>());
    press("undoButton");  // the gone item is skipped: the safe goes
    runFrames(1);
    // Undo empties an item's slot in globalList but doesn't remove it. The list still has three
    // entries: the box at 0, and empty slots at 1 for the safe and at 2 for the bag destroyed
    // earlier.
    EXPECT_EQ(hub->globalList.size(), 3u);
    EXPECT_FALSE(hub->globalList[1]);
    EXPECT_TRUE(hub->globalList[0]);
}

TEST_F(PlayControlsTest, UndoRemembersTheLastTwentyActions) {
    // With room for twenty actions, the spawns at 0 and 1 drop out of the history. The presses
    // then take back 21 down to 2, and the last five find nothing.
    for (int i = 0; i < 22; ++i) spawned("kesa");
    for (int i = 0; i < 25; ++i) press("undoButton");
    runFrames(1);
    EXPECT_TRUE(hub->globalList[0]);
    EXPECT_TRUE(hub->globalList[1]);
    for (size_t i = 2; i < 22; ++i) EXPECT_FALSE(hub->globalList[i]) << i;
    EXPECT_EQ(undoHistory::find()->size(), 0u);
}

TEST_F(PlayControlsTest, APinchFrom300To150PixelsZoomsOutAndTheHeldItemStaysHeld) {
    engine::SceneObject& box = spawned("box");
    runFrames(90);  // on the floor
    Vec2 at = screenOf(box.position());
    // The first finger gets two frames alone so that it has grabbed the box before the second one
    // lands and the pinch begins.
    finger(Kind::Down, 0, at);
    runFrames(2);
    ASSERT_TRUE(stickPress::isHeld(box));
    float size = camera().orthographicSize();
    finger(Kind::Down, 1, at + Vec2{300, 0});
    runFrames(1);
    for (int i = 1; i <= 10; ++i) {
        // Closes the gap by 15 pixels a frame, from 300 to 150. The view grows by the ratio of the
        // two distances, 300 / 150 = 2, so the orthographic size doubles.
        finger(Kind::Move, 1, at + Vec2{300 - 15.0f * i, 0});
        runFrames(1);
    }
    EXPECT_NEAR(camera().orthographicSize(), size * 2, 1e-3f);
    EXPECT_TRUE(stickPress::isHeld(box));
    // Compares addresses: the hub must still hold this very box, not another item picked up during
    // the pinch.
    EXPECT_EQ(hub->pressedInst.get(), &box);
    finger(Kind::Up, 1, at + Vec2{150, 0});
    runFrames(10);
    EXPECT_TRUE(stickPress::isHeld(box));
    // Still under the finger, in the zoomed-out view.
    Vec2 under = screenOf(box.position());
    EXPECT_NEAR(under.x, at.x, 4);
    EXPECT_NEAR(under.y, at.y, 4);
}

TEST_F(PlayControlsTest, OneFingerIsNeverTakenForAGesture) {
    Vec2 eye = camera().object().position();
    finger(Kind::Down, 0, {600, 300});
    runFrames(1);
    for (int i = 1; i <= 20; ++i) {
        finger(Kind::Move, 0, {600 + 20.0f * i, 300 + 5.0f * i});
        runFrames(1);
    }
    finger(Kind::Up, 0, {1000, 400});
    runFrames(1);
    // The size the room starts with. Both this and the camera's position are compared exactly, so
    // even a slight zoom or shift fails.
    EXPECT_EQ(camera().orthographicSize(), 5);
    EXPECT_EQ(camera().object().position(), eye);
}

TEST_F(PlayControlsTest, TheWheelZoomsAboutThePointerAndTheRightButtonDragsTheView) {
    Vec2 pointer{1500, 300};
    // The world point under the pointer before zooming. The same pixel must still show it
    // afterwards, which is what zooming about the pointer means.
    Vec2 under = camera().screenToWorld(pointer);
    engine.input().pushWheel({pointer, 2});
    runFrames(1);
    // Two wheel steps at a factor of 0.9 each give 0.81, so a size of 5 becomes 4.05.
    EXPECT_NEAR(camera().orthographicSize(), 5 * 0.81f, 1e-4f);
    Vec2 still = camera().screenToWorld(pointer);
    EXPECT_NEAR(still.x, under.x, 1e-4f);
    EXPECT_NEAR(still.y, under.y, 1e-4f);

    engine.input().pushPan({Kind::Down, 0, {800, 500}});
    runFrames(1);
    // Read after the zoom, so it belongs to the view that the drag starts from. The point must
    // then follow the pointer from (800, 500) to (700, 450).
    Vec2 grabbed = camera().screenToWorld({800, 500});
    engine.input().pushPan({Kind::Move, 0, {700, 450}});
    runFrames(1);
    Vec2 followed = camera().screenToWorld({700, 450});
    EXPECT_NEAR(followed.x, grabbed.x, 1e-4f);
    EXPECT_NEAR(followed.y, grabbed.y, 1e-4f);
    EXPECT_FALSE(hub->pressedInst);  // it grabs nothing
}

TEST_F(PlayControlsTest, GesturesKeepToTheZoomButtonsLimitsAndThePansLimits) {
    // Negative steps zoom out and positive ones zoom in. The second push is twice as large because
    // it has to cross the whole range from one limit to the other.
    engine.input().pushWheel({{960, 540}, -40});
    runFrames(1);
    EXPECT_FLOAT_EQ(camera().orthographicSize(), display::kMaxZoom);
    engine.input().pushWheel({{960, 540}, 80});
    runFrames(1);
    EXPECT_FLOAT_EQ(camera().orthographicSize(), display::kMinZoom);
    engine.input().pushPan({Kind::Down, 0, {0, 0}});
    runFrames(1);
    engine.input().pushPan({Kind::Move, 0, {100000, -100000}});
    runFrames(1);
    // The camera moves against the drag, so pulling the world right and up brings it to the lower
    // limit on both axes.
    EXPECT_EQ(camera().object().position(), display::kPanMin);  // the world dragged right and up
}

TEST_F(PlayControlsTest, AGestureTakesTheCameraFromTheZoomButtonsAndTheOneFingerPan) {
    press("zoomOut");
    runFrames(2);
    engine.input().pushWheel({{960, 540}, 1});
    runFrames(1);
    // The wheel clears the flag that the button had set, so the two don't both drive the camera.
    EXPECT_FALSE(hub->zoomOut);
    press("moveButton");
    finger(Kind::Down, 0, {500, 500});
    runFrames(1);
    EXPECT_TRUE(hub->pressedMove);
    // A second finger turns the one-finger pan into a two-finger gesture, so the pan must let go.
    finger(Kind::Down, 1, {900, 500});
    runFrames(1);
    EXPECT_FALSE(hub->pressedMove);
}

}  // namespace
}  // namespace game::testing
