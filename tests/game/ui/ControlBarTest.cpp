/*
 * Loads the whole room and presses its controls by name, then checks the interface objects, the
 * shared hub and the stored settings. Most tests use a fixture that loads the room in its
 * constructor; the background cases load it themselves, because their setting must be stored
 * first. Objects are looked up in two ways: named() also reaches inactive ones, while the scene's
 * find() gives null for a closed overlay. Positions are read afresh after each press, as a panel
 * snapshot does not follow later changes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/items/Figures.h"
#include "content/items/Launchers.h"
#include "content/items/Vehicles.h"
#include "content/items/Weapons.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Settings.h"
#include "game/ui/cameraButton.h"
#include "game/ui/createInstance.h"
#include "tests/support/FakeAds.h"
#include "tests/support/RoomFixture.h"

namespace game::testing {
namespace {

class ControlBarTest : public RoomTest {
  protected:
    ControlBarTest() { loadRoom(); }

    // Which card rows are active, and where the background and the bin sit.
    struct Panel {
        // Index 0 is page 1, so the row of page n is at n - 1.
        bool rows[3];
        engine::Vec2 background;
        engine::Vec2 bin;
    };
    Panel panel() {
        return {
            {rowActive(1), rowActive(2), rowActive(3)}, anchored("inventoryBG"), anchored("bin")};
    }
    bool rowActive(int page) { return named("invL" + std::to_string(page)).activeSelf(); }
};

TEST_F(ControlBarTest, ThePanelStartsOpenOnPageOneAndMovesThroughItsStates) {
    Panel p = panel();
    EXPECT_THAT(p.rows, ::testing::ElementsAre(true, false, false));
    EXPECT_FLOAT_EQ(p.background.y, 27);
    EXPECT_FLOAT_EQ(p.bin.y, -313);

    // The panel has two layouts: open with the background at 27 and the bin at -313, closed with
    // them at 63 and -136. The page number outlives closing, which is why page 3 comes back when
    // the panel reopens.
    press("page3Button");
    p = panel();
    EXPECT_THAT(p.rows, ::testing::ElementsAre(false, false, true));
    EXPECT_EQ(hub->invPage, 3);
    EXPECT_FLOAT_EQ(p.background.y, 27) << "every page where the first is";
    EXPECT_FLOAT_EQ(p.bin.y, -313);

    press("inventoryButton");  // close
    p = panel();
    EXPECT_FALSE(hub->inventoryIsEnabled);
    EXPECT_THAT(p.rows, ::testing::ElementsAre(false, false, false));
    EXPECT_FLOAT_EQ(p.background.y, 63);
    EXPECT_FLOAT_EQ(p.bin.y, -136);
    EXPECT_FLOAT_EQ(p.bin.x, p.background.x);
    EXPECT_FALSE(named("lineInventory").activeSelf());

    press("page2Button");  // while closed: nothing moves
    EXPECT_EQ(hub->invPage, 3);
    EXPECT_FLOAT_EQ(anchored("bin").y, -136);

    press("inventoryButton");  // reopens on the old page
    p = panel();
    EXPECT_THAT(p.rows, ::testing::ElementsAre(false, false, true));
    EXPECT_FLOAT_EQ(p.bin.y, -313);
    EXPECT_TRUE(named("lineInventory").activeSelf());
}

TEST_F(ControlBarTest, TheOpenCloseControlMirrorsItselfAtEveryPress) {
    engine::SceneObject& toggle = named("inventoryButton");
    // The panel starts open, so its picture starts mirrored: it offers to close.
    EXPECT_FLOAT_EQ(toggle.localScale().y, -1);
    press("inventoryButton");
    EXPECT_FLOAT_EQ(toggle.localScale().y, 1);
    press("page1Button");  // pages leave the mirroring alone
    EXPECT_FLOAT_EQ(toggle.localScale().y, 1);
    press("inventoryButton");
    EXPECT_FLOAT_EQ(toggle.localScale().y, -1);
    EXPECT_FLOAT_EQ(toggle.localScale().x, 1);
}

TEST_F(ControlBarTest, APageControlKeepsTheBinWhereItIsSideways) {
    // 900 is a position the controls would not set themselves, so keeping it shows that a page
    // press leaves x alone, and losing it shows that the toggle overwrites it.
    named("bin").getComponent<engine::UiRect>()->anchoredPosition.x = 900;
    press("page2Button");
    EXPECT_FLOAT_EQ(anchored("bin").x, 900);
    press("inventoryButton");  // opening and closing take the background's x
    EXPECT_FLOAT_EQ(anchored("bin").x, anchored("inventoryBG").x);
}

TEST_F(ControlBarTest, TheOverlayOpensAndClosingItShowsTheBannerUnlessTheCameraHidesIt) {
    PosingAsPhone phone;
    // The fixture's constructor loaded a room before the phone was posed. Loading again under the
    // pose gives the room whose banner is examined here.
    loadRoom();
    runFrames(1);
    FakeBanner& banner = *phone.ads->banners.at(0);
    press("thingsButton");
    EXPECT_EQ(banner.hides, 1);
    for (const char* name : {"invList", "invBG", "xButton"}) EXPECT_TRUE(named(name).activeSelf());
    press("xButton");
    EXPECT_EQ(banner.shows, 1);
    EXPECT_EQ(scene().find("invList"), nullptr);
    EXPECT_EQ(scene().find("xButton"), nullptr);

    // Stands in for the camera having hidden the banner. Opening and closing the overlay must then
    // leave the show count at 1.
    hub->bannerHiden = true;
    press("thingsButton");
    press("xButton");
    EXPECT_EQ(banner.shows, 1);  // the camera keeps it hidden
}

TEST_F(ControlBarTest, ACardMakesItsItemAtTheViewsMiddleAndRegistersIt) {
    // The two coordinates are treated differently: the item takes x = 7 from the hub's object, but
    // its height is 1.5, not 12.
    hub->object().setPosition({7, 12});
    auto swish = std::make_shared<engine::SoundClipData>();
    // Gives the clip some length, so that there is something to play when the card is pressed.
    swish->samples.resize(4410);
    named("card:Stick2").getComponent<createInstance>()->swish = swish;
    press("card:Stick2");
    EXPECT_EQ(hub->audioSource->clip, swish);
    EXPECT_TRUE(hub->audioSource->isPlaying());
    ASSERT_EQ(hub->globalList.size(), 1u);
    engine::SceneObject& item = *hub->globalList[0];
    EXPECT_EQ(item.name(), "Stick2(Clone)");
    EXPECT_TRUE(item.activeSelf());
    EXPECT_FLOAT_EQ(item.position().x, 7);
    EXPECT_FLOAT_EQ(item.position().y, 1.5f);
    press("card:Stick2");
    EXPECT_EQ(hub->globalList.size(), 2u);
}

TEST_F(ControlBarTest, DeleteAllDestroysOnlyTheSpawnedObjects) {
    press("card:kesa");
    press("card:kesa");
    engine::Ref<engine::SceneObject> first = hub->globalList[0];
    // The list still holds an entry for this object when delete-all runs, so the control has to
    // cope with an empty Ref next to a live one.
    scene().destroy(*first);  // gone already (the bin): harmless
    hub->detonateButton->setActive(true);
    hub->petardaButton->setActive(true);
    press("deleteAllButton");
    runFrames(1);
    EXPECT_TRUE(hub->globalList.empty());
    EXPECT_EQ(scene().find("kesa(Clone)"), nullptr);
    EXPECT_NE(scene().find("Stick(Clone)"), nullptr);  // the authored figure stays
    EXPECT_FALSE(hub->detonateButton->activeSelf());
    // Of the two buttons shown above, delete-all hides just the detonator's.
    EXPECT_TRUE(hub->petardaButton->activeSelf());
    press("deleteAllButton");  // an empty list is fine too
}

// Missiles that landed on the floor outlived delete-all, armed, and a mortar shell in flight
// came down on the figure after it.
TEST_F(ControlBarTest, DeleteAllAlsoTakesEveryProjectileInFlight) {
    const engine::Template* fired[] = {&missileTemplate(), &mortarShellTemplate(),
                                       &bulletTemplate(), &arrowTemplate(), &tankShellTemplate()};
    std::vector<engine::Ref<engine::SceneObject>> flying;
    for (const engine::Template* t : fired) {
        // The shots are made straight from their templates, with no card press to register them.
        // Starting at a height of 10 and moving upwards, they are still in the air after the two
        // frames below.
        engine::SceneObject& shot = scene().instantiate(*t, {-10, 10});
        shot.body()->setVelocity({3, 5});
        flying.emplace_back(shot);
    }
    runFrames(2);
    press("deleteAllButton");
    runFrames(1);
    for (const auto& shot : flying) EXPECT_FALSE(shot);
    EXPECT_NE(scene().find("Stick(Clone)"), nullptr);
}

struct BgCase {
    int stored;  // 0: nothing stored
    int afterPress;
    int activeAfter;  // index of the active background, -1: unchanged
};

// Builds on RoomTest directly, because ControlBarTest would load the room before the test could
// store a background number.
class BackgroundControlTest : public RoomTest, public ::testing::WithParamInterface<BgCase> {};

TEST_P(BackgroundControlTest, CyclesThroughTheThreeBackgroundsAndStoresTheChoice) {
    const BgCase& c = GetParam();
    engine::SettingsStore store(engine::SettingsStore::defaultFile());
    if (c.stored) store.setInt("bg", c.stored);
    loadRoom();
    // A number outside 1 to 3 must change nothing, so the starting state is kept for comparison
    // instead of assuming which background shows.
    std::vector<bool> before;
    for (auto& bg : hub->bgs) before.push_back(bg->activeSelf());
    press("bgButton");
    // A newly opened store reads the file again, so the check covers what was saved and not a
    // value held in memory by the room.
    int now = engine::SettingsStore(engine::SettingsStore::defaultFile()).getInt("bg", 1);
    EXPECT_EQ(now, c.afterPress);
    for (size_t i = 0; i < 3; ++i) {
        bool expected = c.activeAfter < 0 ? before[i] : static_cast<int>(i) == c.activeAfter;
        EXPECT_EQ(hub->bgs[i]->activeSelf(), expected) << i;
    }
    if (c.activeAfter >= 0) {
        EXPECT_EQ(named("bgButton").getComponent<engine::UiImage>()->color,
                  display::backgroundTint(c.afterPress));
    }
}

// Numbers run from 1 to 3 and indexes from 0 to 2, so pressing at 2 stores 3 and shows index 2,
// and pressing at 3 wraps to 1 and index 0. With nothing stored the press acts as from 1. The
// values 9 and -1 stay as they are.
INSTANTIATE_TEST_SUITE_P(Cases, BackgroundControlTest,
                         ::testing::Values(BgCase{0, 2, 1}, BgCase{1, 2, 1}, BgCase{2, 3, 2},
                                           BgCase{3, 1, 0}, BgCase{9, 9, -1}, BgCase{-1, -1, -1}));

TEST_F(ControlBarTest, ThreeBackgroundPressesComeBackToTheStart) {
    for (int i = 0; i < 3; ++i) press("bgButton");
    // The default is 0 here, so a missing value cannot pass for the expected 1.
    EXPECT_EQ(engine::SettingsStore(engine::SettingsStore::defaultFile()).getInt("bg", 0), 1);
    EXPECT_TRUE(hub->bgs[0]->activeSelf());
}

// The tint goes to the swatch only: the white picture with its dark rim on top keeps its colours,
// so it reads on the near-black, the light green and the slate tint alike.
TEST_F(ControlBarTest, TheBackgroundControlsPictureKeepsItsColoursOverEveryTint) {
    engine::SceneObject& control = named("bgButton");
    auto& swatch = *control.getComponent<engine::UiImage>();
    auto& picture = *control.findChild("icon")->getComponent<engine::UiImage>();
    // The order follows the presses from the starting background 1: first 2, then 3, then back to
    // 1.
    for (int bg : {2, 3, 1}) {
        press("bgButton");
        EXPECT_EQ(swatch.color, display::backgroundTint(bg));
        EXPECT_EQ(picture.color, (engine::Color{1, 1, 1, 1}));
        EXPECT_EQ(picture.sprite->name, "ui/background");
    }
}

TEST_F(ControlBarTest, TheRopeControlCyclesGreenRedWhite) {
    auto& bar = *named("ControlBar").getComponent<cameraButton>();
    auto& image = *named("ropeButton").getComponent<engine::UiImage>();
    struct Step {
        int mode;
        engine::Color tint;
        size_t sprite;
    };
    // The white state reuses the first sprite, so it differs from the green one by tint alone.
    for (const Step& s : {Step{1, bar.cGreen, 0}, Step{2, bar.cRed, 1}, Step{0, {1, 1, 1, 1}, 0}}) {
        press("ropeButton");
        EXPECT_EQ(hub->ropeMode, s.mode);
        EXPECT_EQ(image.color, s.tint);
        EXPECT_EQ(image.sprite, bar.ropeSprites[s.sprite]);
    }
    // A mode outside the cycle is left as it is rather than reset to 0.
    hub->ropeMode = 7;
    press("ropeButton");
    EXPECT_EQ(hub->ropeMode, 7);
}

TEST_F(ControlBarTest, MoveAndZoomControls) {
    press("moveButton");
    EXPECT_TRUE(hub->move);
    auto& bar = *named("ControlBar").getComponent<cameraButton>();
    EXPECT_EQ(named("moveButton").getComponent<engine::UiImage>()->sprite, bar.moveSprites[1]);
    press("moveButton");
    EXPECT_FALSE(hub->move);

    auto& cam = *scene().mainCamera();
    press("zoomIn");
    // Four frames let the camera ease part of the way, and its actual size is taken as the base.
    // The new target must be 1.3 below that size; a step counted from the earlier target would end
    // up lower.
    runFrames(4);
    float reached = cam.orthographicSize();
    press("zoomIn");  // the target steps from where the camera is now
    EXPECT_NEAR(hub->orthSize, reached - 1.3f, 1e-5);
}

}  // namespace
}  // namespace game::testing
