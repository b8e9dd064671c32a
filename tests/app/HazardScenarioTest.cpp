// The hazards, the cannon and the syringes played through the built game, headless.
#include "tests/support/GameRun.h"

namespace app::testing {
namespace {

// A test here plays a scenario text to its end and then judges the JSON dumps written on the way,
// so a state that passes quickly has to be dumped at the right moment within the script.
// Expectations about time follow from the waits between the commands.
class HazardScenarioTest : public GameRunTest {
  protected:
    static Json figure(const Json& dump) { return fields(find(dump, "Stick(Clone)"), "stick"); }
    // The torso of the dump's figure: the child named "telo" of "Stick(Clone)".
    static const Json* torso(const Json& dump) {
        // The search for "telo" starts at the figure, so another object's child of that name is
        // not taken for it. The result points into the dump, which must outlive it, and is null
        // when the figure is absent.
        const Json* root = find(dump, "Stick(Clone)");
        return root ? find(dump, "telo", root) : nullptr;
    }
};

// The figure first steps aside, so that the item from the card lands on the bare floor.
const char* kFigureAside =
    "press PlayButton\n"
    "wait 1\n"
    "down @glava   # the standing figure's head\n"
    "drag 6 -3.7 0.5\n"
    "wait 0.5   # held still, so that it is let go at rest\n"
    "up\n"
    "wait 1\n";

// The two dumps lie 1 s and 3.2 s after the release: the first must still find the figure, torn,
// and the second must no longer find it.
TEST_F(HazardScenarioTest, TheFigureDraggedIntoTheSawWheelIsTornApartAndGone) {
    ASSERT_TRUE(play(std::string(kFigureAside) + "press card:cirkular\n"
                                                 "wait 2\n"
                                                 "down @glava\n"
                                                 "drag 0.2 -2.4 1   # hanging over the wheel\n"
                                                 "wait 0.3\n"
                                                 "up   # dropped onto it\n"
                                                 "wait 1\n"
                                                 "dump torn.json\n"
                                                 "wait 2.2\n"
                                                 "dump gone.json\n"));
    Json torn = dump("torn.json");
    EXPECT_EQ(figure(torn)["joint"], false);
    EXPECT_EQ(figure(torn)["stay"], false);
    EXPECT_NE(find(torn, "blood(Clone)"), nullptr);
    EXPECT_EQ(find(dump("gone.json"), "Stick(Clone)"), nullptr);
}

// The first dump is taken before "up", while the finger still holds the drag, because the cannon
// has to take the figure out of the player's hand. The last one comes 4 s after the release.
TEST_F(HazardScenarioTest, TheCannonSwallowsTheDraggedFigureAndFiresALimpCopyAcrossTheRoom) {
    ASSERT_TRUE(play(std::string(kFigureAside) + "press card:top\n"
                                                 "wait 2\n"
                                                 "down @glava\n"
                                                 "drag @top(Clone) 1\n"
                                                 "dump swallowed.json\n"
                                                 "up\n"
                                                 "wait 1.5\n"
                                                 "dump loading.json\n"
                                                 "wait 2.5\n"
                                                 "dump thrown.json\n"));
    Json swallowed = dump("swallowed.json");
    EXPECT_EQ(find(swallowed, "Stick(Clone)"), nullptr);
    Json cannon = fields(find(swallowed, "top(Clone)"), "top");
    EXPECT_EQ(cannon["topGo"], true);
    // The name kept is that of the original, without the "(Clone)" that the object in the scene
    // carries.
    EXPECT_EQ(cannon["stickCopy"], "Stick");
    // The finger is still down here, yet the camera must have let go of the figure that was
    // swallowed.
    EXPECT_TRUE(fields(find(swallowed, "Main Camera"), "display")["pressedInst"].is_null());
    EXPECT_NE(find(dump("loading.json"), "dim(Clone)"), nullptr) << "it smokes while loading";

    Json thrown = dump("thrown.json");
    EXPECT_EQ(fields(find(thrown, "top(Clone)"), "top")["topGo"], false);
    EXPECT_EQ(figure(thrown)["stay"], false);
    EXPECT_EQ(figure(thrown)["health"], 0);
    EXPECT_EQ(figure(thrown)["myCopy"], "Stick");
    const Json* body = torso(thrown);
    // Stops the test when there is no torso, since the lines below dereference it.
    ASSERT_NE(body, nullptr);
    float cannonX = (*find(thrown, "top(Clone)"))["position"][0];
    // Positions are compared with the cannon's own, not with a fixed place: with the cannon at x =
    // 5 the torso would have to lie left of -15.
    EXPECT_LT(float((*body)["position"][0]), cannonX - 20) << "out of the barrel, far to the left";
}

// A pistol's bullet takes 4 of the 10 points; the poison's four ticks of 2 then kill.
TEST_F(HazardScenarioTest, PoisonKillsAFigureHurtByAGunWithinTheDyingSequence) {
    ASSERT_TRUE(
        play("press PlayButton\n"
             "wait 0.5\n"
             "press page2Button\n"
             "press card:puska1\n"
             "wait 2\n"
             "down @puska1(Clone)\n"
             "drag 4 -4.5 0.5\n"
             "wait 0.4   # one shot\n"
             "up\n"
             "wait 1\n"
             "dump hurt.json\n"
             "press page3Button\n"
             "press card:spric5\n"
             "wait 2\n"
             "down @spric5(Clone)\n"
             "drag @telo 0.5\n"
             "dump poked.json\n"
             "up\n"
             "wait 4.2\n"
             "dump after.json\n"));
    // One shot leaves 10 - 4 = 6. A second shot within the 0.4 s hold would show here, before the
    // poison confuses the sum.
    EXPECT_EQ(figure(dump("hurt.json"))["health"], 6);
    Json poked = figure(dump("poked.json"));
    // Dumped before the syringe is let go: the dying sequence has begun at the touch, while the
    // figure still stands.
    EXPECT_EQ(poked["deathing"], true);
    EXPECT_EQ(poked["stay"], true);
    Json after = figure(dump("after.json"));
    EXPECT_EQ(after["stay"], false);
    // From 6 the ticks lead to 4, 2 and 0, and a fourth would give -2. The test accepts either
    // end, as what counts is that the figure is dead.
    EXPECT_LE(after["health"], 0);
}

TEST_F(HazardScenarioTest, AFigureAtFullHealthSurvivesThePoisonOnTwoPoints) {
    ASSERT_TRUE(play(std::string(kFigureAside) + "press page3Button\n"
                                                 "press card:spric5\n"
                                                 "wait 2\n"
                                                 "down @spric5(Clone)\n"
                                                 "drag @telo 0.5\n"
                                                 "up\n"
                                                 "wait 4.5\n"
                                                 "dump after.json\n"));
    Json after = figure(dump("after.json"));
    EXPECT_EQ(after["stay"], true);
    // Four ticks of 2 take 8 of the 10 points. Exactly 2 left shows that the poison ticked four
    // times and then stopped.
    EXPECT_EQ(after["health"], 2);
    // After 4.5 s the sequence must have ended by itself and cleared its flag, though the figure
    // did not die.
    EXPECT_EQ(after["deathing"], false);
}

}  // namespace
}  // namespace app::testing
