#include <gtest/gtest.h>

#include <algorithm>

#include "content/scenes/Room.h"
#include "engine/core/Random.h"
#include "tests/support/FigurePile.h"
#include "tests/support/GameFixture.h"

namespace game::testing {
namespace {

// A heap of figures dropped as a player drops them, one every three frames, each clear of the
// others.
class FigurePileTest : public GameTest {
  protected:
    FigurePileTest() {
        engine.registerScene(1, buildRoom);
        engine.loadSceneNow(1);
    }
    // The figure resting highest on the heap.
    stick& topFigure() {
        stick* top = nullptr;
        for (const auto& o : scene().objects()) {
            auto* figure = o->getComponent<stick>();
            if (!figure || o->destroyed() || !o->activeInHierarchy()) continue;
            if (!top || torso(*figure).y > torso(*top).y) top = figure;
        }
        return *top;
    }
    static engine::Vec2 torso(stick& figure) { return figure.childrens.at(1)->object().position(); }
    static float lowestPart(stick& figure) {
        float lowest = INFINITY;
        for (const auto& part : figure.childrens)
            lowest = std::min(lowest, part->object().position().y);
        return lowest;
    }
};

TEST_F(FigurePileTest, AHeapOf150IsAsleepTenSecondsAfterTheLastDropAndWakesWhenItsSupportGoes) {
    dropFigurePile(engine, 150);
    runFrames(10 * 60);
    EXPECT_LT(awakeShare(scene()), 0.02f);
    std::vector<engine::Vec2> settled = torsoPositions(scene());
    runFrames(5 * 60);
    EXPECT_LT(medianCreep(settled, torsoPositions(scene())), 0.01f);

    // Clearing the room from under the top figure wakes it, and it falls to the floor.
    stick& top = topFigure();
    ASSERT_GT(lowestPart(top), kFloorTop + 2);
    for (const auto& o : scene().objects()) {
        if (o->getComponent<stick>() && o.get() != &top.object()) scene().destroy(*o);
    }
    runFrames(3 * 60);
    EXPECT_LT(lowestPart(top), kFloorTop + 0.6f);
}

}  // namespace
}  // namespace game::testing
