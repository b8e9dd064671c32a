/*
 * Checks the mortar, its shells, and the firework rocket with the camera that follows it. A press
 * on the panel starts each device, after which its own component works through a timed sequence
 * while the tests run frames and look just before and just after each moment. Probes replace the
 * shells where pushes are measured; the blast test uses the real shell. The rocket tests fill the
 * hub's slot as a grab would, and the camera tests watch the position of the hub's object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/items/Launchers.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "game/devices/FireworkCamera.h"
#include "game/devices/Vatromet.h"
#include "game/devices/minobacac.h"
#include "game/devices/minobacacRaketa.h"
#include "tests/support/DeviceFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Physics step in seconds. The sideways force of 200 acting for one step gives a probe 4 /
// kProbeMass, the upward 700 gives 14 / kProbeMass.
constexpr float kStep = 0.02f;

class MortarTest : public DeviceTest {
  protected:
    MortarTest() {
        // Three different sprites, so that look() can tell the mortar's stages apart: 0 when
        // ready, 1 after the first shell, 2 after the second.
        hub.spritesMinobacacRaketa = {engine::loadSprite("devices/minobacac1"),
                                      engine::loadSprite("devices/minobacac1_1"),
                                      engine::loadSprite("devices/minobacac1_2")};
    }
    // Each call points gun at the new mortar. Once that mortar is destroyed gun must not be used
    // until the next call.
    engine::SceneObject& mortar(float rotation = 0) {
        engine::SceneObject& m =
            device("minobacac1(Clone)", &display::globalminobacacFire, {2, 1}, rotation);
        m.addComponent<engine::SpriteRenderer>().sprite = hub.spritesMinobacacRaketa[0];
        gun = &m.addComponent<minobacac>();
        gun->raketa = &probe();
        return m;
    }
    size_t look() const {
        const engine::Sprite& shown = gun->object().getComponent<engine::SpriteRenderer>()->sprite;
        for (size_t i = 0; i < hub.spritesMinobacacRaketa.size(); ++i)
            if (shown == hub.spritesMinobacacRaketa[i]) return i;
        // Not a valid index, so a sprite outside the list fails every comparison with a stage.
        return 99;
    }
    minobacac* gun = nullptr;
};

TEST_F(MortarTest, ThePressFiresTwoShellsAQuarterSecondApartAndReadiesTheMortarAfterASecond) {
    mortar();
    panel.onClickMinobacac();
    EXPECT_TRUE(gun->go);
    // The grab ends with the press, before the first shell is out; the rest of the sequence runs
    // on the mortar without the slot.
    EXPECT_FALSE(hub.globalminobacacFire);
    EXPECT_FALSE(shown(hub.minobacacButton));
    runFrames(15);  // 0.25 s, not above it
    EXPECT_TRUE(named("probe(Clone)").empty());
    runFrames(1);
    EXPECT_EQ(named("probe(Clone)").size(), 1u);
    EXPECT_EQ(look(), 1u);
    runFrames(15);
    // Frame 31 is at 0.517 s, just past the second mark. The reset is bracketed in the same way by
    // frames 59 and 61, at 0.983 and 1.017 s.
    EXPECT_EQ(named("probe(Clone)").size(), 2u);
    EXPECT_EQ(look(), 2u);
    runFrames(28);  // 0.983 s
    EXPECT_TRUE(gun->go);
    runFrames(2);
    EXPECT_FALSE(gun->go);
    EXPECT_FALSE(gun->isp1 || gun->isp2);
    EXPECT_EQ(gun->timer, 0);
    EXPECT_EQ(look(), 0u);
    EXPECT_EQ(named("probe(Clone)").size(), 2u);
}

TEST_F(MortarTest, ALateFrameFiresOneShellAFrameAndResetsInTheFrameAfter) {
    mortar();
    gun->go = true;
    // Starts past both firing marks and past the one-second reset. Each stage still takes a frame
    // of its own, so a long frame can neither merge the two shells nor drop one by resetting
    // early.
    gun->timer = 1.5f;
    runFrames(1);
    EXPECT_EQ(named("probe(Clone)").size(), 1u);
    EXPECT_TRUE(gun->isp1);
    runFrames(1);
    EXPECT_EQ(named("probe(Clone)").size(), 2u);
    EXPECT_TRUE(gun->go);
    runFrames(1);
    EXPECT_FALSE(gun->go);
}

TEST_F(MortarTest, ShellsLeaveUpAndToEachSideInWorldAxesWhateverTheMortarsTilt) {
    for (float rotation : {0.0f, 90.0f}) {
        SCOPED_TRACE(rotation);
        mortar(rotation);
        panel.onClickMinobacac();
        // At 0.55 s both shells are out, and the second has had two frames, enough to hold a
        // physics step, so its push shows in its velocity.
        runFrames(33);
        std::vector<engine::SceneObject*> shells = named("probe(Clone)");
        ASSERT_EQ(shells.size(), 2u);
        const Vec2 forces[] = {{200, 700}, {-200, 700}};
        for (int i = 0; i < 2; ++i) {
            Vec2 v = shells[i]->body()->velocity();
            EXPECT_NEAR(v.x, forces[i].x * kStep / kProbeMass, 1e-4);
            EXPECT_NEAR(v.y, forces[i].y * kStep / kProbeMass, 1e-4);
        }
        // The second shell starts one unit to the left of the first, both one unit above the
        // mortar. The tolerance covers the quarter second the first has already been flying.
        EXPECT_NEAR(shells[1]->position().x - shells[0]->position().x, -1, 0.1f);
        EXPECT_NEAR(shells[0]->position().y, 2, 0.1f);
        for (auto* s : shells) scene().destroy(*s);
        // Carries the mortar past its one-second reset before it is destroyed.
        runFrames(60);
        scene().destroy(gun->object());
    }
}

TEST_F(MortarTest, AShellBlowsUpOnceAtItsFirstContactAndIsGoneWhenItsBangHasPlayed) {
    stick& figure = figureAt({0, 0});
    engine::SceneObject& loose = floating("loose", {0, 5});
    engine::SceneObject& shell = spawn(mortarShellTemplate(), {1, 0});
    // The shell stays until its sound has played, so a clip of known length fixes when it must be
    // gone: 61 frames after the blast, just over a second.
    shell.getComponent<engine::SoundSource>()->clip = clip("bang", 1.0f);
    engine::Ref<engine::SceneObject> ref = shell;
    shell.body()->setVelocity({-15, 0});
    for (int i = 0; i < 20 && figure.stay; ++i) runFrames(1);
    EXPECT_FALSE(figure.stay);
    EXPECT_EQ(splashes(), 1);
    EXPECT_FALSE(shell.getComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(shell.getComponent<engine::SpriteRenderer>()->enabled());
    ASSERT_EQ(named("explosion(Clone)").size(), 1u);
    EXPECT_FLOAT_EQ(named("explosion(Clone)")[0]->localScale().x, 4);
    runFrames(1);
    EXPECT_GT(loose.body()->velocity().length(), 25) << "pushed to the blast's top speed";
    runFrames(30);
    EXPECT_EQ(named("explosion(Clone)").size(), 1u) << "one blast only";
    runFrames(30);
    EXPECT_FALSE(ref) << "gone once its one-second bang has played";
}

class FireworksTest : public DeviceTest {
  protected:
    engine::SceneObject& rocket(float rotation = 0) {
        // Picks the rocket by its place in the list. The name check below fails first if the list
        // is reordered.
        engine::SceneObject& r = scene().instantiate(*launcherTemplates()[6], {0, 0}, rotation);
        r.body()->setGravityScale(0);
        r.getComponent<engine::SoundSource>()->clip = clip("whistle", 0.65f);
        EXPECT_EQ(r.name(), "vatromet(Clone)");
        // Does what a grab does: the rocket becomes the pressed object and is registered, which
        // fills the slot and shows the button.
        hub.pressedInst = r;
        hub.registerGrab(r);
        return r;
    }
};

TEST_F(FireworksTest, TheRocketStandsUpClimbsAt20AndBurstsAfter065SecondsWithItsOwnBang) {
    engine::SceneObject& r = rocket(80);
    engine::Ref<engine::SceneObject> ref = r;
    r.body()->setVelocity({3, 0});
    panel.onClickVatromet();
    EXPECT_EQ(r.rotation(), 0);
    EXPECT_TRUE(r.getComponent<Vatromet>()->vatrometGo);
    EXPECT_TRUE(r.getComponent<engine::SoundSource>()->isPlaying());
    EXPECT_FALSE(shown(hub.vatrometButton));
    EXPECT_EQ(hub.globalVatrometGo.get(), &r) << "the slot stays filled until the burst";
    runFrames(30);
    // At 20 units a second for 0.65 s the climb is 13 units, which is where the height check on
    // the burst comes from.
    EXPECT_NEAR(r.body()->velocity().y, 20, 0.01f);
    EXPECT_NEAR(r.body()->velocity().x, 3, 0.01f) << "the sideways speed is kept";
    runFrames(8);  // 0.633 s
    EXPECT_TRUE(ref);
    runFrames(2);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(hub.globalVatrometGo);
    std::vector<engine::SceneObject*> bursts = named("vatrometBurst(Clone)");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_FLOAT_EQ(bursts[0]->localScale().x, 4);
    EXPECT_GT(bursts[0]->position().y, 12) << "about 13 units up";
    // The bang needs a sound source on the burst, because the rocket and its own source are
    // already gone.
    auto* bang = bursts[0]->getComponent<engine::SoundSource>();
    EXPECT_EQ(bang->clip, hub.sounds[4]);
    EXPECT_TRUE(bang->isPlaying());
}

// The room's start view: the camera 2.54 below the origin, 5 units to each edge above and below.
TEST_F(FireworksTest, TheCameraRisesWithTheRocketShowsItsWholeBurstAndComesBackDown) {
    hub.object().addComponent<FireworkCamera>();
    const float start = hub.object().position().y;
    engine::SceneObject& r = rocket();
    // From here the 13 unit climb ends near 7.8. The start view reaches only to about 2.46, so the
    // burst would be out of sight if the camera stayed.
    r.setPosition({0, -5.2f});  // standing on the floor
    panel.onClickVatromet();
    float lastY = start;
    // Forty frames are 0.667 s, just enough to include the burst at 0.65 s.
    for (int i = 0; i < 40; ++i) {
        runFrames(1);
        float y = hub.object().position().y;
        EXPECT_GE(y, lastY) << "it only rises while the rocket climbs";
        lastY = y;
    }
    std::vector<engine::SceneObject*> bursts = named("vatrometBurst(Clone)");
    ASSERT_EQ(bursts.size(), 1u);
    float burst = bursts[0]->position().y;
    float view = hub.object().position().y;
    EXPECT_GT(burst, start + 5) << "it bursts above the start view";
    EXPECT_NEAR(burst, view, 1) << "in the middle of the view";
    // The ring reaches 5 units above its centre, as far as the view does, so the camera must not
    // end up below the burst.
    EXPECT_LE(burst + 5, view + 5) << "with the top of its ring, 10 units across";
    runFrames(60 * 2);
    EXPECT_FLOAT_EQ(hub.object().position().y, view) << "held still while the stars fall";
    runFrames(60 * 3);
    EXPECT_FLOAT_EQ(hub.object().position().y, start) << "and back down once they have gone";
}

TEST_F(FireworksTest, APanByThePlayerTakesTheCameraBackAtOnce) {
    hub.object().addComponent<FireworkCamera>();
    engine::SceneObject& r = rocket();
    r.setPosition({0, -5.2f});
    panel.onClickVatromet();
    runFrames(20);
    hub.pressedMove = true;  // the player drags the view
    float y = hub.object().position().y;
    // Five seconds is as long as the full rise, hold and return in the test above, so any later
    // move by the camera would show.
    runFrames(60 * 5);
    EXPECT_FLOAT_EQ(hub.object().position().y, y);
}

TEST_F(FireworksTest, ASecondRocketGrabbedDuringTheClimbIsShownThenHiddenAndStaysUnlaunched) {
    rocket();
    panel.onClickVatromet();
    runFrames(10);
    engine::SceneObject& second = rocket();
    EXPECT_TRUE(shown(hub.vatrometButton));
    // By now the first rocket has burst, which empties the slot and hides the button although the
    // second rocket had taken them over. The second is left standing with its launch never
    // started.
    runFrames(40);
    EXPECT_FALSE(shown(hub.vatrometButton));
    EXPECT_FALSE(hub.globalVatrometGo);
    EXPECT_FALSE(second.getComponent<Vatromet>()->vatrometGo);
}

}  // namespace
}  // namespace game::testing
