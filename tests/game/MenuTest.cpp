/*
 * Plays the menu as a player would, by pressing named buttons, and checks the stored mode, the
 * picture on the mode button and the scene that Play leads to. The menu is scene 0 and the room
 * scene 1, so a press can go from one to the other.
 */
#include <gtest/gtest.h>

#include "content/Menu.h"
#include "engine/Interface.h"
#include "engine/Settings.h"
#include "game/ui/MenuButton.h"
#include "tests/game/RoomFixture.h"

namespace game::testing {
namespace {

class MenuTest : public RoomTest {
  protected:
    void loadMenu() {
        engine.registerScene(0, buildMenu);
        engine.registerScene(1, buildRoom);
        engine.loadSceneNow(0);
    }
    // Opens a new store on the default file, so the answer is what was written there, not what the
    // button remembers; -1 means no mode is stored.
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
    // Stored before the menu loads, since the first picture is checked without a press.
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

}  // namespace
}  // namespace game::testing
