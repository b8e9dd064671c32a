// Android's Back through the built game, posing as Android.
#include <string>

#include "tests/support/GameRun.h"

namespace app::testing {
namespace {

// Reads from a state dump which of the two layers that Back can close are showing.
class BackScenarioTest : public GameRunTest {
  protected:
    bool interstitialShows(const Json& state) { return find(state, "AdInterstitial") != nullptr; }
    // A close button that exists but is hidden, itself or through a parent, counts as a closed
    // overlay.
    bool overlayOpen(const Json& state) {
        const Json* close = find(state, "xButton");
        return close && (*close)["activeInHierarchy"] == true;
    }
};

// The overlay's things button gives the interstitial, due after 50 s of play, its chance.
TEST_F(BackScenarioTest, BackUnderTheInterstitialClosesItAndNothingElse) {
    // The 52 s wait passes the 50 s mark, so the press brings the interstitial up together with
    // the overlay. Each Back is followed by its own dump, which shows one layer going at a time.
    ASSERT_TRUE(
        play("press PlayButton\n"
             "wait 52\n"
             "press thingsButton\n"
             "frames 2\n"
             "dump shown.json\n"
             "back\n"
             "frames 2\n"
             "dump closed.json\n"
             "back\n"
             "frames 2\n"
             "dump again.json\n",
             "--platform android"));
    Json shown = dump("shown.json");
    ASSERT_TRUE(interstitialShows(shown));
    ASSERT_TRUE(overlayOpen(shown));

    Json closed = dump("closed.json");
    EXPECT_FALSE(interstitialShows(closed));
    EXPECT_TRUE(overlayOpen(closed)) << "the overlay under it stays";
    EXPECT_EQ(closed["scene"], 1) << "still in the room";

    Json again = dump("again.json");
    EXPECT_FALSE(overlayOpen(again)) << "the next Back closes the overlay";
    EXPECT_EQ(again["scene"], 1);
}

}  // namespace
}  // namespace app::testing
