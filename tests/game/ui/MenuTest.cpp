/*
 * Drives the menu scene through the engine: buttons are pressed by object name, then the settings
 * file, the picture on the mode button and the scene index are read back. The menu is scene 0 and
 * the room scene 1, and loadMenu() has to come before the first press. The stored mode is read
 * through a newly made SettingsStore on the default file, so the checks don't lean on a value
 * cached in the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/scenes/Menu.h"
#include "engine/services/Settings.h"
#include "engine/ui/UiImage.h"
#include "game/ui/MenuButton.h"
#include "tests/support/RoomFixture.h"

namespace game::testing {
namespace {

class MenuTest : public RoomTest {
  protected:
    void loadMenu() {
        engine.registerScene(0, buildMenu);
        engine.registerScene(1, buildRoom);
        engine.loadSceneNow(0);
    }
    // The fallback of -1 keeps a mode that was never stored from passing for 0 or 1.
    int storedMode() {
        return engine::SettingsStore(engine::SettingsStore::defaultFile()).getInt("mode", -1);
    }
    engine::Sprite shown() { return named("ModeButton").getComponent<engine::UiImage>()->sprite; }
    const std::vector<engine::Sprite>& sprites() {
        return named("ModeButton").getComponent<MenuButton>()->sprites;
    }
};

TEST_F(MenuTest, TheModeButtonTogglesTheStoredModeAndItsPicture) {
    loadMenu();
    EXPECT_EQ(shown(), sprites()[0]);
    press("ModeButton");
    EXPECT_EQ(storedMode(), 1);
    EXPECT_EQ(shown(), sprites()[1]);
    press("ModeButton");
    EXPECT_EQ(storedMode(), 0);
    EXPECT_EQ(shown(), sprites()[0]);
}

TEST_F(MenuTest, AnyStoredModeButZeroShowsTheSecondPictureAndThePressStoresZero) {
    // Stored before loadMenu(), so the menu already finds 2 when it is built.
    engine::SettingsStore(engine::SettingsStore::defaultFile()).setInt("mode", 2);
    loadMenu();
    EXPECT_EQ(shown(), sprites()[1]);
    press("ModeButton");
    EXPECT_EQ(storedMode(), 0);
}

TEST_F(MenuTest, PlayLoadsTheSandbox) {
    loadMenu();
    press("PlayButton");
    runFrames(1);
    EXPECT_EQ(engine.sceneIndex(), 1);
    EXPECT_NE(display::find(), nullptr);
    EXPECT_NE(scene().find("Stick(Clone)"), nullptr);
}

TEST_F(MenuTest, BackLeavesTheRoomForTheMenuAndKeepsWhatWasChosen) {
    loadMenu();
    press("ModeButton");
    press("PlayButton");
    runFrames(1);
    press("bgButton");
    std::filesystem::path file = engine::SettingsStore::defaultFile();
    // Taken after the last press that changes a setting, so a later write on the way out of the
    // room or in the menu shows as a newer time.
    auto written = std::filesystem::last_write_time(file);

    engine.input().pushBack();
    runFrames(2);
    EXPECT_EQ(engine.sceneIndex(), 0);
    EXPECT_EQ(storedMode(), 1);
    EXPECT_EQ(engine::SettingsStore(file).getInt("bg", 0), 2);
    EXPECT_EQ(shown(), sprites()[1]);
    // Back in the menu is the program's to act on (it ends the run): the menu itself stays put.
    engine.input().pushBack();
    runFrames(2);
    EXPECT_EQ(engine.sceneIndex(), 0);
    EXPECT_EQ(std::filesystem::last_write_time(file), written) << "leaving wrote the settings";
}

TEST_F(MenuTest, BackClosesAnOpenItemOverlayBeforeItLeavesTheRoom) {
    loadMenu();
    press("PlayButton");
    runFrames(1);
    press("thingsButton");
    // Without an open overlay the first Back would have nothing to close, and the checks below
    // would mean little.
    ASSERT_TRUE(named("xButton").activeInHierarchy());

    engine.input().pushBack();
    runFrames(2);
    EXPECT_EQ(engine.sceneIndex(), 1) << "the first Back only closes the overlay";
    EXPECT_FALSE(named("xButton").activeInHierarchy());

    engine.input().pushBack();
    runFrames(2);
    EXPECT_EQ(engine.sceneIndex(), 0);
}

}  // namespace
}  // namespace game::testing
