// The room's interface at the screen shapes of phones and tablets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "content/scenes/Menu.h"
#include "content/scenes/Room.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Interface.h"
#include "engine/ui/InterfaceInput.h"
#include "game/devices/deviceTable.h"
#include "tests/support/RoomFixture.h"

namespace game::testing {
namespace {

using engine::UiRect;
using engine::Vec2;

// One screen size to run every layout test at. The name ends up in the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct Shape {
    const char* name;
    Vec2 pixels;
};
const Shape kShapes[] = {
    {"wide16by9", {1920, 1080}}, {"phone19by9", {2340, 1080}}, {"tablet4by3", {2048, 1536}}};

// Where an interface object can be seen: its rectangle inside the windows that clip it.
std::optional<UiRect::ScreenRect> visible(const engine::SceneObject& o) {
    // The object must have a UiRect. A rectangle from 0 to 100 in a window from 40 to 200 gives 40
    // to 100; one wholly outside its window gives no value, so callers dereference the result only
    // for objects they know to be in view.
    UiRect::ScreenRect r = o.getComponent<UiRect>()->screenRect();
    if (auto clip = engine::clipOf(o)) r = r.intersect(*clip);
    return r.empty() ? std::nullopt : std::optional(r);
}

bool overlaps(const UiRect::ScreenRect& a, const UiRect::ScreenRect& b) {
    return !a.intersect(b).empty();
}

// The slack is a hundredth of a pixel, so that rounding in the layout does not fail a control
// lying exactly on the edge: -0.005 still counts as inside 0.
bool within(const UiRect::ScreenRect& inner, const UiRect::ScreenRect& outer) {
    constexpr float kSlack = 0.01f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// Loads the whole room at one screen shape and offers the geometry checks that the tests share.
// All rectangles are in screen pixels with y growing upwards; world positions go through onScreen
// or the camera first.
class InterfaceLayoutTest : public RoomTest, public ::testing::WithParamInterface<Shape> {
  protected:
    InterfaceLayoutTest() {
        // Set before the room loads, so that the interface is built for this shape; a frame then
        // runs before a test reads any rectangle.
        engine.setViewportSize(GetParam().pixels);
        engine::installInterfaceInput(engine);
        loadRoom();
        runFrames(1);
    }

    // Only the topmost ancestor's name is compared, so root must name a canvas that has no parent.
    bool under(const engine::SceneObject& o, const std::string& root) {
        const engine::SceneObject* top = &o;
        while (top->parent()) top = top->parent();
        return top->name() == root;
    }
    // The controls of one canvas that can be seen now: buttons, and the bin.
    std::vector<engine::SceneObject*> controls(const std::string& canvas) {
        std::vector<engine::SceneObject*> found;
        for (engine::SceneObject* o : engine::interfaceDrawOrder(scene())) {
            // The bin is named separately because it has to count as a control even without a
            // button component.
            bool control = o->getComponent<engine::UiButton>() || o->name() == "bin";
            // A control scrolled wholly out of its window is left out, so callers may dereference
            // visible() for the objects returned as long as the layout has not changed since.
            if (control && under(*o, canvas) && visible(*o)) found.push_back(o);
        }
        return found;
    }
    UiRect::ScreenRect safeArea(const std::string& canvas) {
        for (auto& o : scene().objects()) {
            if (o->name() == "SafeArea" && under(*o, canvas))
                return o->getComponent<UiRect>()->screenRect();
        }
        // The empty rectangle returned after this failure contains no control, so the checks that
        // use it fail as well.
        ADD_FAILURE() << "no safe area on " << canvas;
        return {};
    }
    UiRect::ScreenRect screen() { return {{0, 0}, engine.viewportSize()}; }

    // Every control of the canvas on screen, inside the safe area and clear of the others.
    void expectFitsAndApart(const std::string& canvas) {
        UiRect::ScreenRect safe = safeArea(canvas);
        std::vector<engine::SceneObject*> all = controls(canvas);
        // With no controls the loops would pass without checking anything. The assertion leaves
        // only this helper; the calling test goes on.
        ASSERT_FALSE(all.empty());
        for (size_t i = 0; i < all.size(); ++i) {
            // Only the visible part is judged, so a card cut off by its list's window may reach
            // beyond it.
            UiRect::ScreenRect a = *visible(*all[i]);
            EXPECT_TRUE(within(a, screen())) << all[i]->name();
            EXPECT_TRUE(within(a, safe)) << all[i]->name();
            // Starting after i compares each pair once and no control with itself: four controls
            // make six pairs.
            for (size_t j = i + 1; j < all.size(); ++j) {
                EXPECT_FALSE(overlaps(a, *visible(*all[j])))
                    << all[i]->name() << " overlaps " << all[j]->name();
            }
        }
    }
    // The screen around a box of the world.
    UiRect::ScreenRect onScreen(Vec2 lower, Vec2 upper) {
        const engine::Camera& camera = *scene().mainCamera();
        Vec2 a = camera.worldToScreen(lower), b = camera.worldToScreen(upper);
        // The corners are sorted again after the conversion, so min stays below max whichever way
        // the camera maps the axes.
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    // The room's figure where it stands at the start, with a margin for its bar and its arms.
    UiRect::ScreenRect figureOnScreen() {
        // Starting from infinities lets the first part set both corners. Parts at (1, 2) and (3,
        // 0) give (1, 0) to (3, 2), and the margin widens that to (0.5, -0.5) to (3.5, 2.5).
        Vec2 lower{INFINITY, INFINITY}, upper{-INFINITY, -INFINITY};
        for (engine::SceneObject* part : named("Stick(Clone)").children()) {
            lower = {std::min(lower.x, part->position().x), std::min(lower.y, part->position().y)};
            upper = {std::max(upper.x, part->position().x), std::max(upper.y, part->position().y)};
        }
        constexpr float kMargin = 0.5f;
        return onScreen(lower - Vec2{kMargin, kMargin}, upper + Vec2{kMargin, kMargin});
    }
    // Picks the buttons by name and by their direct parent, so those deeper inside a panel keep
    // their state. A new device button must follow both rules to be covered here.
    void showEveryDeviceButton() {
        for (auto& o : scene().objects()) {
            if (o->name().ends_with("Button") && o->parent() && o->parent()->name() == "SafeArea" &&
                !o->activeSelf())
                o->setActive(true);
        }
    }
};

TEST_P(InterfaceLayoutTest, ControlsStayOnScreenInsideTheSafeAreaAndApartInEveryPanelState) {
    showEveryDeviceButton();  // the most the device panel can show at once
    // The presses add up: null checks the state as loaded, and the last press acts on the
    // inventory while page 3 is open.
    const char* presses[] = {nullptr, "page2Button", "page3Button", "inventoryButton"};
    for (const char* button : presses) {
        SCOPED_TRACE(button ? button : "page 1");
        if (button) press(button);
        expectFitsAndApart("Canvas");
    }
}

// The floor and what stands on it, up to a standing figure's height, across the whole start view.
TEST_P(InterfaceLayoutTest, NoActionButtonCoversTheFloorOrWhatStandsOnItAtTheStartView) {
    showEveryDeviceButton();
    runFrames(1);
    constexpr float kStanding = 2.3f;
    // From wall to wall, and from 4 units below the floor's top to 2.3 above it.
    UiRect::ScreenRect floor =
        onScreen({-kWallInnerX, kFloorTop - 4}, {kWallInnerX, kFloorTop + kStanding});
    for (const Device& device : devices()) {
        // Each device names its button as a pointer to a member of the hub, so a device added to
        // the table is checked without a change here.
        engine::SceneObject& button = *(hub->*device.button);
        EXPECT_FALSE(overlaps(*visible(button), floor)) << button.name();
    }
}

TEST_P(InterfaceLayoutTest, NoInventoryPageCoversTheRoomsFigureAndThePageTabsStayPut) {
    UiRect::ScreenRect figure = figureOnScreen();
    std::optional<UiRect::ScreenRect> tabs;
    for (const char* page : {"page1Button", "page2Button", "page3Button"}) {
        SCOPED_TRACE(page);
        press(page);
        runFrames(1);
        for (const char* row : {"invL1", "invL2", "invL3"}) {
            // Rows that the open page does not show are skipped, as they cannot cover anything.
            if (!named(row).activeInHierarchy()) continue;
            EXPECT_FALSE(overlaps(*visible(named(row)), figure)) << row;
        }
        UiRect::ScreenRect at = *visible(named(page));
        UiRect::ScreenRect first = *visible(named("page1Button"));
        // The first page sets the reference and is compared with itself; the check does its work
        // on pages 2 and 3.
        if (!tabs) tabs = first;
        EXPECT_EQ(first.min, tabs->min);
        EXPECT_EQ(first.max, tabs->max);
        EXPECT_TRUE(within(at, screen()));
    }
}

TEST_P(InterfaceLayoutTest, TheOverlayCoversTheWholeScreenAndTakesEveryTouchBehindIt) {
    // Collected before the overlay opens, while these are the controls a player could reach.
    std::vector<engine::SceneObject*> behind = controls("Canvas");
    press("thingsButton");
    // The screen is the inner rectangle here: the background may be larger than the screen but
    // must leave no edge free.
    EXPECT_TRUE(within(screen(), named("invBG").getComponent<UiRect>()->screenRect()));
    for (engine::SceneObject* control : behind) {
        Vec2 centre = visible(*control)->centre();
        // No hit at all would be a gap in the overlay, so null fails just as a control of the
        // canvas behind does.
        engine::SceneObject* hit = engine::controlAt(scene(), centre);
        ASSERT_NE(hit, nullptr) << control->name();
        EXPECT_TRUE(under(*hit, "OverlayCanvas")) << control->name() << " is not covered";
    }
    expectFitsAndApart("OverlayCanvas");

    // Real taps on controls behind it, and a touch on the figure: none gets through.
    for (const char* control : {"page2Button", "bgButton"}) {
        Vec2 centre = visible(named(control))->centre();
        engine.input().push({engine::PointerEvent::Kind::Down, 0, centre});
        // Press and release go into separate frames, as with a real tap.
        runFrames(1);
        engine.input().push({engine::PointerEvent::Kind::Up, 0, centre});
        runFrames(1);
    }
    // The first page and the first background are still the current ones, so neither tap reached
    // its button.
    EXPECT_EQ(hub->invPage, 1);
    EXPECT_TRUE(hub->bgs[0]->activeSelf());
    // This takes a world position, unlike the taps above, which are in pixels.
    down(named("Stick(Clone)").findChild("telo")->position());
    runFrames(2);
    EXPECT_FALSE(hub->pressedInst);
}

TEST_P(InterfaceLayoutTest, TheTimeControlsAndTheReplayBarLeaveTheFloorOfTheStartViewClear) {
    // The height in pixels of the floor's top edge. As y grows upwards, a control whose max.y is
    // less than this lies wholly below the line where things stand.
    float floorTop = scene().mainCamera()->worldToScreen({0, kFloorTop}).y;
    for (const char* control : {"replayButton", "pauseButton", "undoButton"})
        EXPECT_LT(visible(named(control))->max.y, floorTop) << control;
    // Taken before the replay starts, so that every control of normal play is then checked for
    // being covered.
    std::vector<engine::SceneObject*> behind = controls("Canvas");
    press("replayButton");
    for (const char* control : {"replayBar", "liveButton", "replayTrack"})
        EXPECT_LT(visible(named(control))->max.y, floorTop) << control;
    expectFitsAndApart("ReplayCanvas");
    for (engine::SceneObject* control : behind) {
        engine::SceneObject* hit = engine::controlAt(scene(), visible(*control)->centre());
        ASSERT_NE(hit, nullptr) << control->name();
        EXPECT_TRUE(under(*hit, "ReplayCanvas")) << control->name() << " is not covered";
    }
}

TEST_P(InterfaceLayoutTest, TheLineAndTheBinFollowThePanelAndTheBinIsDrawnOverIt) {
    engine::SceneObject& strip = named("inventoryBG");
    engine::SceneObject& line = named("lineInventory");
    engine::SceneObject& trash = named("bin");
    std::vector<engine::SceneObject*> order = engine::interfaceDrawOrder(scene());
    // The place in the draw order; a greater one is drawn later and so on top.
    auto drawnAt = [&](const engine::SceneObject& o) {
        return std::find(order.begin(), order.end(), &o) - order.begin();
    };
    for (const char* panel : {"inventoryBG", "invL1"})
        EXPECT_GT(drawnAt(trash), drawnAt(named(panel))) << panel;

    // Goes through the pages and back to the first, then uses the inventory button, so the line is
    // checked both with the panel changing page and with its switch pressed.
    for (const char* button : {"page2Button", "page3Button", "page1Button", "inventoryButton"}) {
        SCOPED_TRACE(button);
        press(button);
        runFrames(1);
        UiRect::ScreenRect stripRect = strip.getComponent<UiRect>()->screenRect();
        // The line is centred on the panel's top edge, so it has to move whenever the panel's
        // height does.
        EXPECT_NEAR(line.getComponent<UiRect>()->screenRect().centre().y, stripRect.max.y, 0.01f);
        EXPECT_EQ(line.activeInHierarchy(), hub->inventoryIsEnabled);

        // The trigger is the picture: same centre, same size, in the world.
        const engine::Camera& camera = *scene().mainCamera();
        UiRect::ScreenRect picture = trash.getComponent<UiRect>()->screenRect();
        Vec2 size = trash.getComponent<engine::BoxCollider>()->size();
        Vec2 scale = trash.lossyScale();
        // In world units, despite the name: a picture 120 pixels wide at 100 pixels per unit gives
        // 1.2.
        Vec2 pixels = (picture.max - picture.min) / camera.pixelsPerUnit();
        // The collider's size is local, so it is multiplied by the bin's scale in the world before
        // the two are compared.
        EXPECT_NEAR(size.x * scale.x, pixels.x, 1e-3f);
        EXPECT_NEAR(size.y * scale.y, pixels.y, 1e-3f);
        // The centres are compared the other way round, in pixels, which is why the tolerance is
        // larger than for the sizes.
        Vec2 centre = camera.worldToScreen(trash.position());
        EXPECT_NEAR(centre.x, picture.centre().x, 0.05f);
        EXPECT_NEAR(centre.y, picture.centre().y, 0.05f);
    }
}

// The fixture has already loaded the room, so the menu is registered as scene 0 and loaded in its
// place at the same screen shape.
TEST_P(InterfaceLayoutTest, TheMenuFitsToo) {
    engine.registerScene(0, buildMenu);
    engine.loadSceneNow(0);
    expectFitsAndApart("Canvas");
    // Fixes the number of visible controls, so a button that is lost or clipped away fails even
    // though the rest still fit.
    EXPECT_EQ(controls("Canvas").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, InterfaceLayoutTest, ::testing::ValuesIn(kShapes),
                         [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace game::testing
