/*
 * Drives touches through a running scene and checks what gets grabbed, dragged, released or
 * deleted, then how long a blood splash lasts and when ads are loaded and shown. The holding tests
 * build small crates, put a finger down and step frames so that the touch takes effect, then read
 * both the crate's own press flag and the hub's pressedInst, which must agree. The bin tests reuse
 * those crates and add a trigger to drop them in. The ad tests set the platform through
 * PosingAsPhone and run a frame before they look at the fake ads, so that start-up work is done by
 * then.
 */
#include <gtest/gtest.h>

#include "content/items/Blood.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/bin.h"
#include "game/core/blood.h"
#include "game/core/stickPress.h"
#include "game/ui/cameraButton.h"
#include "tests/support/FakeAds.h"
#include "tests/support/GameFixture.h"

namespace game::testing {
namespace {

using Kind = engine::PointerEvent::Kind;

class HoldingTest : public GameTest {
  protected:
    // A grabbable crate resting on a floor; its father, when given, goes with it.
    engine::SceneObject& crate(engine::Vec2 at, engine::SceneObject* father = nullptr) {
        engine::SceneObject& o = scene().createObject("crate");
        o.setPosition(at);
        auto& body = o.addComponent<engine::RigidBody>();
        o.addComponent<engine::BoxCollider>(engine::Vec2{1, 1});
        auto& grip = o.addComponent<stickPress>();
        // Wired by hand, since the crate is built in code and not from a template. With a null
        // father the crate stands alone.
        grip.rig = body;
        grip.father = father;
        return o;
    }
    // The top lies at -7.5 + 0.5 = -7, so a crate one unit high rests with its centre at -6.5, the
    // height the tests touch and expect.
    void floor() {
        engine::SceneObject& f = scene().createObject("floor");
        f.setPosition({0, -7.5f});
        f.addComponent<engine::BoxCollider>(engine::Vec2{40, 1});
    }
    stickPress& grip(engine::SceneObject& o) { return *o.getComponent<stickPress>(); }

