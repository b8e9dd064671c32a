// Letting go of what the finger holds, through the built game: a tap throws nothing, a slow drag
// little, a flick hard, and nothing thrown leaves the room.
#include <cmath>
#include <sstream>
#include <string>

#include "content/scenes/Room.h"
#include "tests/support/GameRun.h"

namespace app::testing {
namespace {

// The figure first steps aside, so that the item from the card lands on the bare floor.
const char* kFigureAside =
    "down @glava\n"
    "drag 6 -3.7 0.5\n"
    "wait 0.5\n"
    "up\n"
    "wait 1\n";

struct Item {
    const char* name;
    std::string setUp;  // after the room has opened: brings the item to rest
    const char* object;
    const char* part;  // the part held, when the object is a whole of parts
    float offset;      // how far from the held part's centre the finger goes down
};

enum class Gesture { Tap, SlowDrag, Flick };

struct ThrowCase {
    Item item;
    Gesture gesture;
};

const Item kBus{"bus", std::string(kFigureAside) + "press card:bus1\nwait 2\n", "bus1(Clone)", "",
                1.6f};
const Item kSafe{"safe", std::string(kFigureAside) + "press card:sef1\nwait 2\n", "sef1(Clone)", "",
                 0.4f};
const Item kFigure{"figure", "wait 1\n", "Stick(Clone)", "telo", 0.15f};

std::string point(float x, float y) {
    std::ostringstream text;
    text << x << ' ' << y;
    return text.str();
}

// The finger goes down at the point and, for the gesture, moves and lifts.
std::string gestureFrom(Gesture gesture, float x, float y) {
    std::string script = "down " + point(x, y) + "\n";
    switch (gesture) {
        case Gesture::Tap:  // lifted the next frame
            break;
        case Gesture::SlowDrag:  // two units in a second, let go while moving
            script += "drag " + point(x + 2, y) + " 1\n";
            break;
        case Gesture::Flick:  // up and to the right at 3,500 pixels a second
            for (int frame = 1; frame <= 6; ++frame)
                script += "move " + point(x + 0.6f * frame, y + 0.6f * frame) + "\n";
            break;
    }
    return script + "up\n";
}

class ThrowScenarioTest : public GameRunTest, public ::testing::WithParamInterface<ThrowCase> {
  protected:
    std::pair<float, float> held(const Json& state, const Item& item) {
        return positionOf(state, item.object, item.part);
    }
};

TEST_P(ThrowScenarioTest, TheThrowFollowsTheFingerAndStaysInTheRoom) {
    const ThrowCase& c = GetParam();
    std::string setUp = "press PlayButton\nwait 1\n" + c.item.setUp;
    ASSERT_TRUE(play(setUp + "dump rest.json\n"));
    auto [x, y] = held(dump("rest.json"), c.item);

    ASSERT_TRUE(play(setUp + gestureFrom(c.gesture, x + c.item.offset, y) +
                     "dump released.json\nwait 3\ndump end.json\n"));
    float releasedX = held(dump("released.json"), c.item).first;
    auto [endX, endY] = held(dump("end.json"), c.item);
    float thrown = std::fabs(endX - releasedX);
    switch (c.gesture) {
        case Gesture::Tap:
            EXPECT_LT(thrown, 0.5f);
            break;
        case Gesture::SlowDrag:
            EXPECT_LT(thrown, 1.5f);
            break;
        case Gesture::Flick:
            EXPECT_GT(thrown, 4.0f);
            break;
    }
    EXPECT_LT(std::fabs(endX), game::kWallInnerX);
    EXPECT_GT(endY, game::kFloorTop);
}

std::string caseName(const ::testing::TestParamInfo<ThrowCase>& info) {
    static const char* const kGestures[] = {"Tap", "SlowDrag", "Flick"};
    return std::string(info.param.item.name) + kGestures[static_cast<int>(info.param.gesture)];
}

INSTANTIATE_TEST_SUITE_P(
    Releases, ThrowScenarioTest,
    ::testing::Values(ThrowCase{kBus, Gesture::Tap}, ThrowCase{kBus, Gesture::SlowDrag},
                      ThrowCase{kBus, Gesture::Flick}, ThrowCase{kSafe, Gesture::Tap},
                      ThrowCase{kSafe, Gesture::SlowDrag}, ThrowCase{kSafe, Gesture::Flick},
                      ThrowCase{kFigure, Gesture::Tap}, ThrowCase{kFigure, Gesture::SlowDrag},
                      ThrowCase{kFigure, Gesture::Flick}),
    caseName);

}  // namespace
}  // namespace app::testing
