// The hazards in the real room, judged as a player sees them.
#include <gtest/gtest.h>

#include <cmath>

#include "content/items/Figures.h"
#include "content/items/Hazards.h"
#include "content/items/Machines.h"
#include "content/items/Toys.h"
#include "content/kit/SoundRecipes.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/physics/RigidBody.h"
#include "game/core/RoomGuard.h"
#include "game/core/stick.h"
#include "game/core/stickPress.h"
#include "game/hazards/top.h"
#include "tests/support/RoomFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Loads the real room for every test, so walls, floor and the room's own figure are there before a
// hazard is placed, and contacts come from the physics instead of hand-made calls.
class HazardPhysicsTest : public RoomTest {
  protected:
    HazardPhysicsTest() { loadRoom(); }

    // Also enters the object in the hub's globalList, so code that walks that list meets it too.
    // The scene owns the object, and the reference ends with it.
    engine::SceneObject& place(const engine::Template& t, Vec2 at) {
        engine::SceneObject& o = scene().instantiate(t, at);
        hub->globalList.emplace_back(o);
        return o;
    }
    // Looks the figure up by name on each call, so it needs a living Stick(Clone); after a figure
    // is torn, use the reference only until its removal.
    stick& roomFigure() { return *named("Stick(Clone)").getComponent<stick>(); }
    // Gives the horizontal distance between the outermost part centres. It needs at least one
    // part: with none, the starting values would give -2e9.
    static float spread(stick& figure) {
        float lo = 1e9f, hi = -1e9f;
        for (auto& c : figure.childrens) {
            lo = std::min(lo, c->object().position().x);
            hi = std::max(hi, c->object().position().x);
        }
        return hi - lo;
    }

  public:
    // Moves a whole figure so that its feet stand at the point.
    static void moveFigure(stick& figure, Vec2 feet) { figure.object().setPosition(feet); }
};

struct BladeCase {
    const char* hazard;
    Vec2 offset;  // of the blade from the hazard's centre
};

class BladePhysicsTest : public HazardPhysicsTest,
                         public ::testing::WithParamInterface<BladeCase> {};

TEST_P(BladePhysicsTest, ADroppedFigureIsTornApartWithBloodAndGoneTwoSecondsLater) {
    const BladeCase& c = GetParam();
    engine::SceneObject& h =
        place(templateNamed(hazardTemplates(), c.hazard), {-6, kFloorTop + 1.5f});
    // The hazard gets a second to settle, because the figure is placed from its position
    // afterwards.
    runFrames(60);
    stick& figure = roomFigure();
    engine::Ref<engine::SceneObject> root = figure.object();
    // The feet start 0.9 above the blade and 0.2 to its right; for the saw that is (0.2, 1.45)
    // from the hazard's centre. Being limp, the figure then drops onto the blade.
    moveFigure(figure, h.position() + c.offset + Vec2{0.2f, 0.9f});
    figure.stayOff();
    int frames = 0;
    while (figure.joint && frames < 60) runFrames(1), ++frames;
    EXPECT_FALSE(figure.joint) << "torn on touching the blade";
    EXPECT_NE(scene().find("blood(Clone)"), nullptr);
    runFrames(30);
    // The parts must be measured now, half a second after tearing. By the last check 130 frames,
    // or 2.17 s, have passed and the figure reference is no longer usable.
    EXPECT_GT(spread(figure), 3) << "the parts fly apart";
    runFrames(100);
    EXPECT_FALSE(root);
}

INSTANTIATE_TEST_SUITE_P(Blades, BladePhysicsTest,
                         ::testing::Values(BladeCase{"cirkular", {0, 0.55f}},
                                           BladeCase{"ventilator1", {0, 0.6f}}),
                         [](const auto& test) { return std::string(test.param.hazard); });

// A standing figure put down where a part meets the hazard's beam, light, lava or arc.
struct TouchCase {
    const char* hazard;
    Vec2 feet;  // where the figure is let go, from the hazard's centre
    // Whether the touch also breaks the joints; the coil kills but leaves the figure in one piece.
    bool tears;
};

class TouchPhysicsTest : public HazardPhysicsTest,
                         public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchPhysicsTest, AStandingFigurePutIntoTheHazardIsCaught) {
    const TouchCase& c = GetParam();
    // Far enough from the figure's start that the laser's beam does not reach it there.
    engine::SceneObject& h =
        place(templateNamed(hazardTemplates(), c.hazard), {-14, kFloorTop + 1.5f});
    runFrames(60);
    stick& figure = roomFigure();
    moveFigure(figure, h.position() + c.feet);
    // One second is enough for the touch but less than the two seconds after which a torn figure
    // is removed, so its fields can still be read below.
    runFrames(60);
    EXPECT_FALSE(figure.stay);
    EXPECT_EQ(figure.joint, !c.tears);
    EXPECT_EQ(figure.health, 0);
}

