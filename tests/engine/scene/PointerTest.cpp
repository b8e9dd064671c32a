/*
 * Drives pointer moves through the engine's input and checks the enter, over and leave callbacks
 * that world objects receive. The fixture makes the tagged camera first, because hover() needs it
 * to turn a world point into a screen point before it queues the move and runs one frame. Targets
 * write into one shared log, so the order of callbacks across objects can be compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class PointerLog : public Component {
  public:
    PointerLog(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void onPointerEnter() override { log_.push_back(name_ + ":enter"); }
    void onPointerLeave() override { log_.push_back(name_ + ":leave"); }
    // Counted instead of logged, so that the exact log comparisons hold only the enter and leave
    // events.
    void onPointerOver() override { ++overs; }
    int overs = 0;

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

class PointerTest : public EngineTest {
  protected:
    PointerTest() {
        SceneObject& cam = make("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
    }
    PointerLog& target(const std::string& name, Vec2 at, float depth, bool trigger = false) {
        SceneObject& o = make(name);
        o.setPosition(at);
        o.setLocalDepth(depth);
        o.addComponent<BoxCollider>(Vec2{2, 2}).setTrigger(trigger);
        return o.addComponent<PointerLog>(log, name);
    }
    void hover(Vec2 world) {
        engine.input().push(
            {PointerEvent::Kind::Move, 0, scene().mainCamera()->worldToScreen(world)});
        runFrames(1);
    }
};

TEST_F(PointerTest, EnterOverAndLeaveFollowTheTopmostSolidCollider) {
    PointerLog& back = target("back", {0, 0}, 5);
    target("front", {1, 0}, -1);
    target("zone", {0.5f, 0}, -5, true);  // triggers are never picked
    hover({-0.5f, 0});
    // x = 0.5 lies in back (-1 to 1) and in front (0 to 2), and depth -1 beats 5.
    hover({0.5f, 0});  // both solids are under the pointer: the nearer one wins
    hover({5, 5});
    EXPECT_THAT(log, ElementsAre("back:enter", "back:leave", "front:enter", "front:leave"));
    EXPECT_EQ(back.overs, 1);
}

TEST_F(PointerTest, AnInterfaceControlKeepsThePointerFromTheWorld) {
    target("box", {0, 0}, 0);
    engine.setInterfaceHitTest([](Vec2) { return true; });
    hover({0, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerTest, ADestroyedTargetHearsNoLeave) {
    PointerLog& box = target("box", {0, 0}, 0);
    hover({0, 0});
    // The box goes while the pointer is still on it.
    scene().destroy(box.object());
    hover({5, 5});
    EXPECT_THAT(log, ElementsAre("box:enter"));
}

}  // namespace
}  // namespace engine::testing
