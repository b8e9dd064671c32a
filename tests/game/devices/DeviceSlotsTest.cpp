/*
 * Checks how a grab fills the hub's device slots and shows the matching button, without loading
 * the room. The fixture gives the hub plain hidden buttons, and grab then hands it objects that
 * often have nothing but a name, since the name picks both slot and button. One table of names,
 * slots and buttons drives the fixture, the button count and the checks. Slot and button are
 * separate state: a later grab may hide a button while its slot stays filled. The last two tests
 * start from a real touch and reach the same registration through stickPress.
 */
#include <gtest/gtest.h>

#include "content/items/Toys.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/stickPress.h"
#include "game/devices/deviceSlots.h"
#include "game/toys/ATM.h"
#include "game/toys/tank.h"
#include "tests/support/FloatingFixture.h"

namespace game::testing {
namespace {

// Slot and button are pointers to members, applied with hub.*, so a row names a place in the hub
// rather than a particular object.
struct Row {
    const char* device;
    ObjectRef display::*slot;
    ObjectRef display::*button;
};
// 17 names but 16 buttons: raketniSistem1 and tenk1 share both slot and button, so the later
// grabbed of the two takes the slot.
const Row kRows[] = {
    {"box(Clone)", &display::globalDetonate, &display::detonateButton},
    {"box2(Clone)", &display::globalDetonate2, &display::detonate2Button},
    {"petarda1(Clone)", &display::globalPetarda, &display::petardaButton},
    {"petarda2(Clone)", &display::globalPetarda2, &display::petarda2Button},
    {"raketniSistem1(Clone)", &display::globalRaketniSistem, &display::raketniSistemButton},
    {"tenk1(Clone)", &display::globalRaketniSistem, &display::raketniSistemButton},
    {"bus1(Clone)", &display::globalbusGo, &display::busButton},
    {"motorneSanke(Clone)", &display::globalSankeGo, &display::sankeButton},
    {"magnet1(Clone)", &display::globalmagnetGo, &display::magnetButton},
    {"ventilator1(Clone)", &display::globalVentilatorGo, &display::ventilatorButton},
    {"tenk3(Clone)", &display::globaltenkFire, &display::tenkButton},
    {"tenk2(Clone)", &display::globalTenkMitraljezac, &display::tenkMitraljezacButton},
    {"minobacac1(Clone)", &display::globalminobacacFire, &display::minobacacButton},
    {"lampa1(Clone)", &display::globallampaGo, &display::lampaButton},
    {"zvucnik1(Clone)", &display::globalzvucnikGo, &display::zvucnikButton},
    {"phone(Clone)", &display::globalPhoneGo, &display::phoneButton},
    {"vatromet(Clone)", &display::globalVatrometGo, &display::vatrometButton},
};

class DeviceSlotsTest : public FloatingTest {
  protected:
    DeviceSlotsTest() {
        for (const Row& row : kRows) {
            if (hub.*row.button) continue;  // row 5 serves two names
            engine::SceneObject& b = scene().createObject("button");
            b.addComponent<engine::UiImage>();
            b.addComponent<engine::UiButton>();
            // Starts hidden, so a button that shows in a test was brought up by a grab.
            b.setActive(false);
            hub.*row.button = b;
        }
    }
    // What touch manipulation does at a grab.
    void grab(engine::SceneObject& o) {
        hub.pressedInst = o;
        // Has to come before registerGrab, which shows the grabbed device's button; the other way
        // round that button would be hidden again at once.
        hub.otherButtonsOff();
        hub.registerGrab(o);
    }
    // Adds one for each row whose button shows. The shared button is met in two rows, so one is
    // taken off when it is up: after grabbing tenk1 alone the sum is 2 and the result 1.
    int shownButtons() {
        int n = 0;
        for (const Row& row : kRows) n += (hub.*row.button)->activeSelf();
        return n - (hub.raketniSistemButton->activeSelf() ? 1 : 0);  // listed twice
    }
};

TEST_F(DeviceSlotsTest, EachDeviceFillsItsSlotAndShowsOnlyItsOwnButton) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.device);
        engine::SceneObject& device = scene().createObject(row.device);
        grab(device);
        EXPECT_EQ((hub.*row.slot).get(), &device);
        EXPECT_TRUE((hub.*row.button)->activeSelf());
        bool firecracker =
            row.button == &display::petardaButton || row.button == &display::petarda2Button;
        // Firecracker buttons survive later grabs, so the expected count grows along the table: 1
        // for box, 1 for petarda1, 2 for petarda2, then 3 for every later row, made up of both
        // firecrackers and the device's own button.
        int firecrackersUp = hub.petardaButton->activeSelf() + hub.petarda2Button->activeSelf();
        EXPECT_EQ(shownButtons(), firecracker ? firecrackersUp : 1 + firecrackersUp);
    }
}

