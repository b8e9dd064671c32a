/*
 * Checks what the five kinds of syringe do to a figure they touch while held: knock it down, give
 * it one of two zombie looks, tear it apart or poison it over time. No collision is simulated for
 * a poke; the contact handler is called directly with the figure's torso, so a test decides
 * exactly when a touch happens. Blood is counted as the sign of an effect, and the sound as the
 * sign that the poke was accepted at all. The fixture must fill the hub's zombie models first,
 * because the looks are compared with them.
 */
#include <gtest/gtest.h>

#include "content/items/Syringes.h"
#include "engine/graphics/SpriteRenderer.h"
#include "game/core/spric.h"
#include "game/core/spricAndWeapons.h"
#include "tests/support/HazardFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

class SyringeTest : public HazardTest {
  protected:
    SyringeTest() {
        for (int form = 1; form <= 3; ++form) {
            // Pointers to members let one loop fill the three model slots, with form - 1 as the
            // index because forms count from 1. The models stand at y = -100, -200 and -300, far
            // from the figures under test and from each other.
            ObjectRef display::*model[] = {&display::zombie1Real, &display::zombie2Real,
                                           &display::zombie3Real};
            hub.*model[form - 1] = scene().instantiate(zombieModelTemplate(form),
                                                       {0, -100.0f * static_cast<float>(form)});
        }
    }
    engine::SceneObject& syringe(int kind, Vec2 at = {-5, 0}) {
        // Kinds count from 1 and the template list from 0, so kind 5 is entry 4. Weightless, the
        // syringe stays where the test put it.
        engine::SceneObject& s =
            scene().instantiate(*syringeTemplates()[static_cast<size_t>(kind - 1)], at);
        s.body()->setGravityScale(0);
        return s;
    }
    static void hold(engine::SceneObject& item, bool on = true) {
        item.getComponent<stickPress>()->press = on;
    }
    // The distance between the two plays no part: by default the syringe is at x = -5 while the
    // figures stand at x = 5 or beyond.
    void poke(engine::SceneObject& item, stick& figure) {
        item.getComponent<spric>()->onContactBegin(touchingPart(part(figure, 1)));
    }
    static bool sounded(engine::SceneObject& item) {
        return item.getComponent<engine::SoundSource>()->isPlaying();
    }
    static void hush(engine::SceneObject& item) {
        item.getComponent<engine::SoundSource>()->stop();
    }
    const engine::Sprite& headLook(stick& figure) {
        return part(figure, 0).getComponent<engine::SpriteRenderer>()->sprite;
    }
};

TEST_F(SyringeTest, EachKindHasItsTemplateColourAndMarker) {
    for (int kind = 1; kind <= 5; ++kind) {
        engine::SceneObject& s = syringe(kind);
        EXPECT_EQ(s.name(), "spric" + std::to_string(kind) + "(Clone)");
        EXPECT_EQ(s.tag(), "spric");
        EXPECT_EQ(s.getComponent<spric>()->spricNumber, kind);
        EXPECT_NE(s.getComponent<spricAndWeapons>(), nullptr);
        EXPECT_EQ(s.getComponent<engine::SpriteRenderer>()->sprite->name,
                  "items/spric" + std::to_string(kind));
    }
}

TEST_F(SyringeTest, OnlyAHeldSyringeActsAndEveryPokeSounds) {
    engine::SceneObject& kill = syringe(1);
    stick& figure = figureAt({5, kFloor});
    runFrames(1);
    poke(kill, figure);
    EXPECT_TRUE(figure.stay);
    EXPECT_FALSE(sounded(kill)) << "not held: no effect, no sound";
    hold(kill);
    engine::SceneObject& crate = scene().createObject("kesa(Clone)");
    kill.getComponent<spric>()->onContactBegin(touchingPart(crate));
    EXPECT_FALSE(sounded(kill)) << "not a figure part";
    poke(kill, figure);
    EXPECT_FALSE(figure.stay);
    // The figure falls in one piece: stay goes off but the joints hold, which is the state the
    // tearing test starts from.
    EXPECT_TRUE(figure.joint);
    EXPECT_EQ(countNamed("blood(Clone)"), 1u);
    EXPECT_TRUE(sounded(kill));
    // Silenced first, so that the next poke has to start the sound again to be noticed.
    hush(kill);
    poke(kill, figure);  // already fallen: only the sound
    EXPECT_EQ(countNamed("blood(Clone)"), 1u);
    EXPECT_TRUE(sounded(kill));
}

