/*
 * Drives the interface through a real scene: rectangles, draw order, hit testing, buttons, hover,
 * masks, scrolling and the link between canvas and world. A fixture builds a camera and a canvas,
 * helpers add controls that count their callbacks, and simulated pointer events are pushed into
 * the engine's input one frame at a time. The tests then compare the counters, or the rectangles
 * read back in pixels, with values worked out by hand. Those values rest on the 1920 x 1080 window
 * set first, where one canvas unit is one pixel. Canvas offsets grow upwards while screen y grows
 * downwards, so the signs of y differ between the two.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Interface.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSafeArea.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Camera.h"
#include "engine/ui/InterfaceInput.h"
#include "engine/ui/UiScroll.h"
#include "engine/ui/WorldFollower.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using Kind = PointerEvent::Kind;

// Counts the pointer callbacks and clicks that reach its object.
class PointerLog : public Component {
  public:
    int enters = 0;
    int leaves = 0;
    int overs = 0;
    // Raised by click(), which button() binds to its UiButton; the pointer callbacks leave it
    // alone. An object without such a binding, such as a worldThing, keeps 0 here whatever touches
    // it.
    int clicks = 0;
    void onPointerEnter() override { ++enters; }
    void onPointerLeave() override { ++leaves; }
    void onPointerOver() override { ++overs; }
    void click() { ++clicks; }
};

// Shared scene for the interface tests. SetUp must have run before rect-based controls are made,
// because button() falls back to the canvas pointer that it fills in.
class InterfaceTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        engine.setViewportSize({1920, 1080});
        installInterfaceInput(engine);
        SceneObject& cam = make("Main Camera");
        cam.setTag("MainCamera");
        // Half the view height is 5 world units, so 10 units span 1080 pixels: 108 pixels per
        // unit. The world sizes in the tests depend on this ratio.
        cam.addComponent<Camera>().setOrthographicSize(5);
        canvas = &make("Canvas");
        canvas->addComponent<Canvas>();
    }

    UiRect& rect(SceneObject& o, Vec2 anchor, Vec2 position, Vec2 size) {
        UiRect& r = o.addComponent<UiRect>();
        // One point serves as both anchors and as the pivot, so sizeDelta is the full size and the
        // position is the offset between matching points. With {1, 0} and {-40, 40}, the bottom
        // right corner sits 40 units in from the canvas's bottom right corner. Tests that want
        // stretching overwrite the anchors afterwards.
        r.anchorMin = r.anchorMax = r.pivot = anchor;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return r;
    }
    // A button with an image, centred at `position` from the middle of the screen.
    PointerLog& button(const std::string& name, Vec2 position, SceneObject* parent = nullptr) {
        // The position counts from the centre of the parent, which is the screen's centre only
        // when the parent is the canvas or is itself centred there.
        SceneObject& o = make(name, parent ? parent : canvas);
        rect(o, {0.5f, 0.5f}, position, {200, 200});
        o.addComponent<UiImage>();
        PointerLog& pointer = o.addComponent<PointerLog>();
        o.addComponent<UiButton>().bind(pointer, &PointerLog::click);
        return pointer;
    }
    // A solid world object at the world point, listening for the pointer.
    PointerLog& worldThing(Vec2 at) {
        SceneObject& o = make("Thing");
        o.setPosition(at);
        // At 108 pixels per unit this box covers 432 x 432 pixels, more than the 200 x 200 of a
        // button, so a ring of it stays uncovered around a button at the same centre.
        o.addComponent<BoxCollider>(Vec2{4, 4});
        return o.addComponent<PointerLog>();
    }
    void touch(Kind kind, Vec2 screen) {
        engine.input().push({kind, 0, screen});
        // Running a frame per event makes each one take effect before the next is pushed, so a
        // Down and its Up are handled in separate frames.
        runFrames(1);
    }

    SceneObject* canvas = nullptr;
};

TEST_F(InterfaceTest, AnchoredRectanglesFollowTheWindow) {
    SceneObject& corner = make("Corner", canvas);
    rect(corner, {1, 0}, {-40, 40}, {200, 100});
    SceneObject& bar = make("Bar", canvas);
    UiRect& barRect = rect(bar, {0.5f, 1}, {0, -10}, {-100, 80});
    // Anchors apart in x make sizeDelta relative to the canvas width: 1920 - 100 = 1820 pixels,
    // from 50 to 1870. The height stays a plain 80, as both anchors have y 1.
    barRect.anchorMin = {0, 1};
    barRect.anchorMax = {1, 1};
    SceneObject& panel = make("Panel", canvas);
    rect(panel, {0.5f, 0.5f}, {0, 0}, {400, 300});
    // The scale works about the centred pivot, so the panel covers x 560-1360 and y 240-840.
    // Inner's offset and size double with it: its left edge is 560 + 2 * 10 = 580 and its bottom
    // 840 - 20 = 820.
    panel.setLocalScale({2, 2});
    SceneObject& inner = make("Inner", &panel);
    rect(inner, {0, 0}, {10, 10}, {50, 50});

    // Expected boxes are in window pixels with y downwards, so min is the top left corner.
    // innerScale is the canvas scale times the panel's 2.
    struct Case {
        Vec2 window;
        UiRect::ScreenRect corner, bar, inner;
        float innerScale;
    };
    const Case cases[] = {
        {{1920, 1080},
         {{1680, 940}, {1880, 1040}},
         {{50, 10}, {1870, 90}},
         {{580, 720}, {680, 820}},
         2},
        // Wider: the height still fits 1080 units, the corner moves out, the bar stretches.
        {{2400, 1080},
         {{2160, 940}, {2360, 1040}},
         {{50, 10}, {2350, 90}},
         {{820, 720}, {920, 820}},
         2},
        // Half the height: half the pixels per unit.
        {{960, 540}, {{840, 470}, {940, 520}}, {{25, 5}, {935, 45}}, {{290, 360}, {340, 410}}, 1},
        // Taller (4:3): the width fits 1920 units and the canvas is 1440 high, so nothing is cut.
        {{2048, 1536},
         {{1792, 1386.6667f}, {2005.3334f, 1493.3334f}},
         {{53.333336f, 10.666667f}, {1994.6666f, 96}},
         {{618.6667f, 960}, {725.3333f, 1066.6667f}},
         2.1333334f},
    };
    auto expectRect = [](const UiRect::ScreenRect& got, const UiRect::ScreenRect& want) {
        EXPECT_NEAR(got.min.x, want.min.x, 1e-3f);
        EXPECT_NEAR(got.min.y, want.min.y, 1e-3f);
        EXPECT_NEAR(got.max.x, want.max.x, 1e-3f);
        EXPECT_NEAR(got.max.y, want.max.y, 1e-3f);
    };
    // The same objects are measured again after each resize without running a frame in between, so
    // screenRect() has to reflect the new window at once.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.window.x << "x" << c.window.y);
        engine.setViewportSize(c.window);
        expectRect(corner.getComponent<UiRect>()->screenRect(), c.corner);
        expectRect(barRect.screenRect(), c.bar);
        expectRect(inner.getComponent<UiRect>()->screenRect(), c.inner);
        EXPECT_FLOAT_EQ(inner.getComponent<UiRect>()->pixelScale(), c.innerScale);
    }
}

TEST_F(InterfaceTest, DrawOrderPutsHigherCanvasesAndLaterSiblingsOnTop) {
    SceneObject& first = make("First", canvas);
    rect(first, {0.5f, 0.5f}, {}, {10, 10});
    // An object without a UiRect must be left out of the order, just like the inactive one below.
    make("NoRect", canvas);
    SceneObject& child = make("Child", &first);
    rect(child, {0.5f, 0.5f}, {}, {10, 10});
    SceneObject& second = make("Second", canvas);
    rect(second, {0.5f, 0.5f}, {}, {10, 10});
    SceneObject& hidden = make("Hidden", canvas);
    rect(hidden, {0.5f, 0.5f}, {}, {10, 10});
    hidden.setActive(false);
    SceneObject& front = make("FrontCanvas");
    front.addComponent<Canvas>().sortingOrder = 5;
    SceneObject& overlay = make("Overlay", &front);
    rect(overlay, {0.5f, 0.5f}, {}, {10, 10});
    // Lower than the front canvas's 5, so everything on this canvas comes before the overlay.
    // Within it a parent precedes its child, and the child precedes the parent's next sibling.
    canvas->getComponent<Canvas>()->sortingOrder = 1;

    std::vector<SceneObject*> order = interfaceDrawOrder(scene());
    EXPECT_EQ(order, (std::vector<SceneObject*>{&first, &child, &second, &overlay}));
}

TEST_F(InterfaceTest, ATouchOnAControlNeverReachesTheWorldBehindIt) {
    // Spans x 744-1176 on screen, while the button covers 860-1060. The point 150 pixels right of
    // the centre, x 1110, is therefore on this object but off the button.
    PointerLog& world = worldThing({0, 0});  // under the screen centre
    PointerLog& control = button("Button", {0, 0});
    const Vec2 centre{960, 540};

    touch(Kind::Down, centre);
    EXPECT_EQ(control.enters, 1);
    // Dragged off the control onto the world object: the touch still belongs to the interface.
    touch(Kind::Move, centre + Vec2{150, 0});
    // Back inside the button before the release, which is why the click counts although the touch
    // had left it.
    touch(Kind::Move, centre + Vec2{0, 50});
    touch(Kind::Up, centre + Vec2{0, 50});
    EXPECT_EQ(world.enters, 0);
    EXPECT_EQ(control.clicks, 1);

    // With the button gone the same spot reaches the world.
    control.object().setActive(false);
    touch(Kind::Down, centre + Vec2{150, 0});
    EXPECT_EQ(world.enters, 1);
}

TEST_F(InterfaceTest, AClickNeedsTheReleaseOverTheControlItWentDownOn) {
    PointerLog& left = button("Left", {-300, 0});
    PointerLog& right = button("Right", {300, 0});
    const Vec2 overLeft{660, 540};
    const Vec2 overRight{1260, 540};

    touch(Kind::Down, overLeft);
    touch(Kind::Move, overRight);
    touch(Kind::Up, overRight);
    EXPECT_EQ(left.clicks + right.clicks, 0);

    touch(Kind::Down, overLeft);
    // x 960 lies in the gap between the buttons, which end at 760 and begin at 1160. Leaving the
    // pressed button does not cancel the press if the touch returns before the release.
    touch(Kind::Move, {960, 540});
    touch(Kind::Move, overLeft);
    touch(Kind::Up, overLeft);
    EXPECT_EQ(left.clicks, 1);
    EXPECT_EQ(right.clicks, 0);
}

TEST_F(InterfaceTest, TheTopMostControlTakesTheTouch) {
    // Screen boxes: Below x 860-1060, y 440-640; Above (a later sibling) x 910-1110, y 390-590;
    // OnFront (a canvas with a higher order, made later) x 710-910, y 440-640.
    PointerLog& below = button("Below", {0, 0});
    PointerLog& above = button("Above", {50, 50});
    SceneObject& front = make("Front");
    front.addComponent<Canvas>().sortingOrder = 1;
    PointerLog& onFront = button("OnFront", {-150, 0}, &front);
    // An icon on a button presses the button; a decorative picture lets touches through.
    SceneObject& icon = make("Icon", &below.object());
    // Covers x 980-1020, y 590-630. It has no button of its own, so the click must come from its
    // parent, and the tap at y 620 is below the lower edge of Above.
    rect(icon, {0.5f, 0.5f}, {40, -70}, {40, 40});
    icon.addComponent<UiImage>();
    // Covers the whole screen on the front canvas, so every tap here falls within it. If it took
    // touches, none of the three buttons would count a click.
    SceneObject& glass = make("Glass", &front);
    rect(glass, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    glass.addComponent<UiImage>().raycastTarget = false;

    auto tap = [&](Vec2 screen) {
        touch(Kind::Down, screen);
        touch(Kind::Up, screen);
    };
    tap({1000, 500});  // Below and Above
    tap({880, 500});   // Below and OnFront
    tap({1000, 620});  // the icon, inside Below only
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(onFront.clicks, 1);
    EXPECT_EQ(below.clicks, 1);
}

TEST_F(InterfaceTest, HoverEntersAndLeavesControls) {
    PointerLog& control = button("Button", {0, 0});
    // Moves without a Down are hovering. The second one stays inside, so it adds to overs but not
    // to enters.
    touch(Kind::Move, {960, 540});
    touch(Kind::Move, {970, 540});
    EXPECT_EQ(control.enters, 1);
    EXPECT_EQ(control.overs, 2);
    touch(Kind::Move, {10, 10});
    EXPECT_EQ(control.leaves, 1);
    EXPECT_EQ(control.overs, 2);
}

TEST_F(InterfaceTest, AButtonThatIsNotInteractableStillShieldsTheWorld) {
    PointerLog& world = worldThing({0, 0});
    PointerLog& control = button("Button", {0, 0});
    control.object().getComponent<UiButton>()->interactable = false;
    touch(Kind::Down, {960, 540});
    touch(Kind::Up, {960, 540});
    EXPECT_EQ(control.clicks, 0);
    EXPECT_EQ(world.enters, 0);
}

TEST_F(InterfaceTest, AFollowingTriggerSitsUnderItsControl) {
    SceneObject& bin = make("Bin", canvas);
    rect(bin, {0, 0}, {40, 40}, {216, 216});  // 216 units = 1080 / 5: two world units
    BoxCollider& box = bin.addComponent<BoxCollider>();
    box.setTrigger(true);
    bin.addComponent<WorldFollower>();
    bin.setLocalScale({1, 1});
    runFrames(2);  // the first frame is shorter than a physics step

    Camera& cam = *scene().mainCamera();
    Vec2 expected = cam.screenToWorld({40 + 108, 1080 - 40 - 108});
    EXPECT_NEAR(bin.position().x, expected.x, 1e-4f);
    EXPECT_NEAR(bin.position().y, expected.y, 1e-4f);
    EXPECT_NEAR(box.size().x, 2, 1e-4f);
    EXPECT_NEAR(box.size().y, 2, 1e-4f);
    // The box reaches 1 unit from its centre, so a tiny probe at 0.9 in both directions hits only
    // if the physics world also has the new size and place, not just the component.
    auto found = scene().physics().overlapCircle(expected + Vec2{0.9f, 0.9f}, 0.01f);
    EXPECT_EQ(found, (std::vector<Collider*>{&box}));
}

TEST_F(InterfaceTest, TheSafeAreaKeepsClearOfTheSidesOfLongScreens) {
    SceneObject& area = make("SafeArea", canvas);
    // With the anchors then spread from {0, 0} to {1, 1} and a zero sizeDelta, the rectangle would
    // fill the canvas. Any inset measured below thus comes from UiSafeArea.
    UiRect& r = rect(area, {0, 0}, {}, {0, 0});
    r.anchorMax = {1, 1};
    area.addComponent<UiSafeArea>();
    struct Case {
        Vec2 window;
        float left, right;
    };
    const Case cases[] = {
        {{1920, 1080}, 32, 1888},                // 16:9: a small margin
        {{2340, 1080}, 112, 2228},               // 19.5:9: clear of the cut-out and the corners
        {{2048, 1536}, 34.133335f, 2013.8666f},  // 4:3: 32 units of a 1920-unit-wide canvas
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.window.x << "x" << c.window.y);
        engine.setViewportSize(c.window);
        UiRect::ScreenRect got = r.screenRect();
        EXPECT_NEAR(got.min.x, c.left, 1e-3f);
        EXPECT_NEAR(got.max.x, c.right, 1e-3f);
        // Only the sides are inset; top and bottom stay at the window's edges.
        EXPECT_NEAR(got.min.y, 0, 1e-3f);
        EXPECT_NEAR(got.max.y, c.window.y, 1e-3f);
    }
}

// A window 400 x 200 units at the screen's centre over a row of ten 100-unit cards.
class ScrollTest : public InterfaceTest {
  protected:
    void SetUp() override {
        // Must come first: the window hangs on the canvas that the base creates.
        InterfaceTest::SetUp();
        SceneObject& window = make("Window", canvas);
        rect(window, {0.5f, 0.5f}, {}, {400, 200});
        window.addComponent<UiMask>();
        SceneObject& row = make("Row", &window);
        // Anchored and pivoted at the window's top left, the row starts flush with its left edge
        // and overhangs it by 1000 - 400 = 600 units, the scroll range.
        UiRect& rowRect = rect(row, {0, 1}, {}, {1000, 200});
        scroll = &window.addComponent<UiScroll>();
        scroll->content = rowRect;
        for (int i = 0; i < 10; ++i) {
            PointerLog& card = button("Card" + std::to_string(i), {}, &row);
            UiRect& cardRect = *card.object().getComponent<UiRect>();
            // Replaces the centre anchors set by button() but keeps the centre pivot, so positions
            // name card centres. Card i is centred at screen x 760 + 50 + 100 * i, y 540, while
            // the list is unscrolled.
            cardRect.anchorMin = cardRect.anchorMax = {0, 1};
            cardRect.anchoredPosition = {50 + 100 * static_cast<float>(i), -100};
            cardRect.sizeDelta = {100, 100};
            cards.push_back(&card);
        }
    }
    void drag(Vec2 from, Vec2 to, int steps = 4) {
        touch(Kind::Down, from);
        // Counting from 1 to steps makes the last Move land exactly on the end point, so the Up
        // adds no movement of its own.
        for (int i = 1; i <= steps; ++i)
            touch(Kind::Move, from + (to - from) * (static_cast<float>(i) / steps));
        touch(Kind::Up, to);
    }
    int clicks() {
        int total = 0;
        for (PointerLog* c : cards) total += c->clicks;
        return total;
    }

    UiScroll* scroll = nullptr;
    std::vector<PointerLog*> cards;
};

TEST_F(ScrollTest, AMaskHidesWhatLiesOutsideItAndShieldsNothingThere) {
    // Card 5 lies right of the window, behind nothing else: it can be neither seen nor hit.
    Vec2 hidden = cards[5]->object().getComponent<UiRect>()->screenRect().centre();
    EXPECT_EQ(controlAt(scene(), hidden), nullptr);
    // The clip is the window's box, not the card's. The canvas has no mask above it and so no
    // clip.
    EXPECT_EQ(clipOf(cards[5]->object())->min, (Vec2{760, 440}));
    EXPECT_EQ(clipOf(cards[5]->object())->max, (Vec2{1160, 640}));
    EXPECT_FALSE(clipOf(*canvas));
    // Card 1 inside takes a tap.
    Vec2 shown = cards[1]->object().getComponent<UiRect>()->screenRect().centre();
    touch(Kind::Down, shown);
    touch(Kind::Up, shown);
    EXPECT_EQ(cards[1]->clicks, 1);
}

TEST_F(ScrollTest, ADragMovesTheListWithTheFingerAndPressesNothing) {
    // The touch starts on card 2, which travels with the finger and is still under it at the
    // release. No click may follow, so the drag itself has to cancel the press.
    drag({1000, 540}, {800, 550});  // 200 pixels left: the list follows, sideways only
    EXPECT_NEAR(scroll->offset(), 200, 1e-3f);
    EXPECT_EQ(clicks(), 0);
    // Card 5 is in view now and takes a tap.
    Vec2 fifth = cards[5]->object().getComponent<UiRect>()->screenRect().centre();
    EXPECT_NEAR(fifth.x, 760 + 550 - 200, 1e-3f);
    touch(Kind::Down, fifth);
    touch(Kind::Up, fifth);
    EXPECT_EQ(cards[5]->clicks, 1);

    // The list stops at its ends: its last card at the window's right edge, its first at the left.
    drag({1100, 540}, {780, 540});
    drag({1100, 540}, {780, 540});
    EXPECT_FLOAT_EQ(scroll->offset(), 600);
    EXPECT_FLOAT_EQ(scroll->range(), 600);
    // Two drags of 370 back from 600 would give -140, so the offset must stop at 0. The one click
    // still counted is the earlier tap on card 5.
    drag({780, 540}, {1150, 540}, 8);
    drag({780, 540}, {1150, 540}, 8);
    EXPECT_FLOAT_EQ(scroll->offset(), 0);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(ScrollTest, ATouchThatHardlyMovesIsStillAPress) {
    Vec2 second = cards[1]->object().getComponent<UiRect>()->screenRect().centre();
    // About 7 pixels in all, and still on the same card: too little to start a scroll, so the
    // press survives and the offset stays 0.
    drag(second, second + Vec2{6, 4});
    EXPECT_EQ(cards[1]->clicks, 1);
    EXPECT_FLOAT_EQ(scroll->offset(), 0);
}

}  // namespace
}  // namespace engine