INSTANTIATE_TEST_SUITE_P(Hazards, TouchPhysicsTest,
                         ::testing::Values(TouchCase{"laser", {2, -1.2f}, true},
                                           TouchCase{"lavaBucket", {0, 0.2f}, true},
                                           TouchCase{"skener", {1.2f, -0.45f}, true},
                                           TouchCase{"tesla", {0.3f, -1}, false}),
                         [](const auto& test) { return std::string(test.param.hazard); });

TEST_F(HazardPhysicsTest, ASafeRestingOnTheTurningBladesComesToRest) {
    engine::SceneObject& saw =
        place(templateNamed(hazardTemplates(), "cirkular"), {-6, kFloorTop + 0.5f});
    engine::SceneObject& fan =
        place(templateNamed(hazardTemplates(), "ventilator1"), {6, kFloorTop + 1.5f});
    runFrames(30);
    // Both safes are dropped from above and off the blade's centre, so the turning blade gets a
    // chance to push them sideways.
    engine::SceneObject& onSaw =
        place(templateNamed(toyTemplates(), "sef1"), saw.position() + Vec2{0.2f, 1.8f});
    engine::SceneObject& onFan =
        place(templateNamed(toyTemplates(), "sef1"), fan.position() + Vec2{0.6f, 2.2f});
    // Four seconds cover the fall and the settling; any speed left after that comes from the
    // blades working on the safe.
    runFrames(240);
    for (engine::SceneObject* crate : {&onSaw, &onFan}) {
        EXPECT_LT(crate->body()->velocity().length(), 0.05f) << "no jitter against a blade";
        EXPECT_LT(std::abs(crate->body()->angularVelocity()), 1);
    }
}

TEST_F(HazardPhysicsTest, TheCannonThrowsTheCopyAlongItsBarrelAcrossHalfTheRoom) {
    engine::SceneObject& cannon =
        place(templateNamed(machineTemplates(), "top"), {20, kFloorTop + 0.72f});
    runFrames(30);
    auto& gun = *cannon.getComponent<top>();
    gun.stickCopy = &figureTemplate(1);
    gun.topGo = true;
    // The room's figure shares the copy's name, so it has to go first or the search below could
    // find it instead.
    scene().destroy(roomFigure().object());
    runFrames(125);
    engine::SceneObject* copy = scene().find("Stick(Clone)");
    ASSERT_NE(copy, nullptr);
    // Two frames guarantee a physics step, so the velocity read next is that of the launch.
    runFrames(2);
    Vec2 v = copy->child(1)->body()->velocity();
    // The dot product of two unit vectors is the cosine of the angle between them. Turning (-1, 0)
    // by -15 degrees gives about (-0.97, 0.26), and 0.05 allows an error of some 18 degrees.
    EXPECT_NEAR(engine::dot(v.normalized(), engine::rotated({-1, 0}, -15)), 1, 0.05f)
        << "out of the barrel, up and to the left";
    float farthest = copy->child(1)->position().x;
    for (int i = 0; i < 240; ++i) {
        runFrames(1);
        farthest = std::min(farthest, copy->child(1)->position().x);
        ASSERT_GT(copy->child(1)->position().x, -kWallInnerX) << "stays inside the room";
    }
    // The cannon throws to the left, so the smallest x is the farthest. The room is twice
    // kWallInnerX wide, which makes one kWallInnerX of travel half of it.
    EXPECT_LT(farthest, cannon.position().x - kWallInnerX) << "crosses half the room";
}

// A standing figure and a limp one lying flat, each dropped from two units onto the pad, in the
// middle of the room and beside a wall.
struct JumpCase {
    const char* name;
    bool limp;
    float x;
};

