/*
 * Checks the bus, the sled and the two tanks, from the press on the panel to the motion or shots
 * that follow. The drive is measured first on a bare body without gravity, where the speed can be
 * calculated, then on the real vehicles with wheels, ground and a wall. Tables of slots, buttons
 * and handlers run the same checks over several devices. The tanks fire a probe-like bullet, so a
 * push can be read from its speed, and the burst is followed frame by frame against its 0.2 s
 * rhythm.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/items/Vehicles.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/devices/Auto.h"
#include "game/weapons/metak1.h"
#include "tests/support/DeviceFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Physics step in seconds: a push of 2000 for one step gives a body of mass 1000 a speed of 0.04.
constexpr float kStep = 0.02f;

const engine::Template& vehicle(const std::string& name) {
    return templateNamed(vehicleTemplates(), name);
}

// A bullet the tanks fire: a probe that remembers who fired it.
const engine::Template& bullet() {
    // Static, so the panel can keep a pointer to it for the whole test. The body has the known
    // mass and no gravity, which keeps the launch speed readable, and metak1 holds the reference
    // to the tank that fired.
    static const engine::Template t{"shot", [](engine::SceneObject& root) {
                                        auto& body = root.addComponent<engine::RigidBody>();
                                        body.setMass(kProbeMass);
                                        body.setGravityScale(0);
                                        root.addComponent<metak1>();
                                    }};
    return t;
}

class VehicleTest : public DeviceTest {
  protected:
    // Must be set before any press on a tank button, so that the shots are named "shot(Clone)" and
    // have the known mass.
    VehicleTest() { panel.metak = &bullet(); }
    engine::SceneObject& ground(float x, Vec2 size) {
        engine::SceneObject& g = scene().createObject("ground");
        // Puts the top of the ground at y = 0 whatever its height, so the vehicles can be placed
        // by their height above it.
        g.setPosition({x, -size.y / 2});
        g.addComponent<engine::BoxCollider>(size);
        return g;
    }
};

TEST_F(VehicleTest, TheDrivePushesEveryFrameForTwoSecondsTheLastFrameIncluded) {
    for (float rotation : {0.0f, 180.0f, 90.0f, -135.0f}) {
        SCOPED_TRACE(rotation);
        engine::SceneObject& car = scene().createObject("car");
        car.setRotation(rotation);
        auto& body = car.addComponent<engine::RigidBody>();
        body.setMass(1000);
        body.setGravityScale(0);
        auto& drive = car.addComponent<Auto>();
        drive.go = true;
        int pushedFrames = 0;
        while (drive.go) {
            // Counted before the frame is run, so the frame in which the drive ends is included,
            // as that one still pushes.
            ++pushedFrames;
            runFrames(1);
        }
        EXPECT_EQ(drive.timer, 0);
        // Adding up sixtieths of a second may reach 2 s in frame 120 or just miss it, so both
        // counts are accepted and the speed is worked out from the actual one.
        EXPECT_TRUE(pushedFrames == 120 || pushedFrames == 121) << pushedFrames;
        runFrames(3);  // a push added in a frame without a step lands in the next one
        Vec2 v = body.velocity();
        // The push is added per frame, not per step: 120 frames give 120 * 0.04 = 4.8. Pushing
        // once per step would give only about 100 * 0.04 = 4.
        EXPECT_NEAR(v.x, pushedFrames * 2000 * kStep / 1000, 1e-3) << "towards +x, whatever way";
        EXPECT_NEAR(v.y, 0, 1e-4);
        runFrames(30);
        EXPECT_NEAR(body.velocity().x, v.x, 1e-4) << "and no push after it";
        scene().destroy(car);
    }
}

TEST_F(VehicleTest, ThePressStartsTheDriveAndEndsTheGrabOnlyWhenIdle) {
    struct Row {
        const char* name;
        ObjectRef display::*slot;
        ObjectRef display::*button;
        void (*press)(buttonGlobalGO&);
    };
    // Slots and buttons are pointers to members, so one loop can read and refill the hub's fields
    // for either vehicle. The handlers are lambdas without captures, which convert to plain
    // function pointers.
    const Row rows[] = {
        {"bus1(Clone)", &display::globalbusGo, &display::busButton,
         [](buttonGlobalGO& p) { p.onClickAuto(); }},
        {"motorneSanke(Clone)", &display::globalSankeGo, &display::sankeButton,
         [](buttonGlobalGO& p) { p.onClickSanke(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::SceneObject& car = device(row.name, row.slot);
        auto& drive = car.addComponent<Auto>();
        row.press(panel);
        EXPECT_TRUE(drive.go);
        EXPECT_FALSE(hub.*row.slot);
        EXPECT_FALSE(shown(hub.*row.button));
        runFrames(30);
        device(row.name, row.slot).getComponent<Auto>();  // another grab, a new object
        // Puts the vehicle that is still driving back in the slot with its button showing, which
        // is the state the second press must leave alone.
        hub.*row.slot = car;
        setActive(hub.*row.button, true);
        row.press(panel);
        EXPECT_EQ((hub.*row.slot).get(), &car) << "a vehicle still driving ignores the press";
        EXPECT_TRUE(shown(hub.*row.button));
        // Half a second has passed since the first press. A press that restarted the drive would
        // have set the timer back below this.
        EXPECT_GT(drive.timer, 0.4f) << "and its timer runs on";
    }
}

TEST_F(VehicleTest, TheBusAndTheSledRollOnTheirWheelsTowardsPlusXAndComeToRest) {
    ground(0, {200, 1});
    for (const char* name : {"bus1", "motorneSanke"}) {
        for (float facing : {1.0f, -1.0f}) {
            SCOPED_TRACE(std::string(name) + (facing > 0 ? " facing right" : " facing left"));
            engine::SceneObject& car = scene().instantiate(vehicle(name), {0, 1.2f});
            // A negative x scale mirrors the vehicle. The drive must still go towards +x, so
            // facing left means driving backwards.
            car.setLocalScale({facing, 1});
            // A second to drop onto the ground and settle, so that the start values are not taken
            // in mid-fall.
            runFrames(60);
            auto wheels = car.children();
            ASSERT_EQ(wheels.size(), 2u);
            for (auto* w : wheels) EXPECT_TRUE(w->getComponent<engine::HingeJoint>()->isBuilt());
            float start = car.position().x;
            float wheelStart = wheels[0]->rotation();
            car.getComponent<Auto>()->go = true;
            // 2.1 s, a little more than the whole two-second drive.
            runFrames(126);
            EXPECT_GT(car.position().x, start + 3) << "driven towards +x";
            // Clockwise lowers the angle, so a drop of more than 180 means at least half a turn. A
            // vehicle sliding on locked wheels would pass the distance check but not this one.
            EXPECT_LT(wheels[0]->rotation(), wheelStart - 180) << "rolling clockwise";
            EXPECT_NEAR(car.rotation(), 0, 5) << "on its wheels";
            runFrames(360);
            EXPECT_LT(std::abs(car.body()->velocity().x), 0.05f) << "at rest";
            scene().destroy(car);
        }
    }
}

TEST_F(VehicleTest, DrivenIntoAWallTheBusStaysPutWithoutJitter) {
    ground(0, {200, 1});
    engine::SceneObject& wall = scene().createObject("wall");
    wall.setPosition({4, 2});
    wall.addComponent<engine::BoxCollider>(Vec2{1, 4});
    engine::SceneObject& bus = scene().instantiate(vehicle("bus1"), {0, 1.2f});
    runFrames(60);
    bus.getComponent<Auto>()->go = true;
    // The bus has only 1.7 units to go, so it is already against the wall when measuring starts.
    runFrames(60);
    float largest = 0;
    for (int i = 0; i < 66; ++i) {
        runFrames(1);
        // Takes the largest swing over all the frames, since shaking to and fro could happen to be
        // near zero in the last one. The 66 frames run to just past the end of the drive, so the
        // bus is being pushed against the wall for nearly all of them.
        largest = std::max(largest, std::abs(bus.body()->angularVelocity()));
    }
    EXPECT_LT(largest, 5) << "degrees a second";
    // The wall's near face is at 4 - 0.5 = 3.5 and the bus reaches 1.8 ahead of its centre, so it
    // stops at about 1.7.
    EXPECT_NEAR(bus.position().x, 4 - 0.5f - 1.8f, 0.05f) << "its nose against the wall";
    EXPECT_NEAR(bus.rotation(), 0, 2);
}

TEST_F(VehicleTest, BothTanksShootFromTheirMuzzleTurnedWithTheTankPushedFromAnUnturnedPoint) {
    struct Row {
        const char* name;
        ObjectRef display::*slot;
        Vec2 offset;
        float referenceHeight;
        float push;
        float flash;
    };
    const Row rows[] = {
        {"tenk3(Clone)", &display::globaltenkFire, {-2.7f, 0.85f}, 0.83f, 2000, 4},
        {"tenk2(Clone)", &display::globalTenkMitraljezac, {-3.15f, 0.6f}, 0.5f, 4000, 1},
    };
    for (const Row& row : rows) {
        for (float rotation : {0.0f, 90.0f}) {
            SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(rotation));
            engine::SceneObject& tank = device(row.name, row.slot, {1, 2}, rotation);
            // The gun tank fires within the press itself. The other one fires its first shot 0.2 s
            // later, so frames are run until it appears, with a limit in case it never does.
            if (row.slot == &display::globaltenkFire) {
                panel.onClickTank();
            } else {
                panel.onClickTenkMitraljezac();
                for (int i = 0; i < 20 && named("shot(Clone)").empty(); ++i) runFrames(1);
            }
            std::vector<engine::SceneObject*> shots = named("shot(Clone)");
            ASSERT_EQ(shots.size(), 1u);
            // At rotation 90 the gun tank's offset {-2.7, 0.85} becomes {-0.85, -2.7}, which puts
            // the muzzle at {0.15, -0.7}.
            Vec2 at = Vec2{1, 2} + engine::rotated(row.offset, rotation);
            EXPECT_NEAR(shots[0]->position().x, at.x, 1e-3);
            EXPECT_NEAR(shots[0]->position().y, at.y, 1e-3);
            EXPECT_NEAR(std::remainder(shots[0]->rotation() - rotation, 360.0f), 0, 1e-3);
            step();
            // The reference point stays straight above the tank at any rotation. With a level gun
            // tank the muzzle is only 0.85 - 0.83 = 0.02 higher than that point, which is why the
            // shot rises so slightly.
            Vec2 away = (at - Vec2{1, 2 + row.referenceHeight}).normalized();
            Vec2 v = shots[0]->body()->velocity();
            EXPECT_NEAR(v.x, away.x * row.push * kStep / kProbeMass, 1e-3);
            EXPECT_NEAR(v.y, away.y * row.push * kStep / kProbeMass, 1e-3);
            EXPECT_EQ(shots[0]->getComponent<metak1>()->father.get(), &tank);
            EXPECT_TRUE(panel.aSource->isPlaying());
            ASSERT_FALSE(named("effect(Clone)").empty());
            EXPECT_FLOAT_EQ(named("effect(Clone)").back()->localScale().x, row.flash);
            if (rotation == 0) {
                EXPECT_LT(v.x, 0) << "towards -x";
                EXPECT_GT(v.y, 0) << "slightly upwards";
            }
            scene().destroy(tank);  // which ends a burst
            for (auto* o : named("shot(Clone)")) scene().destroy(*o);
            // Longer than a whole burst, so nothing from this case can still be firing when the
            // next one counts its shots.
            runFrames(90);
        }
    }
}

TEST_F(VehicleTest, TheGunTankFiresOnceAndChangesOnlyItsOwnRow) {
    engine::SceneObject& burstTank = device("tenk2(Clone)", &display::globalTenkMitraljezac);
    device("tenk3(Clone)", &display::globaltenkFire);
    // Both rows have to be filled and showing before the press, or the last two checks could not
    // tell whether the handler had touched the wrong one.
    setActive(hub.tenkMitraljezacButton, true);
    panel.onClickTank();
    // The first press empties the slot, so this one finds no tank and must not fire again.
    panel.onClickTank();
    EXPECT_EQ(named("shot(Clone)").size(), 1u);
    EXPECT_FALSE(hub.globaltenkFire);
    EXPECT_FALSE(shown(hub.tenkButton));
    EXPECT_EQ(hub.globalTenkMitraljezac.get(), &burstTank);
    EXPECT_TRUE(shown(hub.tenkMitraljezacButton));
}

TEST_F(VehicleTest, TheBurstIsFiveShotsWithTheButtonSwitchedOffUntilTheNextGrab) {
    engine::SceneObject& tank = device("tenk2(Clone)", &display::globalTenkMitraljezac);
    engine::SceneObject& button = *hub.tenkMitraljezacButton;
    panel.onClickTenkMitraljezac();
    // During the burst the button's object stays active and only its image and click are switched
    // off. It is deactivated when the burst ends, and the next grab has to bring back all three.
    EXPECT_TRUE(button.activeSelf());
    EXPECT_FALSE(button.getComponent<engine::UiImage>()->enabled());
    EXPECT_FALSE(button.getComponent<engine::UiButton>()->enabled());
    // A shot 0.2 s, 0.4 s, ... 1.0 s after the press; the slot empties at 1.2 s.
    for (size_t shots = 0; shots <= 5; ++shots) {
        SCOPED_TRACE(shots);
        // The checks fall at 11 + 12 * shots frames: frame 23 is 0.383 s with one shot out, frame
        // 71 is 1.183 s with all five. Two more frames pass the 1.2 s mark where the slot empties.
        runFrames(shots == 0 ? 11 : 12);  // to just before the next 0.2 s mark
        EXPECT_EQ(named("shot(Clone)").size(), shots);
        EXPECT_EQ(hub.globalTenkMitraljezac.get(), &tank);
    }
    runFrames(2);
    EXPECT_EQ(named("shot(Clone)").size(), 5u);
    EXPECT_FALSE(hub.globalTenkMitraljezac);
    EXPECT_FALSE(button.activeSelf());
    device("tenk2(Clone)", &display::globalTenkMitraljezac);
    EXPECT_TRUE(button.activeSelf());
    EXPECT_TRUE(button.getComponent<engine::UiImage>()->enabled());
    EXPECT_TRUE(button.getComponent<engine::UiButton>()->enabled());
}

TEST_F(VehicleTest, ABurstEndsWhenItsTankIsGone) {
    engine::SceneObject& tank = device("tenk2(Clone)", &display::globalTenkMitraljezac);
    panel.onClickTenkMitraljezac();
    // 0.433 s, just after the second shot, so three are still due when the tank goes.
    runFrames(26);
    ASSERT_EQ(named("shot(Clone)").size(), 2u);
    scene().destroy(tank);
    runFrames(60);
    EXPECT_EQ(named("shot(Clone)").size(), 2u);
}

TEST_F(VehicleTest, EveryHandlerWithAnEmptyOrVanishedSlotDoesNothing) {
    struct Row {
        const char* name;
        ObjectRef display::*slot;
        void (*press)(buttonGlobalGO&);
    };
    const Row rows[] = {
        {"raketniSistem1(Clone)", &display::globalRaketniSistem,
         [](buttonGlobalGO& p) { p.onClickRaketniSistem(); }},
        {"bus1(Clone)", &display::globalbusGo, [](buttonGlobalGO& p) { p.onClickAuto(); }},
        {"motorneSanke(Clone)", &display::globalSankeGo,
         [](buttonGlobalGO& p) { p.onClickSanke(); }},
        {"tenk3(Clone)", &display::globaltenkFire, [](buttonGlobalGO& p) { p.onClickTank(); }},
        {"tenk2(Clone)", &display::globalTenkMitraljezac,
         [](buttonGlobalGO& p) { p.onClickTenkMitraljezac(); }},
        {"minobacac1(Clone)", &display::globalminobacacFire,
         [](buttonGlobalGO& p) { p.onClickMinobacac(); }},
        {"vatromet(Clone)", &display::globalVatrometGo,
         [](buttonGlobalGO& p) { p.onClickVatromet(); }},
    };
    // The total number of objects also catches things created under a name the test would not
    // think to look for.
    size_t before = scene().objects().size();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.press(panel);
        // Fills the slot and destroys the device straight away; the frame after it lets the
        // removal finish before the second press meets the vanished object.
        scene().destroy(device(row.name, row.slot));
        runFrames(1);
        row.press(panel);
    }
    // Two seconds, so that anything a handler had started with a delay would be there to count.
    runFrames(120);
    EXPECT_EQ(scene().objects().size(), before);
    // A burst begins by switching this button's click off, so finding it on shows that no burst
    // was started without a tank.
    EXPECT_TRUE(hub.tenkMitraljezacButton->getComponent<engine::UiButton>()->enabled());
}

}  // namespace
}  // namespace game::testing
