/*
 * Checks the devices that are switched on and off: magnet, fan, lamp, loudspeaker, and the snow
 * that the phone controls. A grab puts the device in its slot and paints its button from the
 * device's present state; the panel's handler then flips whatever is in the slot and repaints the
 * button. The on or off state lives on each device, except for snow, which belongs to the hub and
 * so is the same for every phone. The first fixture calls the handlers directly on a hub it fills
 * itself, while the other two press the buttons of the real room and look at its snowfall.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "content/items/Catalog.h"
#include "content/items/Gadgets.h"
#include "content/items/Hazards.h"
#include "content/items/Weapons.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/stickPress.h"
#include "game/devices/Snowfall.h"
#include "game/devices/buttonGlobalGO.h"
#include "game/devices/lampa.h"
#include "game/devices/magnet.h"
#include "game/devices/zvucnik.h"
#include "game/hazards/Ventilator.h"
#include "tests/support/FloatingFixture.h"
#include "tests/support/RoomFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

// The cards are built on the first call and kept for the whole run. An unknown name records a
// failure but still returns the first card's item, so the caller has a valid template and the test
// can run on to its end.
const engine::Template& gadget(const std::string& name) {
    static const std::vector<CatalogEntry> cards = gadgetCards(1);
    for (const CatalogEntry& e : cards)
        if (e.item->name == name) return *e.item;
    ADD_FAILURE() << name;
    return *cards[0].item;
}

// The tests compare its result with a button's sprite, which relies on two loads of one name
// comparing equal.
engine::Sprite look(const char* name) {
    return engine::loadSprite(name);
}

// The hub with the five toggle buttons, their looks, and the panel whose handlers they call.
class GadgetsTest : public FloatingTest {
  protected:
    GadgetsTest() {
        for (ObjectRef display::*b : kButtons) {
            engine::SceneObject& button = scene().createObject("button");
            button.addComponent<engine::UiImage>();
            button.addComponent<engine::UiButton>();
            // Hidden and without a picture until a grab or a handler gives it one.
            button.setActive(false);
            hub.*b = button;
        }
        // Order matters: index 0 is the lit lamp and 1 the unlit one.
        hub.lampaLight = {look("gadgets/lampa_lit"), look("gadgets/lampa_unlit")};
        // Index 0 is the resting look and 1 the bass look that the pulse switches to.
        hub.zvucnik = {look("gadgets/zvucnik"), look("gadgets/zvucnik_bass")};
        // Three separate clips, so that comparing clip pointers tells the tunes apart.
        hub.musicZvucnik = {clip("carol1", 5), clip("carol2", 5), clip("carol3", 5)};
        panel = &scene().createObject("panel").addComponent<buttonGlobalGO>();
    }
    // What touch manipulation does at a grab.
    void grab(engine::SceneObject& o) {
        hub.pressedInst = o;
        // Must precede registerGrab, which shows the device's button and sets its picture; hiding
        // afterwards would undo the showing.
        hub.otherButtonsOff();
        hub.registerGrab(o);
    }
    engine::SceneObject& grabbed(const std::string& name, Vec2 at = {0, 0}) {
        engine::SceneObject& o = spawn(gadget(name), at);
        grab(o);
        return o;
    }
    // Null for a button that has had no picture yet, which one test uses to show that a handler
    // left it alone.
    engine::Sprite buttonLook(ObjectRef display::*button) {
        return (hub.*button)->getComponent<engine::UiImage>()->sprite;
    }

    static constexpr ObjectRef display::*kButtons[] = {
        &display::magnetButton, &display::ventilatorButton, &display::lampaButton,
        &display::zvucnikButton, &display::phoneButton};
    buttonGlobalGO* panel = nullptr;
};

TEST_F(GadgetsTest, TheMagnetPullsEveryBodyWithinReachEquallyHardAndNothingBeyond) {
    engine::SceneObject& m = spawn(gadget("magnet1"), {0, 0});
    engine::SceneObject& near = floating("near", {2, 0});
    // At 10.9 and 11.6 units, this body and the next lie on either side of the limit of the
    // magnet's reach. The blood at 3 units is well inside it, so only the rule about blood can
    // keep it still.
    engine::SceneObject& edge = floating("edge", {0, -10.9f});
    engine::SceneObject& beyond = floating("beyond", {-11.6f, 0});
    engine::SceneObject& blood = floating("blood(Clone)", {0, 3});
    // The bodies float, so with the magnet off nothing moves them and the speed is exactly zero.
    runFrames(2);
    EXPECT_EQ(near.body()->velocity().lengthSquared(), 0) << "off, it pulls nothing";
    m.getComponent<magnet>()->magnetOn = true;
    runFrames(6);
    // Near lies to the right, so the pull is towards negative x; edge lies below, so it is towards
    // positive y. Edge is more than five times as far away, so a pull that weakened with distance
    // would show in the comparison of speeds.
    Vec2 vNear = near.body()->velocity(), vEdge = edge.body()->velocity();
    EXPECT_LT(vNear.x, 0);
    EXPECT_NEAR(vNear.y, 0, 1e-4f);
    EXPECT_GT(vEdge.y, 0);
    EXPECT_NEAR(vEdge.x, 0, 1e-4f);
    EXPECT_GT(vNear.length(), 1);
    EXPECT_NEAR(vNear.length(), vEdge.length(), 1e-3f) << "the same force at any distance";
    EXPECT_EQ(beyond.body()->velocity().lengthSquared(), 0);
    EXPECT_EQ(blood.body()->velocity().lengthSquared(), 0) << "blood is never pulled";
    EXPECT_EQ(m.body()->velocity().lengthSquared(), 0) << "nor the magnet by itself";
}

TEST_F(GadgetsTest, TheMagnetLiftsAPistolOffTheFloorAndDropsItWhenSwitchedOff) {
    const Vec2 floorTop{0, -29.5f};
    // Starts 0.3 above the floor and drops onto it before the magnet is switched on.
    engine::SceneObject& pistol =
        scene().instantiate(*firearmTemplates()[0], floorTop + Vec2{0, 0.3f});
    engine::SceneObject& m = grabbed("magnet1", floorTop + Vec2{0, 5});
    runFrames(60);
    // Measured after a second of settling rather than worked out from the pistol's shape, so the
    // last check compares with where it really lay.
    float resting = pistol.position().y;
    panel->onClickMagnet();
    runFrames(120);
    EXPECT_LT(engine::distance(pistol.position(), m.position()), 1.2f) << "up at the magnet";
    // The same handler switches off what it switched on, so the pistol is let go here.
    panel->onClickMagnet();
    runFrames(120);
    EXPECT_NEAR(pistol.position().y, resting, 0.3f) << "back on the floor";
}

TEST_F(GadgetsTest, EachSwitchActsOnTheDeviceGrabbedLastAndItsButtonShowsItsState) {
    engine::SceneObject& first = grabbed("magnet1", {-3, 0});
    engine::SceneObject& second = grabbed("magnet1", {3, 0});
    // The slot holds the magnet grabbed last, so the press reaches second and leaves first as it
    // was.
    panel->onClickMagnet();
    EXPECT_TRUE(second.getComponent<magnet>()->magnetOn);
    EXPECT_FALSE(first.getComponent<magnet>()->magnetOn) << "it keeps its own state";
    EXPECT_EQ(buttonLook(&display::magnetButton), look("ui/magnet_on"));
    // This grab changes neither magnet. It points the slot at first and repaints the button from
    // first's own state, so a picture left over from second would fail here.
    grab(first);
    EXPECT_EQ(buttonLook(&display::magnetButton), look("ui/magnet_off"))
        << "the grabbed one is off";
    grab(second);
    EXPECT_EQ(buttonLook(&display::magnetButton), look("ui/magnet_on"));
    EXPECT_TRUE(hub.magnetButton->activeSelf());
    panel->onClickMagnet();
    EXPECT_FALSE(second.getComponent<magnet>()->magnetOn);
    EXPECT_EQ(buttonLook(&display::magnetButton), look("ui/magnet_off"));
    EXPECT_TRUE(hub.magnetButton->activeSelf()) << "a switch keeps its button";
    EXPECT_EQ(hub.globalmagnetGo.get(), &second) << "and its slot";
}

TEST_F(GadgetsTest, AFanFromTheInventoryTurnsAndTheFirstPressStopsIt) {
    const engine::Template* fan = nullptr;
    // The fan comes from the hazard templates, not from the gadget cards that the helper searches.
    for (const engine::Template* t : hazardTemplates())
        if (t->name == "ventilator1") fan = t;
    ASSERT_NE(fan, nullptr);
    engine::SceneObject& first = spawn(*fan, {-4, 0}, false);
    engine::SceneObject& second = spawn(*fan, {4, 0}, false);
    // The switch sits on the blades, the fan's first child, while the grab registers the root. The
    // handler has to go from one to the other.
    auto& blades = *first.child(0)->getComponent<Ventilator>();
    grab(first);
    EXPECT_EQ(buttonLook(&display::ventilatorButton), look("ui/fan_on")) << "already turning";
    // A fan starts with go true, so unlike the other devices its first press switches it off.
    panel->onClickVentilator();
    EXPECT_FALSE(blades.go);
    EXPECT_EQ(buttonLook(&display::ventilatorButton), look("ui/fan_off"));
    grab(second);
    EXPECT_EQ(buttonLook(&display::ventilatorButton), look("ui/fan_on")) << "the other still turns";
    grab(first);
    EXPECT_EQ(buttonLook(&display::ventilatorButton), look("ui/fan_off"));
    panel->onClickVentilator();
    EXPECT_TRUE(blades.go);
    EXPECT_TRUE(second.child(0)->getComponent<Ventilator>()->go);
}

// The phone's handler is left out because it works without a device, as its own test shows.
TEST_F(GadgetsTest, PressesWithNothingInTheSlotDoNothing) {
    panel->onClickMagnet();
    panel->onClickVentilator();
    panel->onClickLampa();
    panel->onClickZvucnik();
    engine::SceneObject& lamp = grabbed("lampa1");
    // The slot now refers to a lamp that no longer exists, and the handler must treat that like an
    // empty slot. The button keeps the picture it got from the grab.
    scene().destroy(lamp);
    runFrames(1);
    panel->onClickLampa();
    // Still null: a handler without a device does not paint its button either.
    EXPECT_EQ(buttonLook(&display::magnetButton), nullptr);
    EXPECT_EQ(buttonLook(&display::zvucnikButton), nullptr);
    EXPECT_EQ(buttonLook(&display::lampaButton), look("ui/lamp_off")) << "as the lamp left it";
}

TEST_F(GadgetsTest, TheLampLightsItsRoomAndShowsItOnItsButton) {
    engine::SceneObject& lamp = grabbed("lampa1");
    // The light is the lamp's first child. One press changes three things together: whether this
    // child is active, the lamp's own sprite and the button's picture.
    engine::SceneObject& light = *lamp.child(0);
    auto& picture = *lamp.getComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(light.activeSelf()) << "unlit from the inventory";
    EXPECT_EQ(buttonLook(&display::lampaButton), look("ui/lamp_off"));
    panel->onClickLampa();
    EXPECT_TRUE(lamp.getComponent<lampa>()->lampaOn);
    EXPECT_TRUE(light.activeSelf());
    EXPECT_EQ(picture.sprite, hub.lampaLight[0]);
    EXPECT_EQ(buttonLook(&display::lampaButton), look("ui/lamp_on"));
    // Grabbing something else hides the lamp's button but leaves the lamp lit, so the next grab
    // must read the picture from the lamp's state again.
    grab(scene().createObject("kesa(Clone)"));
    grab(lamp);
    EXPECT_EQ(buttonLook(&display::lampaButton), look("ui/lamp_on")) << "a lit lamp, grabbed";
    panel->onClickLampa();
    EXPECT_FALSE(light.activeSelf());
    EXPECT_EQ(picture.sprite, hub.lampaLight[1]);
    EXPECT_EQ(buttonLook(&display::lampaButton), look("ui/lamp_off"));
}

TEST_F(GadgetsTest, TheLoudspeakerPlaysOneOfThreeTunesAndPulsesEveryFifthOfASecond) {
    engine::SceneObject& speaker = grabbed("zvucnik1");
    auto& voice = *speaker.getComponent<engine::SoundSource>();
    auto& picture = *speaker.getComponent<engine::SpriteRenderer>();
    // Gives the pulse a known starting look, so that the first change must be to bass.
    picture.sprite = hub.zvucnik[0];
    panel->onClickZvucnik();
    EXPECT_TRUE(speaker.getComponent<zvucnik>()->musicOn);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_EQ(buttonLook(&display::zvucnikButton), look("ui/speaker_on"));
    // 0.2 s is 12 frames; the look changes once the time is past it.
    runFrames(11);
    // 11 frames are about 0.183 s, just short of the change. Two more make 13, about 0.217 s,
    // which is past it. The same pair of waits then brackets the change back, at 24 and 26 frames.
    EXPECT_EQ(picture.sprite, hub.zvucnik[0]);
    runFrames(2);
    EXPECT_EQ(picture.sprite, hub.zvucnik[1]) << "bass";
    runFrames(11);
    EXPECT_EQ(picture.sprite, hub.zvucnik[1]);
    runFrames(2);
    EXPECT_EQ(picture.sprite, hub.zvucnik[0]) << "rest";
    runFrames(13);
    panel->onClickZvucnik();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(buttonLook(&display::zvucnikButton), look("ui/speaker_off"));
    // Taken as found, since what matters is that it no longer changes, not which of the two looks
    // it is.
    engine::Sprite left = picture.sprite;
    runFrames(60);
    EXPECT_EQ(picture.sprite, left) << "switched off, the look stays as it was";

    std::set<const engine::SoundClipData*> heard;
    // The first press of each pass switches on and draws a tune, the second switches off so that
    // the next pass draws again. With even draws, the chance that 30 passes miss one of the three
    // is about 1 in 60,000.
    for (int i = 0; i < 30; ++i) {
        panel->onClickZvucnik();
        heard.insert(voice.clip.get());
        panel->onClickZvucnik();
    }
    std::set<const engine::SoundClipData*> tunes;
    for (const engine::SoundClip& c : hub.musicZvucnik) tunes.insert(c.get());
    // Equal sets mean both that each tune was heard and that nothing else was played.
    EXPECT_EQ(heard, tunes) << "each switch-on draws anew from the three";
}

TEST_F(GadgetsTest, ThePhoneSwitchesTheRoomsSnowWithOrWithoutAPhone) {
    engine::SceneObject& snow = scene().createObject("snowParticle");
    snow.setActive(false);
    // The handler switches this object on and off, so a plain object is enough here to follow it.
    hub.snowParticle = snow;
    // No phone has been grabbed, so the slot is empty, yet the snow starts and the button is
    // painted.
    panel->onClickPhone();
    EXPECT_TRUE(hub.snowOn);
    EXPECT_TRUE(snow.activeSelf());
    EXPECT_EQ(buttonLook(&display::phoneButton), look("ui/snow_on"));
    grabbed("phone", {-2, 0});
    EXPECT_EQ(buttonLook(&display::phoneButton), look("ui/snow_on")) << "every phone shows it";
    panel->onClickPhone();
    EXPECT_FALSE(hub.snowOn);
    EXPECT_FALSE(snow.activeSelf());
    // A second phone shows the snow as off, because its button reads the hub's state and not one
    // kept by the phone.
    grabbed("phone", {2, 0});
    EXPECT_EQ(buttonLook(&display::phoneButton), look("ui/snow_off"));
}

// The real room's panel: a grab shows the switch's button, and pressing it switches the device.
class RoomSwitchesTest : public RoomTest {
  protected:
    RoomSwitchesTest() { loadRoom(); }
};

TEST_F(RoomSwitchesTest, EachSwitchedGadgetHasItsButtonWithItsHandler) {
    struct Case {
        const char* item;
        const char* button;
        const char* handler;
        // Reads the state where it is kept: on the device itself, on the fan's first child, or for
        // the phone on the hub.
        std::function<bool(engine::SceneObject&)> on;
    };
    const Case cases[] = {
        {"magnet1", "magnetButton", "onClickMagnet",
         [](engine::SceneObject& o) { return o.getComponent<magnet>()->magnetOn; }},
        {"ventilator1", "ventilatorButton", "onClickVentilator",
         [](engine::SceneObject& o) { return o.child(0)->getComponent<Ventilator>()->go; }},
        {"lampa1", "lampaButton", "onClickLampa",
         [](engine::SceneObject& o) { return o.getComponent<lampa>()->lampaOn; }},
        {"zvucnik1", "zvucnikButton", "onClickZvucnik",
         [](engine::SceneObject& o) { return o.getComponent<zvucnik>()->musicOn; }},
        {"phone", "phoneButton", "onClickPhone",
         [this](engine::SceneObject&) { return hub->snowOn; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const engine::Template* t = nullptr;
        for (const CatalogEntry& e : catalog())
            if (e.item->name == c.item) t = e.item;
        // Stops before the template is followed if the catalogue has no such item.
        ASSERT_NE(t, nullptr) << "has a card";
        engine::SceneObject& device = scene().instantiate(*t, {0, 0});
        EXPECT_FALSE(named(c.button).activeSelf());
        // Registers directly instead of dropping the item from its card and tapping it, so this
        // test depends on neither the fall nor the touch.
        hub->registerGrab(device);
        ASSERT_TRUE(named(c.button).activeSelf());
        EXPECT_EQ(named(c.button).getComponent<engine::UiButton>()->handlerName(), c.handler);
        // Compared with the state after the press because the devices do not start alike: the fan
        // is on, the magnet and the lamp are off.
        bool before = c.on(device);
        press(c.button);
        EXPECT_NE(c.on(device), before);
        // A switch keeps its button after a press, so it has to be hidden before the next row.
        hub->otherButtonsOff();
        scene().destroy(device);
        runFrames(1);
    }
}

// The real room, its snowfall and its panel.
class SnowfallTest : public RoomTest {
  protected:
    SnowfallTest() { loadRoom(); }
    // The hub's snowParticle must be set and carry a Snowfall; it may be inactive.
    Snowfall& snow() { return *hub->snowParticle->getComponent<Snowfall>(); }
    // Copies the child pointers into a list that can be indexed and counted. The pointers are good
    // only while those children exist.
    std::vector<engine::SceneObject*> flakes() {
        std::vector<engine::SceneObject*> found;
        for (engine::SceneObject* f : hub->snowParticle->children()) found.push_back(f);
        return found;
    }
    // Every picture of flakes lies in the camera's view, give or take its sway and a margin
    // where it comes and goes unseen.
    void expectFillsTheView() {
        engine::Camera& cam = *scene().mainCamera();
        Vec2 centre = cam.object().position();
        // The orthographic size is half the height of the view, and the aspect turns it into half
        // the width. With a size of 8, a picture may lie at most 9.01 above or below the centre.
        float halfHeight = cam.orthographicSize(), halfWidth = halfHeight * cam.aspect();
        int upper = 0, left = 0;
        for (engine::SceneObject* f : flakes()) {
            Vec2 p = f->position() - centre;
            EXPECT_LE(std::fabs(p.x), halfWidth + 1.4f);
            EXPECT_LE(std::fabs(p.y), halfHeight + 1.01f);
            // The comparison adds 1 or 0, which counts the pictures in the upper half; the next
            // line does the same for the left half.
            upper += p.y > 0;
            left += p.x < 0;
        }
        int n = static_cast<int>(flakes().size());
        // More than a quarter in each counted half is a loose bound that random places meet
        // easily, but a heap at the bottom or on the right would not.
        EXPECT_GT(upper, n / 4) << "spread over the view, not heaped";
        EXPECT_GT(left, n / 4);
    }
};

TEST_F(SnowfallTest, FlakesFallThroughTheWholeViewWhereverItLooksAndGoWhenSwitchedOff) {
    EXPECT_FALSE(hub->snowParticle->activeSelf());
    hub->registerGrab(scene().instantiate(gadget("phone"), {0, -6}));  // shows the button
    press("phoneButton");
    runFrames(1);
    // Makes sure that all patches are falling before the first one is taken from the list.
    ASSERT_EQ(snow().fallingPatches(), static_cast<size_t>(snow().patches));
    expectFillsTheView();
    engine::SceneObject& first = *flakes()[0];
    float y = first.position().y;
    runFrames(30);
    // Checks for any change rather than a lower y, because a flake that reached the bottom
    // meanwhile has started again at the top.
    EXPECT_NE(first.position().y, y);
    expectFillsTheView();
    // Moves and resizes the view at once. The bounds are measured from the camera, so the snow
    // must have followed it within the single frame that runs next.
    scene().mainCamera()->object().setPosition({10, 6});
    scene().mainCamera()->setOrthographicSize(8);
    runFrames(1);
    expectFillsTheView();
    runFrames(600);  // every flake has reached the bottom and started again at the top
    expectFillsTheView();
    press("phoneButton");
    runFrames(1);
    // Asks for the state in the hierarchy, since the switch turns off the parent and a flake's own
    // flag may still be on.
    for (engine::SceneObject* f : flakes()) EXPECT_FALSE(f->activeInHierarchy());
}

}  // namespace
}  // namespace game::testing
