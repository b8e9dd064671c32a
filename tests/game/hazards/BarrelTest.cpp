/*
 * Checks the exploding barrel, the smoking barrel with its puffs, and the fire by spawning them
 * from templates and stepping frames by hand. An armed barrel burns a fuse, explodes and arms its
 * neighbours, while the slow motion it starts on the shared hub stretches the fuses still burning.
 * The frame counts therefore convert scaled time into frames of 1/60 s. State is read between
 * steps, so the order of setting, stepping and checking matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/items/Explosives.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "game/hazards/bure1.h"
#include "game/hazards/bureDim.h"
#include "game/hazards/bureExplode.h"
#include "tests/support/FloatingFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

const engine::Template& explosive(const std::string& name) {
    return templateNamed(explosiveTemplates(), name);
}

class BarrelTest : public FloatingTest {
  protected:
    // The clip's length is part of the setup: a spent barrel stays in the scene as long as its
    // sound lasts. The returned reference must not be used once the scene has removed the barrel.
    bureExplode& barrelAt(Vec2 at) {
        engine::SceneObject& b = spawn(explosive("bure2"), at);
        auto& barrel = *b.getComponent<bureExplode>();
        barrel.audioClip = clip("boom", 1.5f);
        return barrel;
    }
};

TEST_F(BarrelTest, AnArmedBarrelBurnsItsFuseThenExplodesAndIsSpent) {
    bureExplode& barrel = barrelAt({0, 0});
    engine::Ref<engine::SceneObject> object = barrel.object();
    runFrames(30);
    EXPECT_EQ(barrel.exp, 0) << "never by itself";
    barrel.explode();
    EXPECT_FALSE(hub.slowMotionGo) << "explode() needs exp 2";
    barrel.exp = 1;
    runFrames(11);  // 0.183 s
    EXPECT_EQ(barrel.exp, 1);
    runFrames(2);  // past 0.2 s
    EXPECT_EQ(barrel.exp, 0);
    EXPECT_TRUE(hub.slowMotionGo);
    // Only the look and the collider are switched off; the object itself stays, since its own
    // source is still playing the boom.
    EXPECT_FALSE(barrel.object().getComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(barrel.object().getComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(barrel.aSource->isPlaying());
    engine::SceneObject* effect = scene().find("explosion(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->localScale(), (Vec2{4, 4}));
    // It lingers for the length of its sound, 1.5 s of scaled time: 0.5 s in its own slow
    // motion (120 frames), then 1 s at full speed.
    runFrames(170);
    // The 1.5 s come to 120 + 60 = 180 frames, so the barrel is still there after 170 and gone
    // after 190.
    EXPECT_TRUE(object);
    runFrames(20);
    EXPECT_FALSE(object);
}

TEST_F(BarrelTest, ABarrelArmsItsNeighbourButNeverItself) {
    bureExplode& first = barrelAt({0, 0});
    bureExplode& second = barrelAt({5, 0});
    bureExplode& far = barrelAt({13, 0});
    // Setting 2 directly skips the fuse. The first barrel sits at the centre of its own blast, so
    // re-arming itself would leave it at 1 instead of 0.
    first.exp = 2;
    first.explode();
    EXPECT_EQ(first.exp, 0);
    EXPECT_EQ(second.exp, 1);
    EXPECT_EQ(far.exp, 0);
}

TEST_F(BarrelTest, ARowOfBarrelsGoesOffOneAfterAnotherEachInSlowMotion) {
    std::vector<bureExplode*> row;
    // Spacing of 5 lets each blast arm the next barrel. A reach of 10 would light two fuses at
    // once and break the check on the order.
    for (int i = 0; i < 10; ++i) row.push_back(&barrelAt({static_cast<float>(i) * 5, 0}));
    std::vector<engine::Ref<engine::SceneObject>> objects;
    // Early barrels can be removed while the chain still runs, 1.5 s of scaled time being at most
    // 6 s, so the loop looks at them through refs and not through the raw pointers.
    for (bureExplode* b : row) objects.emplace_back(b->object());
    std::vector<int> wentOff(row.size(), -1);
    row[0]->exp = 1;
    for (int frame = 0; frame < 60 * 10 && wentOff.back() < 0; ++frame) {
        runFrames(1);
        for (size_t i = 0; i < row.size(); ++i) {
            auto* look = objects[i] ? objects[i]->getComponent<engine::SpriteRenderer>() : nullptr;
            // A disabled renderer on a living object marks the explosion; the -1 test keeps the
            // first frame in which it was seen.
            if (wentOff[i] < 0 && look && !look->enabled()) {
                wentOff[i] = frame;
                EXPECT_TRUE(hub.slowMotionGo) << "barrel " << i;
            }
        }
    }
    for (size_t i = 1; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(wentOff[i], wentOff[i - 1]) << "one after another, never two in one frame";
    }
    // A last barrel that never went off would still hold -1 and slip under the upper limit below.
    EXPECT_GT(wentOff.back(), 0);
    // Nine fuses of 0.2 s, nearly all at a quarter speed: a little over seven seconds.
    EXPECT_LT(wentOff.back(), 60 * 8);
}

TEST_F(BarrelTest, AChainedExplosionDoesNotLengthenSlowMotionButOneAfterItStartsItAgain) {
    bureExplode& first = barrelAt({0, 0});
    bureExplode& second = barrelAt({5, 0});
    first.exp = 1;
    runFrames(13);
    ASSERT_TRUE(hub.slowMotionGo);
    ASSERT_EQ(second.exp, 1);
    float before = hub.slowMotionTimer;
    // 49 frames are 0.817 s, or 0.204 s at a quarter speed, just past the fuse.
    runFrames(49);  // the second fuse: 0.2 s at a quarter speed
    ASSERT_EQ(second.exp, 0);
    // The timer has grown by the scaled time alone, about 0.204; a restart by the second blast
    // would break this sum.
    EXPECT_NEAR(hub.slowMotionTimer, before + 49 * kFrame * 0.25f, 1e-3f);

    bureExplode& late = barrelAt({-40, 0});
    runFrames(200);
    // Slow motion must have ended first, or the last check could pass on what the earlier blasts
    // left running.
    ASSERT_FALSE(hub.slowMotionGo);
    late.exp = 1;
    runFrames(13);
    EXPECT_TRUE(hub.slowMotionGo);
}

TEST_F(BarrelTest, ADownFigureInTheRadiusIsThrownButNotKilledOrBledOnAgain) {
    bureExplode& barrel = barrelAt({0, 0});
    stick& standing = figureAt({2, 0});
    stick& lying = figureAt({-2, 0});
    lying.stayOff();
    // A kill sets health to 0, as the standing figure shows, so a surviving -2 proves that the
    // lying one was passed over.
    lying.health = -2;
    barrel.exp = 2;
    barrel.explode();
    EXPECT_FALSE(standing.stay);
    EXPECT_EQ(standing.health, 0);
    EXPECT_EQ(lying.health, -2);
    EXPECT_EQ(splashes(), 1);
    // A frame of 0.0167 s is shorter than a physics step of 0.02 s, so one frame might pass
    // without the throw showing in the velocity.
    runFrames(2);
    EXPECT_LT(partOf(lying).body()->velocity().x, -5);
}

TEST_F(BarrelTest, ASmokePuffGetsItsSizeRisesAndIsGoneAfterTwoSeconds) {
    engine::SceneObject& puff = scene().instantiate(smokePuffTemplate(), {0, 0});
    engine::Ref<engine::SceneObject> ref = puff;
    runFrames(1);
    float size = puff.localScale().x;
    EXPECT_GE(size, 0.25f);
    EXPECT_LE(size, 0.6f);
    EXPECT_EQ(puff.localScale().y, size);
    EXPECT_NEAR(puff.position().y, 0.01f, 1e-5f);
    runFrames(59);
    EXPECT_NEAR(puff.position().y, 0.6f, 1e-3f) << "a fixed 0.01 a frame";
    // 1 + 59 + 59 = 119 frames are 1.98 s, and three more make 2.03 s.
    runFrames(59);
    EXPECT_TRUE(ref);
    runFrames(3);
    EXPECT_FALSE(ref);
}

TEST_F(BarrelTest, TheSmokingBarrelPuffsTwoAtATimeAroundItself) {
    spawn(explosive("bure1"), {0, 0});
    runFrames(35);  // not yet 0.6 s
    EXPECT_EQ(countNamed("dim(Clone)"), 0);
    runFrames(3);
    EXPECT_EQ(countNamed("dim(Clone)"), 2);
    for (const auto& o : scene().objects()) {
        if (o->destroyed() || o->name() != "dim(Clone)") continue;
        EXPECT_LE(std::abs(o->position().x), 0.4f + 1e-4f);
        // The extra 0.03 allows for the rise of 0.01 a frame since the puffs appeared.
        EXPECT_LE(std::abs(o->position().y), 0.15f + 0.03f);
    }
    // 76 frames in all are 1.27 s, past the second pair at 1.2 s, while the first pair has not yet
    // lived its two seconds.
    runFrames(38);
    EXPECT_EQ(countNamed("dim(Clone)"), 4);
}

TEST_F(BarrelTest, TheSmokingBarrelKillsAStandingFigureByNameOnly) {
    engine::SceneObject& barrel = spawn(explosive("bure1"), {0, 0});
    barrel.getComponent<bure1>()->clip = {clip("a", 0.5f), clip("b", 0.5f)};
    stick& standing = figureAt({3, 0});
    stick& lying = figureAt({-3, 0});
    lying.stayOff();
    lying.health = 3;
    stick& impostor = figureAt({0, 3}, "dummy", "stick");
    runFrames(1);
    // All three are put on the barrel together, so only their name and state can explain the
    // different outcomes.
    for (stick* f : {&standing, &lying, &impostor}) partOf(*f).setPosition({0, 0.2f});
    runFrames(3);
    EXPECT_FALSE(standing.stay);
    EXPECT_EQ(standing.health, 0);
    EXPECT_TRUE(barrel.getComponent<bure1>()->aSource->isPlaying());
    EXPECT_EQ(lying.health, 3);
    EXPECT_TRUE(impostor.stay) << "the smoking barrel goes by the figure's name";
    EXPECT_EQ(splashes(), 0);
}

TEST_F(BarrelTest, TwoFiguresInOneFireShareItsCooldown) {
    spawn(explosive("vatra"), {0, 0});
    // Both stand in the flames, clear of the logs and of each other.
    stick& a = figureAt({-0.3f, 0.4f});
    stick& b = figureAt({0.3f, 0.4f});
    runFrames(90);  // 1.5 s: three burns of 3 between them, where a cooldown each would give six
    int burnt = (10 - a.health) + (10 - b.health);
    // Two to four whole burns are accepted around the expected three; separate cooldowns would
    // cost 18 health.
    EXPECT_GE(burnt, 6);
    EXPECT_LE(burnt, 12);
    EXPECT_EQ(burnt % 3, 0);
}

TEST_F(BarrelTest, FireBurnsByTagAndSparesTheFallen) {
    spawn(explosive("vatra"), {0, 0});
    stick& tagged = figureAt({0, 0.4f}, "someone", "stick");
    runFrames(6);
    EXPECT_EQ(tagged.health, 7);
    tagged.stayOff();
    tagged.health = 5;
    runFrames(60);
    EXPECT_EQ(tagged.health, 5);
}

TEST_F(BarrelTest, FireWithoutTheTagBurnsNobody) {
    spawn(explosive("vatra"), {0, 0});
    stick& untagged = figureAt({0, 0.4f}, "Stick(Clone)", "Untagged");
    // A tagged figure in the same place is burnt within 6 frames, so 40 are ample to show that the
    // name alone does not count.
    runFrames(40);
    EXPECT_EQ(untagged.health, 10);
}

}  // namespace
}  // namespace game::testing