TEST_F(SyringeTest, ZombieSyringesSwitchBetweenTheFormsAndSkipTheFormAlreadyWorn) {
    engine::SceneObject& one = syringe(2);
    engine::SceneObject& two = syringe(3, {-8, 0});
    hold(one);
    hold(two);
    stick& figure = figureAt({5, kFloor});
    runFrames(1);
    const stick& model1 = *hub.zombie1Real->getComponent<stick>();
    poke(one, figure);
    EXPECT_EQ(figure.stickSkin, 1);
    EXPECT_EQ(headLook(figure),
              model1.childrens[0]->object().getComponent<engine::SpriteRenderer>()->sprite);
    EXPECT_EQ(countNamed("blood(Clone)"), 1u);
    poke(one, figure);
    EXPECT_EQ(countNamed("blood(Clone)"), 1u) << "form 1 again: only the sound";
    poke(two, figure);
    EXPECT_EQ(figure.stickSkin, 2);
    poke(one, figure);
    EXPECT_EQ(figure.stickSkin, 1);
    // Three splashes for three real changes: to form 1, to form 2 and back to form 1. The repeated
    // poke with form 1 added none.
    EXPECT_EQ(countNamed("blood(Clone)"), 3u);
    EXPECT_TRUE(figure.stay) << "zombie looks leave the figure standing";
}

TEST_F(SyringeTest, TheTearingSyringeTearsAFallenButJointedFigure) {
    engine::SceneObject& tear = syringe(4);
    hold(tear);
    stick& figure = figureAt({5, kFloor});
    runFrames(1);
    // Takes the figure off its feet but leaves its hinges, so there is still something to tear.
    figure.stayOff();
    poke(tear, figure);
    EXPECT_FALSE(figure.joint);
    EXPECT_TRUE(figure.timer);
    EXPECT_EQ(hingesLeft(figure), 0);
    EXPECT_EQ(countNamed("blood(Clone)"), 1u);
    // With the hinges gone, another poke finds nothing left to tear and adds no blood.
    poke(tear, figure);
    EXPECT_EQ(countNamed("blood(Clone)"), 1u);
}

TEST_F(SyringeTest, PoisonKillsAHurtFigureWithinFourSecondsAndLeavesAHealthyOneOnTwoPoints) {
    engine::SceneObject& poison = syringe(5);
    hold(poison);
    stick& healthy = figureAt({5, kFloor});
    stick& hurt = figureAt({10, kFloor});
    runFrames(1);
    // Taking 4 of 10 points leaves 6, which is less than the 8 points the poison takes from the
    // healthy figure by the end.
    hurt.minusHealth(4);  // a pistol's bullet
    poke(poison, healthy);
    poke(poison, hurt);
    EXPECT_TRUE(healthy.deathing);
    EXPECT_EQ(countNamed("blood(Clone)"), 2u);
    runFrames(65);          // one tick
    poke(poison, healthy);  // a second poke does not restart the sequence
    EXPECT_EQ(healthy.deathingCount, 1);
    // Together with the 65 frames before, this makes 65 + 244 = 309 frames, enough for the whole
    // sequence to end. The poke in the middle must not have put that end off.
    runFrames(4 * 61);
    EXPECT_FALSE(hurt.stay);
    EXPECT_LE(hurt.health, 0);
    EXPECT_TRUE(healthy.stay);
    EXPECT_EQ(healthy.health, 2);
    EXPECT_FALSE(healthy.deathing);
}

TEST_F(SyringeTest, AHeldSyringePointsItsNeedleAtTheNearestTorsoAndStaysPutOtherwise) {
    engine::SceneObject& s = syringe(1, {0, 0});
    s.setRotation(33);
    runFrames(1);
    hold(s);
    steps(1);
    EXPECT_FLOAT_EQ(s.rotation(), 33) << "no torso in the room";
    stick& figure = figureAt({4, -3});
    runFrames(1);
    // Let go before the angle is set, since a held syringe would turn towards the figure that is
    // now in the room.
    hold(s, false);
    s.setRotation(5);
    steps(1);
    EXPECT_NEAR(s.rotation(), 5, 1e-3f) << "not held";
    hold(s);
    steps(1);
    // At rotation 0 the needle points straight down, so turning (0, -1) by the angle gives its
    // direction. Both vectors have length 1, so their dot product is the cosine of the angle
    // between them: 1 means perfect aim, and the tolerance of 0.01 allows about 8 degrees.
    Vec2 needle = engine::rotated({0, -1}, s.rotation());
    Vec2 toTorso = (part(figure, 1).position() - s.position()).normalized();
    EXPECT_NEAR(engine::dot(needle, toTorso), 1, 0.01f);
}

}  // namespace
}  // namespace game::testing