    // Built with the fixture, so the hub is there before a test body makes its first crate.
    display& hub = makeHub();
};

TEST_F(HoldingTest, TouchZeroGrabsDragsAndReleases) {
    floor();
    engine::SceneObject& box = crate({0, -6.5f});
    // Lets the crate settle, so that the touch lands on a body at rest.
    runFrames(30);
    down({0, -6.5f});
    runFrames(1);
    EXPECT_TRUE(grip(box).press);
    EXPECT_EQ(hub.pressedInst.get(), &box);

    moveTo({3, -3});
    runFrames(10);
    EXPECT_NEAR(box.position().x, 3, 0.05f);
    EXPECT_NEAR(box.position().y, -3, 0.05f);

    up({3, -3});
    runFrames(1);
    EXPECT_FALSE(grip(box).press);
    EXPECT_FALSE(hub.pressedInst);
    runFrames(60);
    EXPECT_NEAR(box.position().y, -6.5f, 0.05f);  // falls back down after release
}

TEST_F(HoldingTest, ReleasingTheHeldObjectClearsItsFlagAndTheHubsReference) {
    engine::SceneObject& box = crate({0, 0});
    // Without gravity the crate needs no floor, and any movement can only come from the finger.
    box.body()->setGravityScale(0);
    down({0, 0});
    runFrames(1);
    ASSERT_TRUE(stickPress::isHeld(box));
    // The finger is still down here, so the move that follows also shows that a touch in progress
    // does not take the object up again.
    stickPress::releaseHeld();  // what an item does when it uses the held object up
    EXPECT_FALSE(stickPress::isHeld(box));
    EXPECT_FALSE(hub.pressedInst);
    moveTo({3, 0});
    runFrames(5);
    EXPECT_NEAR(box.position().x, 0, 1e-3);  // no longer follows the finger
    stickPress::releaseHeld();               // nothing held: harmless
}

TEST_F(HoldingTest, OnlyTouchZeroCounts) {
    engine::SceneObject& box = crate({0, 0});
    box.body()->setGravityScale(0);
    // Finger 0 stays down on empty space, which makes the touch on the crate a true second finger
    // and not a first one with another number.
    down({5, 5}, 0);  // the first finger on nothing
    runFrames(1);
    down({0, 0}, 1);  // a second finger on the crate
    runFrames(1);
    moveTo({2, 2}, 1);
    runFrames(5);
    EXPECT_FALSE(grip(box).press);
    EXPECT_FALSE(hub.pressedInst);
    EXPECT_NEAR(box.position().x, 0, 1e-3);
}

TEST_F(HoldingTest, GrabbingHidesTheActionButtonsButTheFirecrackers) {
    hub.tenkButton = scene().createObject("tenkButton");
    hub.petardaButton = scene().createObject("petardaButton");
    crate({0, 0}).body()->setGravityScale(0);
    down({0, 0});
    runFrames(1);
    EXPECT_FALSE(hub.tenkButton->activeSelf());
    EXPECT_TRUE(hub.petardaButton->activeSelf());
}

TEST_F(HoldingTest, DestroyingAPartTakesItsFatherAlong) {
    engine::SceneObject& compound = scene().createObject("compound");
    engine::Ref<engine::SceneObject> whole = compound;
    // The crate is not a child of the compound in the scene tree. The father link alone must carry
    // the destruction over.
    engine::SceneObject& part = crate({0, 0}, &compound);
    scene().destroy(part);
    runFrames(2);
    EXPECT_FALSE(whole);
}

class BinTest : public HoldingTest {
  protected:
    // A bin as a world trigger with the component, as the interface control carries it.
    engine::SceneObject& makeBin(engine::Vec2 at) {
        engine::SceneObject& b = scene().createObject("bin");
        b.setPosition(at);
        // As a trigger the bin reports overlaps without blocking the crates, so they can pass into
        // it and through it.
        b.addComponent<engine::BoxCollider>(engine::Vec2{2, 2}).setTrigger(true);
        b.addComponent<bin>();
        return b;
    }
};

TEST_F(BinTest, DeletesTheHeldObjectAndItsFatherOnly) {
    engine::SceneObject& trash = makeBin({6, 0});
    engine::SceneObject& figureRoot = scene().createObject("Stick(Clone)");
    engine::Ref<engine::SceneObject> figure = figureRoot;
    engine::SceneObject& held = crate({0, 0}, &figureRoot);
    engine::SceneObject& pushed = crate({3, 0});
    engine::Ref<engine::SceneObject> heldRef = held, pushedRef = pushed;
    held.body()->setGravityScale(0);
    pushed.body()->setGravityScale(0);
    // At 20 units a second for half a second it travels about 10 units from x = 3, right through
    // the bin, which spans x = 5 to 7.
    pushed.body()->setVelocity({20, 0});  // pushed into the bin, not held
    runFrames(30);
    EXPECT_TRUE(pushedRef);

    down({0, 0});
    runFrames(1);
    moveTo({6, 0});
    runFrames(20);
    EXPECT_FALSE(heldRef);
    EXPECT_FALSE(figure);
    EXPECT_TRUE(pushedRef);
    EXPECT_FALSE(hub.pressedInst);
    EXPECT_TRUE(trash.getComponent<bin>() != nullptr);
}

TEST_F(BinTest, HoverGrowsTheBinAndLeavingRestoresIt) {
    engine::SceneObject& trash = makeBin({0, 0});
    auto& b = *trash.getComponent<bin>();
    // The pointer calls are made directly. Leaving must bring both axes back to exactly 1, or
    // repeated hovers would add up.
    b.onPointerEnter();
    EXPECT_TRUE(b.over);
    EXPECT_FLOAT_EQ(trash.localScale().x, 1.15f);
    b.onPointerLeave();
    EXPECT_FALSE(b.over);
    EXPECT_FLOAT_EQ(trash.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(trash.localScale().y, 1.0f);
}

TEST_F(BinTest, AMoveOverTheBinDeletesWhileAnInterstitialIsDueItAsksForOne) {
    PosingAsPhone phone;
    engine::SceneObject& trash = makeBin({6, 6});
    auto& ads = *trash.scene().mainCamera()->object().getComponent<admob>();
    runFrames(1);
    // The fixture built the hub before the phone was posed, so the interstitial is put in place by
    // hand; back() is the fake just created.
    ads.interstitial = phone.ads->createInterstitial("unit");
    auto& interstitial = *phone.ads->interstitials.back();
    interstitial.loaded = true;
    hub.adReady = true;
    engine::SceneObject& box = crate({0, 0});
    engine::Ref<engine::SceneObject> ref = box;
    box.body()->setGravityScale(0);
    down({0, 0});
    runFrames(1);
    // The crate only moves to x = 0.5, far from the bin at (6, 6). The deletion must therefore
    // come from the over flag and the move, not from contact with the trigger.
    trash.getComponent<bin>()->over = true;
    moveTo({0.5f, 0});
    runFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(interstitial.shows, 1);
    EXPECT_TRUE(hub.adReady);  // only the controls consume it
}

TEST_F(HoldingTest, BloodSplashScattersRandomSizesAndVanishesAfter2Seconds) {
    engine::SceneObject& splash = scene().instantiate(bloodTemplate(), {0, 0});
    engine::Ref<engine::SceneObject> ref = splash;
    runFrames(1);
    auto& b = *splash.getComponent<blood>();
    EXPECT_TRUE(b.go);
    ASSERT_GE(b.childrens.size(), 4u);
    std::vector<float> sizes;
    for (auto& droplet : b.childrens) {
        float s = droplet->object().localScale().x;
        EXPECT_GE(s, 0.2f);
        EXPECT_LE(s, 0.5f);
        sizes.push_back(s);
    }
    EXPECT_NE(sizes[0], sizes[1]);
    // With the first frame this makes 120, two seconds at 60 frames a second: the splash is still
    // there, and must be gone two frames later.
    runFrames(119);
    EXPECT_TRUE(ref);
    runFrames(2);
    EXPECT_FALSE(ref);
}

// One situation for callShowInit: ready is copied to the hub's adReady, loaded to the fake
// interstitial, and shows is the expected outcome.
struct ShowInitCase {
    const char* what;
    engine::PlatformKind platform;
    bool ready;
    bool loaded;
    bool shows;
};

class CallShowInitTest : public GameTest, public ::testing::WithParamInterface<ShowInitCase> {};

TEST_P(CallShowInitTest, ShowsOnlyWhenDueAndLoadedAndNeverInTheEditor) {
    const ShowInitCase& c = GetParam();
    // The platform is posed before the hub is made, so that the hub's admob starts up under it.
    PosingAsPhone phone(c.platform);
    display& hub = makeHub();
    runFrames(1);
    auto& ads = *hub.object().getComponent<admob>();
    ASSERT_TRUE(ads.interstitial);
    auto& interstitial = *phone.ads->interstitials.back();
    interstitial.loaded = c.loaded;
    hub.adReady = c.ready;
    // Start-up may already have loaded an ad, so later loads are counted from here.
    int loadsBefore = interstitial.loads;
    engine::SceneObject& bar = scene().createObject("bar");
    bar.addComponent<cameraButton>().callShowInit();
    EXPECT_EQ(interstitial.shows, c.shows ? 1 : 0) << c.what;
    // Showing uses the flag up, while a due ad that could not be shown stays due: ready but not
    // loaded gives true && !false, which is true.
    EXPECT_EQ(hub.adReady, c.ready && !c.shows) << c.what;
    if (c.shows) {
        EXPECT_EQ(interstitial.loads, loadsBefore + 1) << c.what;  // reloads at once
        runFrames(121);
        EXPECT_EQ(interstitial.loads, loadsBefore + 2) << c.what;  // and 2 s later
    }
}

// The first row meets all the conditions; each of the others breaks just one of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallShowInitTest,
    ::testing::Values(
        ShowInitCase{"due and loaded", engine::PlatformKind::Android, true, true, true},
        ShowInitCase{"not due", engine::PlatformKind::Android, false, true, false},
        ShowInitCase{"not loaded", engine::PlatformKind::IOS, true, false, false},
        ShowInitCase{"editor", engine::PlatformKind::WindowsEditor, true, true, false}));

TEST_F(GameTest, AdvertisingRequestsNothingOffThePhones) {
    PosingAsPhone desk(engine::PlatformKind::Other);
    display& hub = makeHub();
    runFrames(1);
    auto& ads = *hub.object().getComponent<admob>();
    EXPECT_FALSE(ads.canContinue);
    // The ad objects are created even here; what must not happen is a load, and HideBanner must
    // leave the banner alone.
    ASSERT_EQ(desk.ads->interstitials.size(), 1u);
    EXPECT_EQ(desk.ads->interstitials[0]->unit, "");
    EXPECT_EQ(desk.ads->interstitials[0]->loads, 0);
    ASSERT_EQ(desk.ads->banners.size(), 1u);
    EXPECT_EQ(desk.ads->banners[0]->position, engine::AdPosition::Top);
    ads.HideBanner();
    EXPECT_EQ(desk.ads->banners[0]->hides, 0);
}

TEST_F(GameTest, OnAPhoneTheBannerIsRequestedAtTheBottom) {
    PosingAsPhone phone(engine::PlatformKind::IOS);
    makeHub();
    runFrames(1);
    ASSERT_EQ(phone.ads->banners.size(), 1u);
    EXPECT_EQ(phone.ads->banners[0]->position, engine::AdPosition::Bottom);
    EXPECT_EQ(phone.ads->banners[0]->loads, 1);
    EXPECT_EQ(phone.ads->interstitials[0]->unit, phone.ads->banners[0]->unit);
}

}  // namespace
}  // namespace game::testing
