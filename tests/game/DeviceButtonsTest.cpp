/*
 * Spawns devices from the inventory cards of a real room, touches them and checks the action
 * button that appears, then drives the bus with its button. A device has to be spawned and grabbed
 * before its button is looked at, because the grab is what brings the button up.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Interface.h"
#include "engine/RigidBody.h"
#include "game/devices/Auto.h"
#include "tests/game/RoomFixture.h"

namespace game::testing {
namespace {

// The real room's panel with the launchers, vehicles, tanks, mortar and fireworks.
class DeviceButtonsTest : public RoomTest {
  protected:
    DeviceButtonsTest() { loadRoom(); }
    // The 120 frames let the item come down before its position is used for the touch. Press and
    // release each get a frame of their own, so the grab is handled before it ends.
    engine::SceneObject& spawnAndGrab(const std::string& item) {
        press("card:" + item);
        runFrames(120);
        engine::SceneObject& device = named(item + "(Clone)");
        down(device.position());
        runFrames(1);
        up(device.position());
        runFrames(1);
        return device;
    }
    std::string icon(const std::string& button) {
        return named(button).getComponent<engine::UiImage>()->sprite->name;
    }
};

TEST_F(DeviceButtonsTest, EachDeviceShowsItsOwnButtonWithItsOwnIconAndHandler) {
    struct Case {
        const char* item;
        const char* button;
        const char* handler;
    };
    const Case cases[] = {
        {"raketniSistem1", "raketniSistemButton", "Fire"},
        {"tenk1", "raketniSistemButton", "Fire"},
        {"bus1", "busButton", "onClickAuto"},
        {"motorneSanke", "sankeButton", "onClickSanke"},
        {"tenk3", "tenkButton", "onClickTank"},
        {"tenk2", "tenkMitraljezacButton", "onClickTenkMitraljezac"},
        {"minobacac1", "minobacacButton", "onClickMinobacac"},
        {"vatromet", "vatrometButton", "onClickVatromet"},
    };
    // Seeded with the four charge icons, so a device icon must differ from those as well as from
    // the devices before it.
    std::set<std::string> icons;
    for (const char* charge :
         {"detonateButton", "detonate2Button", "petardaButton", "petarda2Button"})
        icons.insert(icon(charge));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        engine::SceneObject& device = spawnAndGrab(c.item);
        EXPECT_TRUE(named(c.button).activeSelf());
        EXPECT_EQ(named(c.button).getComponent<engine::UiButton>()->handlerName(), c.handler);
        // The tank shares the launcher's button, whose icon is already in the set, so inserting it
        // again would report a duplicate.
        if (std::string(c.item) != "tenk1") {
            EXPECT_TRUE(icons.insert(icon(c.button)).second) << "an icon of its own";
        }
        // Clears the device away so the next one does not land on it.
        scene().destroy(device);
        runFrames(1);
    }
}

TEST_F(DeviceButtonsTest, TheBusFromTheInventoryDrivesTowardsPlusXOnItsButton) {
    scene().destroy(named("Stick(Clone)"));  // an open road
    engine::SceneObject& bus = spawnAndGrab("bus1");
    runFrames(60);
    // Read only after the bus has had another 60 frames to settle, so the distance below is due to
    // the press.
    float start = bus.position().x;
    press("busButton");
    EXPECT_FALSE(named("busButton").activeSelf());
    runFrames(130);
    EXPECT_GT(bus.position().x, start + 4);
    EXPECT_NEAR(bus.rotation(), 0, 10) << "still on its wheels";
    runFrames(300);
    EXPECT_LT(bus.body()->velocity().length(), 0.1f) << "at rest again";
}

}  // namespace
}  // namespace game::testing