TEST_F(DeviceSlotsTest, TheLastGrabbedOfAKindHoldsTheSlotAndOtherThingsChangeNoSlot) {
    engine::SceneObject& first = scene().createObject("box(Clone)");
    engine::SceneObject& second = scene().createObject("box(Clone)");
    grab(first);
    grab(second);
    EXPECT_EQ(hub.globalDetonate.get(), &second);
    // A name outside the table hides the button but leaves the slot pointing at the second charge.
    grab(scene().createObject("kesa(Clone)"));
    EXPECT_EQ(hub.globalDetonate.get(), &second) << "a plain grab leaves the slot";
    EXPECT_FALSE(hub.detonateButton->activeSelf());
    grab(scene().createObject("box"));  // not an instance name
    EXPECT_EQ(hub.globalDetonate.get(), &second);
}

TEST_F(DeviceSlotsTest, FirecrackerButtonsStayUpWhileOtherThingsAreGrabbed) {
    grab(scene().createObject("petarda1(Clone)"));
    grab(scene().createObject("box2(Clone)"));
    grab(scene().createObject("petarda2(Clone)"));
    EXPECT_TRUE(hub.petardaButton->activeSelf());
    EXPECT_TRUE(hub.petarda2Button->activeSelf());
    // Grabbing petarda2 hid this button, yet the slot checked next still holds box2: only
    // firecracker buttons are spared.
    EXPECT_FALSE(hub.detonate2Button->activeSelf());
    EXPECT_TRUE(hub.globalDetonate2);
}

TEST_F(DeviceSlotsTest, TheMachineGunTankSwitchesItsButtonBackOn) {
    engine::SceneObject& button = *hub.tenkMitraljezacButton;
    // Switching off the components is separate from hiding the object. The grab must therefore
    // enable both as well as activate the button, or it would be active but neither drawn nor
    // pressable.
    button.getComponent<engine::UiImage>()->setEnabled(false);
    button.getComponent<engine::UiButton>()->setEnabled(false);
    grab(scene().createObject("tenk2(Clone)"));
    EXPECT_TRUE(button.getComponent<engine::UiImage>()->enabled());
    EXPECT_TRUE(button.getComponent<engine::UiButton>()->enabled());
}

const engine::Template& toy(const std::string& name) {
    return templateNamed(toyTemplates(), name);
}

TEST_F(DeviceSlotsTest, TheSafeAndTheCashMachineCountTouchesAndFillNoSlot) {
    engine::SceneObject& safe = spawn(toy("sef1"), {0, 0});
    engine::SceneObject& machine = spawn(toy("atm1"), {5, 0});
    grab(safe);
    grab(safe);
    grab(machine);
    // The safe's counter sits on a component called tank, which has nothing to do with the tenk
    // devices of the table. It counts grabs, so two grabs give 2.
    EXPECT_EQ(safe.getComponent<tank>()->clicks, 2);
    EXPECT_EQ(machine.getComponent<ATM>()->clicks, 1);
    // The hub is new for each test, so an empty slot here means that none of the three grabs
    // filled it.
    for (const Row& row : kRows) EXPECT_FALSE(hub.*row.slot);
    EXPECT_EQ(shownButtons(), 0);
}

TEST_F(DeviceSlotsTest, ATouchOnADeviceRegistersItThroughTheGrab) {
    engine::SceneObject& charge = floating("box(Clone)", {0, 0});
    // The grip needs the body it moves. From here the touch itself has to lead to registerGrab;
    // the test's own grab is not called.
    charge.addComponent<stickPress>().rig = charge.body();
    down({0, 0});
    runFrames(1);
    EXPECT_EQ(hub.globalDetonate.get(), &charge);
    EXPECT_TRUE(hub.detonateButton->activeSelf());
}

TEST_F(DeviceSlotsTest, ATouchOnAPartOfACompoundDeviceGrabsAndRegistersTheWholeDevice) {
    engine::SceneObject& fan = floating("ventilator1(Clone)", {0, 0});
    fan.addComponent<stickPress>().rig = fan.body();
    // Three units above the fan, so that the touch lands on the blades and not on the fan's own
    // body.
    engine::SceneObject& blades = floating("elisa", {0, 3});
    blades.setParent(&fan, true);
    // father leads from the touched part to the root, which has a grip of its own and is therefore
    // what gets held.
    blades.addComponent<stickPress>().father = fan;
    engine::SceneObject& figure = scene().createObject("Stick(Clone)");  // a root without a grip
    engine::SceneObject& limb = floating("glava", {6, 0});
    limb.setParent(&figure, true);
    limb.addComponent<stickPress>().father = figure;

    down({0, 3});
    runFrames(1);
    EXPECT_EQ(hub.pressedInst.get(), &fan);
    EXPECT_TRUE(stickPress::isHeld(fan));
    EXPECT_EQ(hub.globalVentilatorGo.get(), &fan);
    EXPECT_TRUE(hub.ventilatorButton->activeSelf());
    up({0, 3});
    runFrames(1);
    // Letting go ends the hold, while the slot keeps the fan, as the check after the next touch
    // shows.
    EXPECT_FALSE(stickPress::isHeld(fan));

    down({6, 0});  // a figure's part is held by itself, and fills nothing
    runFrames(1);
    EXPECT_EQ(hub.pressedInst.get(), &limb);
    EXPECT_EQ(hub.globalVentilatorGo.get(), &fan);
    // The limb's grab hid the fan's button and, having no row in the table, showed none in its
    // place.
    EXPECT_EQ(shownButtons(), 0);
}

}  // namespace
}  // namespace game::testing