class JumpPadTest : public HazardPhysicsTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpPadTest, StandingOrLimpAFigureBouncesAboutThreeUnitsHighOnEveryLanding) {
    const JumpCase& c = GetParam();
    engine::SceneObject& pad =
        place(templateNamed(moverTemplates(), "skakaonica"), {c.x, kFloorTop + 0.25f});
    runFrames(30);
    stick& figure = roomFigure();
    if (c.limp) {
        figure.stayOff();
        figure.object().setRotation(-90);
    }
    // The root stands at the feet, and turned by -90 degrees the body stretches to the right of
    // them. Starting one unit to the left brings a limp figure over the pad.
    moveFigure(figure, pad.position() + Vec2{c.limp ? -1.0f : 0.0f, 2});
    // Each rise of the torso from its lowest on the pad to the top of the bounce.
    std::vector<float> rises;
    // Both start above any height reached here, so the first frame counts as falling and sets the
    // lowest point.
    float low = 100, last = 100;
    bool rising = false;
    for (int i = 0; i < 360; ++i) {
        runFrames(1);
        float y = figure.childrens[1]->object().position().y;
        // The first frame of falling after a rise closes a bounce. With low at 1, last at 4 and y
        // at 3.9, a rise of 3 is stored and low restarts at 3.9 to follow the torso down. The drop
        // at the start is not counted, as rising is still false.
        if (y < last && rising) rises.push_back(last - low), low = y;
        if (y != last) rising = y > last;  // a frame without a physics step leaves it as it was
        low = std::min(low, y);
        last = y;
        EXPECT_TRUE(bodiesOutside(scene(), {{-kWallInnerX, kFloorTop}, {kWallInnerX, 4}}).empty())
            << "every part stays far below the walls' tops, at " << i;
    }
    // A single rise could come from the first drop alone; the second shows that the pad works
    // again on a later landing.
    ASSERT_GE(rises.size(), 2u) << "it bounces again when it lands on the pad again";
    for (float rise : rises) {
        EXPECT_GT(rise, 2.5f);
        EXPECT_LT(rise, 3.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Landings, JumpPadTest,
                         ::testing::Values(JumpCase{"standing", false, -10},
                                           JumpCase{"limp", true, -10},
                                           JumpCase{"limpBesideTheWall", true, kWallInnerX - 3}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(HazardPhysicsTest, TheConveyorCarriesASafeAndALyingFigureAtASteadySpeed) {
    engine::SceneObject& belt =
        place(templateNamed(moverTemplates(), "traka"), {8, kFloorTop + 0.4f});
    runFrames(30);
    engine::SceneObject& crate =
        place(templateNamed(toyTemplates(), "sef1"), belt.position() + Vec2{-2.5f, 1});
    // The safe needs time to land and reach the belt's speed before the first reading; a second
    // reading ten frames later shows whether it is still gaining.
    runFrames(40);
    float v1 = crate.body()->velocity().x;
    runFrames(10);
    EXPECT_GT(v1, 2) << "carried to the right";
    EXPECT_NEAR(crate.body()->velocity().x, v1, 0.1f) << "at a steady speed";
    // The safe is cleared away so that it cannot block the figure on the same belt.
    scene().destroy(crate);

    stick& figure = roomFigure();
    figure.stayOff();
    figure.object().setPosition(belt.position() + Vec2{-2.8f, 0.6f});
    figure.object().setRotation(-90);  // lying along the belt
    runFrames(30);
    float x1 = figure.childrens[1]->object().position().x;
    // Two equal spans of 15 frames are compared: moving at least 0.5 in each quarter second means
    // over 2 units a second, and nearly equal distances mean a steady speed.
    runFrames(15);
    float x2 = figure.childrens[1]->object().position().x;
    runFrames(15);
    float x3 = figure.childrens[1]->object().position().x;
    EXPECT_GT(x2 - x1, 0.5f);
    EXPECT_NEAR(x3 - x2, x2 - x1, 0.2f);
}

TEST_F(HazardPhysicsTest, ThePlaneFliesBetweenTheWallsAtItsHeight) {
    engine::SceneObject& plane = place(templateNamed(moverTemplates(), "avion"), {0, 2});
    float lowest = 2, highest = 2;
    int turns = 0;
    float lastX = plane.position().x, lastDx = 0;
    for (int i = 0; i < 60 * 30; ++i) {
        runFrames(1);
        float dx = plane.position().x - lastX;
        // A change of sign between two moves is a turn. In the first frame lastDx is 0, so nothing
        // is counted.
        turns += dx * lastDx < 0;
        lastX = plane.position().x;
        // A frame without a physics step moves nothing. Storing its 0 would wipe out the old
        // direction and lose a turn that falls right after it.
        if (dx != 0) lastDx = dx;
        lowest = std::min(lowest, plane.position().y);
        highest = std::max(highest, plane.position().y);
        ASSERT_LT(std::abs(plane.position().x), kWallInnerX);
    }
    EXPECT_GE(turns, 5) << "60 units at 13 a second: a turn every 4.6 s";
    EXPECT_NEAR(lowest, 2, 0.05f);
    EXPECT_NEAR(highest, 2, 0.05f);
}

}  // namespace
}  // namespace game::testing
