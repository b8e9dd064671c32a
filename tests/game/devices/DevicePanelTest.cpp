/*
 * Plays the device panel of the real room as a player would: a card press drops an item, a tap
 * grabs it, and the button that the grab brings up is then checked or pressed. Control runs from
 * pointer input through the grab to the hub, which keeps the grabbed device and the panel's
 * buttons, and from a button's handler back to that device. Frames have to run after each pointer
 * event, because its effect is read from the hub or the scene afterwards. Two tests go round the
 * cards, one handing bare named objects to the hub and one walking the device table itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "content/items/Explosives.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/InterfaceInput.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/stick.h"
#include "game/devices/deviceTable.h"
#include "tests/support/RoomFixture.h"

namespace game::testing {
namespace {

// The real room: its device panel, its devices and its figure.
class DevicePanelTest : public RoomTest {
  protected:
    DevicePanelTest() { loadRoom(); }
    // Finds the new instance by its name plus "(Clone)", so an item should be in the room once at
    // a time for the lookup to be unambiguous. Down and up go in separate frames to make a
    // complete tap. The returned reference is valid only while the device lives; a test that
    // destroys it through a button keeps a Ref instead.
    engine::SceneObject& spawnAndGrab(const std::string& item) {
        press("card:" + item);
        runFrames(120);  // falls to the floor, or onto the figure
        engine::SceneObject& device = named(item + "(Clone)");
        down(device.position());
        runFrames(1);
        up(device.position());
        runFrames(1);
        return device;
    }
    // Needs a button with an image and a sprite already set, since both are followed directly. A
    // hidden button can be read too.
    std::string icon(const std::string& button) {
        return named(button).getComponent<engine::UiImage>()->sprite->name;
    }
};

TEST_F(DevicePanelTest, EachExplosiveShowsItsOwnButtonWithItsOwnIconAndHandler) {
    struct Case {
        const char* item;
        const char* button;
        const char* icon;
        const char* handler;
    };
    const Case cases[] = {
        {"box", "detonateButton", "ui/action_charge1", "onClickDetonate1"},
        {"box2", "detonate2Button", "ui/action_charge2", "onClickDetonate2"},
        {"petarda1", "petardaButton", "ui/action_petarda1", "onClickPetarda1"},
        {"petarda2", "petarda2Button", "ui/action_petarda2", "onClickPetarda2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Explosives of earlier rows stay in the room, so this also shows that grabbing them did
        // not bring up a later row's button.
        EXPECT_FALSE(named(c.button).activeSelf()) << "hidden until its device is grabbed";
        spawnAndGrab(c.item);
        EXPECT_TRUE(named(c.button).activeSelf());
        EXPECT_EQ(icon(c.button), c.icon);
        EXPECT_EQ(named(c.button).getComponent<engine::UiButton>()->handlerName(), c.handler);
    }
}

TEST_F(DevicePanelTest, TheChargeOnTheFiguresHeadKnocksItDownInSlowMotion) {
    stick& figure = *named("Stick(Clone)").getComponent<stick>();
    // A Ref turns false once its object is destroyed, which lets the test ask after the blast
    // whether the charge is gone. A plain reference would dangle.
    engine::Ref<engine::SceneObject> charge = spawnAndGrab("box");
    press("detonateButton");
    EXPECT_FALSE(charge);
    EXPECT_FALSE(figure.stay);
    EXPECT_TRUE(hub->slowMotionGo);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.25f);
    EXPECT_FALSE(named("detonateButton").activeSelf());
    engine::SceneObject& effect = named("explosionBig(Clone)");
    // Watches the effect for the check after the wait; the reference above must not be used once
    // the effect has removed itself.
    engine::Ref<engine::SceneObject> shown = effect;
    EXPECT_EQ(effect.localScale(), (engine::Vec2{1, 1})) << "the template's own scale";
    // 480 frames, which is eight seconds at 60 frames a second.
    runFrames(60 * 8);
    EXPECT_FALSE(shown) << "the effect removes itself once its smoke has gone";
}

TEST_F(DevicePanelTest, EveryDeviceOfTheSlotTableHasItsButtonOnThePanel) {
    // Pointers to members of the hub's class, so one loop can read a different button for each
    // name through hub->*button. Two names share raketniSistemButton.
    const std::pair<const char*, ObjectRef display::*> rows[] = {
        {"box(Clone)", &display::detonateButton},
        {"box2(Clone)", &display::detonate2Button},
        {"petarda1(Clone)", &display::petardaButton},
        {"petarda2(Clone)", &display::petarda2Button},
        {"raketniSistem1(Clone)", &display::raketniSistemButton},
        {"tenk1(Clone)", &display::raketniSistemButton},
        {"bus1(Clone)", &display::busButton},
        {"motorneSanke(Clone)", &display::sankeButton},
        {"magnet1(Clone)", &display::magnetButton},
        {"ventilator1(Clone)", &display::ventilatorButton},
        {"tenk3(Clone)", &display::tenkButton},
        {"tenk2(Clone)", &display::tenkMitraljezacButton},
        {"minobacac1(Clone)", &display::minobacacButton},
        {"lampa1(Clone)", &display::lampaButton},
        {"zvucnik1(Clone)", &display::zvucnikButton},
        {"phone(Clone)", &display::phoneButton},
        {"vatromet(Clone)", &display::vatrometButton},
    };
    for (const auto& [name, button] : rows) {
        SCOPED_TRACE(name);
        // Hides what the previous row showed. Without it the tenk1 row would pass on the button
        // that raketniSistem1 had left up.
        hub->otherButtonsOff();
        // The object has nothing but its name, so the row passes only if the name alone picks the
        // button.
        hub->registerGrab(scene().createObject(name));
        // Ends the test here if the reference is empty, before the next line follows it.
        ASSERT_TRUE(hub->*button) << "the panel has it";
        EXPECT_TRUE((hub->*button)->activeSelf());
    }
}

TEST_F(DevicePanelTest, EachDeviceShowsItsOwnButtonWithItsOwnIconAndHandler) {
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
    // insert().second is false for a name already present, so one set finds any repeated icon. It
    // starts with the four explosives' icons, so a device that borrowed one of those fails as
    // well.
    std::set<std::string> icons;
    for (const char* charge :
         {"detonateButton", "detonate2Button", "petardaButton", "petarda2Button"})
        icons.insert(icon(charge));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        engine::SceneObject& device = spawnAndGrab(c.item);
        EXPECT_TRUE(named(c.button).activeSelf());
        EXPECT_EQ(named(c.button).getComponent<engine::UiButton>()->handlerName(), c.handler);
        // tenk1 uses the same button as raketniSistem1, whose icon went into the set one row
        // earlier, so inserting it again would fail.
        if (std::string(c.item) != "tenk1") {
            EXPECT_TRUE(icons.insert(icon(c.button)).second) << "an icon of its own";
        }
        // Clears the room so that the next item's fall and tap do not meet this device.
        scene().destroy(device);
        runFrames(1);
    }
}

// Every device shows its own picture, and a switch its own picture lit while on.
TEST_F(DevicePanelTest, EveryDeviceHasAnIconOfItsOwnAndEverySwitchAnOnLookOfItsOwn) {
    // Plain and lit icons share one set, so a lit icon that equals another device's plain one is
    // caught too.
    std::set<std::string_view> icons;
    for (const Device& device : devices()) {
        SCOPED_TRACE(device.buttonName);
        EXPECT_TRUE(icons.insert(device.icon).second);
        // Nothing has been grabbed yet, so this is the picture the button carries from the start.
        EXPECT_EQ(icon(std::string(device.buttonName)), device.icon);
        // The state query and the lit icon come as a pair: a table row with one but not the other
        // fails.
        EXPECT_EQ(device.isOn != nullptr, !device.iconOn.empty());
        if (device.iconOn.empty()) continue;
        EXPECT_TRUE(icons.insert(device.iconOn).second);
    }
}

// The buttons that show stand side by side in one row under the top controls, in the table's
// order.
TEST_F(DevicePanelTest, TheButtonsThatShowFormOneRowInTheTablesOrder) {
    auto place = [&](const char* button) { return anchored(button); };
    spawnAndGrab("petarda2");
    // A firecracker's button stays up when something else is grabbed, which is why two buttons
    // show at once here.
    engine::SceneObject& bus = spawnAndGrab("bus1");
    runFrames(1);
    EXPECT_EQ(place("petarda2Button").y, place("busButton").y);
    // The row runs from right to left, so the earlier table entry has the larger x.
    EXPECT_GT(place("petarda2Button").x, place("busButton").x) << "the firecracker comes first";
    // Taken before the press, as the place the bus's button must move into.
    engine::Vec2 first = place("petarda2Button");

    press("petarda2Button");  // goes off: the bus's button moves up into its place
    runFrames(1);
    EXPECT_EQ(place("busButton"), first);
    scene().destroy(bus);
}

// The tank's own button never lies over the tank resting on the floor, so a tap on the tank
// grabs it again rather than firing its burst.
TEST_F(DevicePanelTest, ATapOnARestingTankGrabsItAndFiresNothing) {
    // Lets pointer events reach the buttons as well as the room, so that a tap could go to either.
    engine::installInterfaceInput(engine);
    engine::SceneObject& tank = spawnAndGrab("tenk2");
    tank.setPosition({6, tank.position().y});
    runFrames(60);
    // With the button hidden, the tap could not fire anything and the test would prove nothing.
    ASSERT_TRUE(named("tenkMitraljezacButton").activeSelf());
    // Emptied so that the check after the tap can pass only on a new grab, not on what
    // spawnAndGrab left behind.
    hub->pressedInst = nullptr;
    down(tank.position());
    runFrames(1);
    EXPECT_EQ(hub->pressedInst.get(), &tank);
    up(tank.position());
    // Half a second for a burst to put its first bullet into the scene, had the tap fired one.
    runFrames(30);
    EXPECT_EQ(scene().find("metak(Clone)"), nullptr) << "no burst";
}

// Where an item lies under an action button, a tap there takes the item; over the bare room it
// presses the button.
TEST_F(DevicePanelTest, ATapOnAnItemUnderAnActionButtonGrabsTheItemAndElsewhereFiresTheButton) {
    engine::installInterfaceInput(engine);
    runFrames(1);
    engine::Ref<engine::SceneObject> cracker = spawnAndGrab("petarda1");
    // Grabbed second on purpose: the safe brings up no button of its own, and the firecracker's
    // stays up.
    engine::SceneObject& safe = spawnAndGrab("sef1");
    runFrames(1);
    engine::Vec2 button =
        named("petardaButton").getComponent<engine::UiRect>()->screenRect().centre();
    // The button's centre in world units, so that the safe can be put exactly where the screen tap
    // will land.
    engine::Vec2 under = scene().mainCamera()->screenToWorld(button);
    // Taps at the button's screen position and returns what was held while the finger was down, or
    // null. The value is read between the two events, before the release can change it.
    auto tap = [&] {
        engine.input().push({engine::PointerEvent::Kind::Down, 0, button});
        runFrames(1);
        engine::SceneObject* held = hub->pressedInst.get();
        engine.input().push({engine::PointerEvent::Kind::Up, 0, button});
        runFrames(1);
        return held;
    };
    hub->pressedInst = nullptr;
    safe.setPosition(under);
    // Keeps the safe hovering under the button instead of falling away from the tap.
    safe.body()->setGravityScale(0);
    EXPECT_EQ(tap(), &safe);
    EXPECT_TRUE(cracker) << "the button gave way";
    EXPECT_EQ(hub->globalPetarda.get(), cracker.get());

    // The second tap goes to the same point; with the safe gone, it reaches the button.
    scene().destroy(safe);
    runFrames(1);
    tap();
    EXPECT_FALSE(cracker) << "set off";
}

TEST_F(DevicePanelTest, TheBusFromTheInventoryDrivesTowardsPlusXOnItsButton) {
    scene().destroy(named("Stick(Clone)"));  // an open road
    engine::SceneObject& bus = spawnAndGrab("bus1");
    runFrames(60);
    float start = bus.position().x;
    press("busButton");
    // Driving off is a single action, so the button goes at the press, unlike that of a switched
    // device.
    EXPECT_FALSE(named("busButton").activeSelf());
    runFrames(130);
    // 130 frames are a little over two seconds, in which the bus must cover more than four units.
    EXPECT_GT(bus.position().x, start + 4);
    EXPECT_NEAR(bus.rotation(), 0, 10) << "still on its wheels";
    runFrames(300);
    // A small threshold rather than zero, since a settled body may keep a trace of speed.
    EXPECT_LT(bus.body()->velocity().length(), 0.1f) << "at rest again";
}

}  // namespace
}  // namespace game::testing
