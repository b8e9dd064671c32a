/*
 * Checks how missiles and bombs are launched and what sets them off. The launcher tests put a
 * launcher in the hub's slot, fire through the volley component or the panel, and use probes in
 * place of missiles, so that the push of a launch can be worked back from a speed. The missile
 * tests take the real templates, give them a velocity and send them into figures, a post, a floor
 * or a barrel's neighbourhood. Tests advance time themselves with runFrames or step, so the frame
 * counts are part of what is checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/items/Launchers.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/core/aiming.h"
#include "game/core/stickPress.h"
#include "game/devices/Missile.h"
#include "game/devices/RaketniSistem.h"
#include "game/hazards/bureExplode.h"
#include "tests/support/DeviceFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Length of a physics step in seconds, used to turn a push into a speed and back. A push acting
// for one step adds push * 0.02 / kProbeMass, so 50000 gives a speed of 1000 / kProbeMass. Frames
// are shorter, 60 to the second, so a single frame can pass without a step.
constexpr float kStep = 0.02f;

// Compares each axis by itself, so a failure tells which coordinate is off. The default tolerance
// serves positions; the velocity checks pass a tighter 1e-4.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The volley component sits on an object of its own, apart from the launchers. That lets a test
// replace or destroy a launcher while the volley lives on, with the hub's slot as the link between
// them.
class LauncherTest : public DeviceTest {
  protected:
    LauncherTest() {
        engine::SceneObject& holder = scene().createObject("volley");
        holder.addComponent<engine::SoundSource>().clip = clip("launch", 0.7f);
        volley = &holder.addComponent<RaketniSistem>();
        // Clones of the probe have the known mass kProbeMass, which the push arithmetic needs, and
        // they are found by the name "probe(Clone)".
        volley->raketa = &probe();
    }
    engine::SceneObject& launcher(Vec2 at = {0, 0}, float rotation = 0,
                                  const char* name = "raketniSistem1(Clone)") {
        return device(name, &display::globalRaketniSistem, at, rotation);
    }
    // The pushes of the missiles that appear, in order, each read from its speed a few frames
    // after it appeared.
    std::vector<float> pushesOver(float seconds) {
        // Holds each missile once, in the order of first sight. Refs are compared by object, so a
        // missile found again in a later frame is not counted twice.
        std::vector<engine::Ref<engine::SceneObject>> seen;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            // The search comes before the frame is run, so a missile that Fire made at once, and
            // any left from before the call, are counted in the first pass.
            for (engine::SceneObject* m : named("probe(Clone)"))
                if (std::find(seen.begin(), seen.end(), engine::Ref<engine::SceneObject>(*m)) ==
                    seen.end())
                    seen.emplace_back(*m);
            runFrames(1);
        }
        std::vector<float> pushes;
        // Speeds are read after the whole loop. This needs missiles that still exist and have kept
        // their launch speed, with nothing in their way and at least one step behind them. A test
        // that destroys probes must not do so while this is counting.
        for (const auto& m : seen)
            pushes.push_back(m->body()->velocity().length() * kProbeMass / kStep);
        return pushes;
    }
    RaketniSistem* volley = nullptr;
};

TEST_F(LauncherTest, TheLaunchRuleTurnsTheOffsetAboutTheLauncherAndPushesFromAnUnturnedPoint) {
    // The turn handed to launch already includes the launcher's rotation: the same angle turns the
    // offset and becomes the shot's rotation. At rotation 0 the offset {2.3, 0.4} turned by 130
    // degrees is about {-1.78, 1.50}, so the shot starts near {1.22, -0.50}.
    for (float rotation : {0.0f, 90.0f, -35.0f, 180.0f}) {
        SCOPED_TRACE(rotation);
        engine::SceneObject& from = scene().createObject("launcher");
        from.setPosition({3, -2});
        from.setRotation(rotation);
        engine::SceneObject& shot = launch(from, probe(),
                                           {.offset = {2.3f, 0.4f},
                                            .turn = rotation + 130,
                                            .referenceHeight = 0.83f,
                                            .push = 500});
        Vec2 expected = Vec2{3, -2} + engine::rotated({2.3f, 0.4f}, rotation + 130);
        expectNear(shot.position(), expected);
        // The remainder folds the difference into -180 to 180, so equal directions match even if
        // one is written a full turn away, such as 310 and -50.
        EXPECT_NEAR(std::remainder(shot.rotation() - (rotation + 130), 360.0f), 0, 1e-3);
        EXPECT_TRUE(shot.activeSelf());
        step();
        // The push runs from a point 0.83 straight above the launcher, here {3, -1.17}, to the
        // shot's start. That point stays put at every rotation, so the push direction does not
        // simply turn along with the launcher.
        Vec2 away = (expected - Vec2{3, -2 + 0.83f}).normalized();
        expectNear(shot.body()->velocity(), away * (500 * kStep / kProbeMass), 1e-4f);
        scene().destroy(shot);
        scene().destroy(from);
    }
}

TEST_F(LauncherTest, FromALevelLauncherTheVolleyLeavesTowardsTheUpperLeft) {
    launcher({1, 1});
    volley->Fire();
    std::vector<engine::SceneObject*> missiles = named("probe(Clone)");
    ASSERT_EQ(missiles.size(), 1u);
    // The volley uses the same offset and 130 degree turn as the rule above. The missile starts
    // near {-0.78, 2.50}, up and to the left of the launcher, and the push away from it carries on
    // that way.
    expectNear(missiles[0]->position(), Vec2{1, 1} + engine::rotated({2.3f, 0.4f}, 130));
    EXPECT_NEAR(missiles[0]->rotation(), 130, 1e-3);
    step();
    Vec2 v = missiles[0]->body()->velocity();
    EXPECT_LT(v.x, 0);
    EXPECT_GT(v.y, 0);
    EXPECT_NEAR(v.length() * kProbeMass / kStep, 50000, 1);
    EXPECT_EQ(named("effect(Clone)").size(), 1u) << "a launch flash";
    EXPECT_FLOAT_EQ(named("effect(Clone)")[0]->localScale().x, 4);
}

TEST_F(LauncherTest, AVolleyIsFiveMissilesFourTenthsOfASecondApartEachPushedLess) {
    engine::SceneObject& from = launcher();
    volley->Fire();
    EXPECT_EQ(named("probe(Clone)").size(), 1u);
    // Brackets the 0.4 s gap: after 23 frames there must still be one missile, and after 25 a
    // second one.
    runFrames(23);  // 0.383 s
    EXPECT_EQ(named("probe(Clone)").size(), 1u);
    runFrames(2);  // 0.417 s
    EXPECT_EQ(named("probe(Clone)").size(), 2u);
    for (auto* m : named("probe(Clone)")) scene().destroy(*m);
    runFrames(1);

    // Firing a volley does not end the grab, unlike the panel's single missile further down. Slot
    // and button must survive both the shots and the loss of the missiles already fired.
    EXPECT_EQ(hub.globalRaketniSistem.get(), &from) << "the volley keeps the slot";
    EXPECT_TRUE(shown(hub.raketniSistemButton)) << "and its button";
    EXPECT_EQ(volley->d, 3);
}

TEST_F(LauncherTest, TheVolleysPushesFallFrom50000To20000AndNoFurther) {
    launcher();
    volley->Fire();
    // Five missiles 0.4 s apart are out after 1.6 s, so 3 s leaves room for a sixth to show up if
    // the volley ran on.
    std::vector<float> pushes = pushesOver(3);
    const float expected[] = {50000, 48000, 32000, 20000, 20000};
    ASSERT_EQ(pushes.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(pushes[i], expected[i], 1) << i;
    EXPECT_EQ(volley->d, 0);
}

TEST_F(LauncherTest, FiringAgainDuringAVolleyStartsASecondChainOnTheSameCount) {
    launcher();
    volley->Fire();
    runFrames(54);  // 0.9 s: three missiles are out
    ASSERT_EQ(named("probe(Clone)").size(), 3u);
    volley->Fire();
    // The three missiles already out are picked up in the first pass together with the one from
    // the second Fire, so the total covers both volleys.
    std::vector<float> pushes = pushesOver(3);
    // The second Fire's own missile, then the two chains' runs until each has left d at 0 or
    // below: 3 + 1 + 5.
    EXPECT_EQ(pushes.size(), 9u);
    // With two chains running, more shots come than one volley has, and the pushes must still stop
    // falling at 20000.
    for (float p : pushes) EXPECT_GE(p, 20000 - 1);
}

TEST_F(LauncherTest, TheVolleyFiresFromTheLauncherItStartedWithAndEndsWhenThatIsGone) {
    engine::SceneObject& first = launcher({-5, 0});
    volley->Fire();
    // Takes over the slot in the middle of the volley. The later missile must still start left of
    // x = -5, at the first launcher, so the launcher is fixed when Fire is called and not looked
    // up again for each shot.
    engine::SceneObject& second = launcher({5, 0}, 0, "tenk1(Clone)");
    EXPECT_EQ(hub.globalRaketniSistem.get(), &second);
    runFrames(25);
    std::vector<engine::SceneObject*> missiles = named("probe(Clone)");
    ASSERT_EQ(missiles.size(), 2u);
    for (auto* m : missiles) EXPECT_LT(m->position().x, -5) << "both from the first launcher";
    scene().destroy(first);
    // Three missiles of the volley are still due, the last 1.6 s after Fire. Two seconds is long
    // enough for any of them to appear.
    runFrames(120);
    EXPECT_EQ(named("probe(Clone)").size(), 2u) << "no missile after the launcher is gone";
}

TEST_F(LauncherTest, NothingFiresWithoutALauncher) {
    volley->Fire();
    panel.onClickRaketniSistem();
    // The first pair of calls meets a slot that was never filled, this second pair one whose
    // launcher has been destroyed. Both must count as no launcher, with neither missile nor flash.
    engine::SceneObject& gone = launcher();
    scene().destroy(gone);
    volley->Fire();
    panel.onClickRaketniSistem();
    runFrames(120);
    EXPECT_TRUE(named("probe(Clone)").empty());
    EXPECT_TRUE(named("effect(Clone)").empty());
}

TEST_F(LauncherTest, TheSingleMissileLeavesTheOtherRackTurnedAQuarterAndEndsTheGrab) {
    for (float rotation : {0.0f, 90.0f}) {
        SCOPED_TRACE(rotation);
        launcher({2, 0}, rotation);
        panel.onClickRaketniSistem();
        std::vector<engine::SceneObject*> missiles = named("probe(Clone)");
        ASSERT_EQ(missiles.size(), 1u);
        // Here the offset turns with the launcher alone, while the missile itself faces 90 degrees
        // less. At rotation 90 the offset {-2.45, 1.4} becomes {-1.4, -2.45}, which puts the start
        // at {0.6, -2.45}.
        Vec2 at = Vec2{2, 0} + engine::rotated({-2.45f, 1.4f}, rotation);
        expectNear(missiles[0]->position(), at);
        EXPECT_NEAR(std::remainder(missiles[0]->rotation() - (rotation - 90), 360.0f), 0, 1e-3);
        step();
        Vec2 away = (at - Vec2{2, 0.83f}).normalized();
        expectNear(missiles[0]->body()->velocity(), away * (4000 * kStep / kProbeMass), 1e-4f);
        EXPECT_FALSE(hub.globalRaketniSistem);
        EXPECT_FALSE(shown(hub.raketniSistemButton));
        EXPECT_TRUE(panel.aSource->isPlaying());
        // Takes the newest flash, since the one from the previous rotation may still be in the
        // scene.
        EXPECT_FLOAT_EQ(named("effect(Clone)").back()->localScale().x, 3);
        scene().destroy(*missiles[0]);
    }
}

// Missiles and bombs of the real templates, floating, fired at things.
class MissileTest : public DeviceTest {
  protected:
    engine::SceneObject& missile(const engine::Template& t, Vec2 at, Vec2 velocity) {
        engine::SceneObject& m = spawn(t, at);
        m.body()->setVelocity(velocity);
        return m;
    }
    // An unknown name fails the test but still returns a usable template, so the caller's
    // reference stays valid and the remaining cases run.
    const engine::Template& bomb(const std::string& name) {
        for (const engine::Template* t : launcherTemplates())
            if (t->name == name) return *t;
        ADD_FAILURE() << name;
        return missileTemplate();
    }
    // The player takes hold of the item and lets it go again.
    void holdAndLetGo(engine::SceneObject& item) {
        auto& grip = *item.getComponent<stickPress>();
        grip.press = true;
        // The press has to last for a frame, so that the item's own update can see it held before
        // it is let go.
        runFrames(1);
        grip.press = false;
    }
};

TEST_F(MissileTest, APlainMissileFliesThroughContactsWithoutAParentAndBlowsUpAtTheFirstWithOne) {
    engine::SceneObject& post = floating("post", {3, 0}, {0.4f, 2});
    post.body()->setBodyType(engine::BodyType::Static);
    stick& figure = figureAt({-3, 0});
    engine::SceneObject& m = missile(missileTemplate(), {1.5f, 0}, {20, 0});
    engine::Ref<engine::SceneObject> gone = m;
    runFrames(20);
    EXPECT_TRUE(m.getComponent<engine::BoxCollider>()->enabled()) << "the post has no parent";
    EXPECT_TRUE(figure.stay);
    // Turns the same missile round after its harmless contact. The kill that follows shows that
    // touching the post neither set it off nor used it up.
    m.body()->setVelocity({-20, 0});
    for (int i = 0; i < 30 && figure.stay; ++i) runFrames(1);
    EXPECT_FALSE(figure.stay);
    EXPECT_EQ(figure.health, 0);
    EXPECT_EQ(splashes(), 1);
    // The blast takes away collider and sprite but leaves the object, which still has its sound to
    // play. The frame counts below put its removal between about 2.8 and 3.1 s.
    EXPECT_FALSE(m.getComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(m.getComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_TRUE(m.getComponent<engine::SoundSource>()->isPlaying());
    ASSERT_EQ(named("effect(Clone)").size(), 1u);
    EXPECT_FLOAT_EQ(named("effect(Clone)")[0]->localScale().x, 1) << "the template's own scale";
    runFrames(170);
    EXPECT_TRUE(gone);
    runFrames(15);
    EXPECT_FALSE(gone) << "gone 3 s after the blast";
    EXPECT_TRUE(named("effect(Clone)").empty());
}

TEST_F(MissileTest, OnlyTheBombsPushAndEachByItsName) {
    struct Case {
        const char* name;
        float push;
    };
    const Case cases[] = {{"raketa", 0}, {"bomb1", 5000}, {"bomb2", 13000}, {"kasikara1", 7000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Template& t =
            std::string(c.name) == "raketa" ? missileTemplate() : bomb(c.name);
        // The lookup goes by the name of the clone, suffix included, so renaming a template
        // changes its push.
        EXPECT_EQ(Missile::blastPush(t.name + "(Clone)"), c.push);
        stick& target = figureAt({0, 0});
        engine::SceneObject& loose = floating("loose", {0, 4});
        engine::SceneObject& m = missile(t, {0.8f, 0}, {-10, 0});
        if (c.push > 0) holdAndLetGo(m);  // a bomb is thrown by the player
        for (int i = 0; i < 20 && target.stay; ++i) runFrames(1);
        EXPECT_FALSE(target.stay) << "every missile kills";
        runFrames(1);
        float speed = loose.body()->velocity().length();
        if (c.push == 0)
            EXPECT_EQ(speed, 0);
        else
            EXPECT_GT(speed, 25) << "pushed to the blast's top speed";
        scene().destroy(target.object());
        scene().destroy(loose);
        scene().destroy(m);
        // Over 3 s, long enough for the blast's leftovers to be gone before the next case puts a
        // new figure and loose body in the same place.
        runFrames(200);
    }
}

TEST_F(MissileTest, ABombFromItsCardLiesOnTheFloorUntilThePlayerHasThrownIt) {
    // The floor is a child of the room because a parent is what makes a contact count, as the
    // plain missile's test shows. Without one, a bomb lying still would prove nothing.
    engine::SceneObject& room = scene().createObject("Room");
    engine::SceneObject& floor = scene().createObject("Pod", &room);
    floor.setPosition({0, -1});
    floor.addComponent<engine::BoxCollider>(Vec2{40, 1});
    for (const char* name : {"bomb1", "bomb2", "kasikara1"}) {
        SCOPED_TRACE(name);
        engine::SceneObject& b = spawn(bomb(name), {0, 2}, false);
        runFrames(90);
        EXPECT_NEAR(b.position().y, -0.3f, 0.2f) << "on the floor";
        EXPECT_TRUE(b.getComponent<engine::Collider>()->enabled()) << "and never went off";
        EXPECT_TRUE(named("effect(Clone)").empty());

        b.getComponent<stickPress>()->press = true;  // picked up and held high
        b.body()->setGravityScale(0);
        b.setPosition({0, 1});
        runFrames(30);
        b.getComponent<stickPress>()->press = false;  // and dropped
        b.body()->setGravityScale(1);
        // After half a second of hanging still the body may be asleep, and a sleeping body would
        // not start to fall when its gravity comes back.
        b.body()->wakeUp();
        for (int i = 0; i < 60 && b.getComponent<engine::Collider>()->enabled(); ++i) runFrames(1);
        EXPECT_FALSE(b.getComponent<engine::Collider>()->enabled()) << "gone off on the floor";
        EXPECT_EQ(named("effect(Clone)").size(), 1u);
        runFrames(200);
    }
}

TEST_F(MissileTest, AMissileArmsBarrelsAndNeverStartsSlowMotion) {
    engine::SceneObject& barrel = spawn(
        *[] {
            // Static, so that the template outlives the lambda that returns its address.
            static const engine::Template t{
                "bure2", [](engine::SceneObject& root) {
                    root.addComponent<engine::RigidBody>().setGravityScale(0);
                    root.addComponent<engine::BoxCollider>(Vec2{0.8f, 1});
                    root.addComponent<bureExplode>();
                }};
            return &t;
        }(),
        {-2, 3});
    stick& target = figureAt({0, 0});
    missile(missileTemplate(), {0.8f, 0}, {-10, 0});
    for (int i = 0; i < 20 && target.stay; ++i) runFrames(1);
    // The barrel stands about three and a half units from the blast and is never touched by the
    // missile, so the change in exp comes from the blast. The figure's death in the same blast
    // must leave time running at full speed.
    EXPECT_EQ(barrel.getComponent<bureExplode>()->exp, 1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(hub.slowMotionGo);
}

}  // namespace
}  // namespace game::testing
