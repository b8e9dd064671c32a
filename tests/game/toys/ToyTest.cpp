/*
 * Tests the toys partly by simulated collisions, with a body thrown at another from about one unit
 * away, and partly by calling the click counters or sending taps. Results are read from the
 * renderer and colliders, the figure's health and the clones counted by name. Toys can stay in the
 * scene for a while after they break, so being hidden, being non-solid and being destroyed are
 * checked separately, the last through a Ref. Tests that loop over cases destroy their objects at
 * the end of each pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/items/Toys.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "game/core/stickPress.h"
#include "game/toys/ATM.h"
#include "game/toys/tank.h"
#include "tests/support/FloatingFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

const engine::Template& toy(const std::string& name) {
    return templateNamed(toyTemplates(), name);
}

class ToyTest : public FloatingTest {
  protected:
    // The hub needs the shard templates before a bottle breaks, since the pieces counted in the
    // bottle test are made from them.
    ToyTest() { hub.bottlePart = bottleShardTemplates(); }
    // A figure part that flies into whatever sits at the target.
    stick& thrownFigure(Vec2 from, Vec2 velocity, bool standing = true) {
        stick& figure = figureAt(from);
        // stayOff makes the figure limp, which the toys treat differently from a standing one.
        if (!standing) figure.stayOff();
        partOf(figure).body()->setVelocity(velocity);
        return figure;
    }
    bool visible(engine::SceneObject& o) {
        return o.getComponent<engine::SpriteRenderer>()->enabled();
    }
    bool solid(engine::SceneObject& o) {
        // One enabled collider is enough, so a false result means that all of them are off.
        for (auto* c : o.getComponents<engine::Collider>())
            if (c->enabled()) return true;
        return false;
    }
};

TEST_F(ToyTest, TheBalloonTakesABrightColourAndPopsAfterFiveSeconds) {
    engine::SceneObject& balloon = spawn(toy("balon"), {0, 0});
    balloon.getComponent<engine::SoundSource>()->clip = clip("pop", 0.1f);
    engine::Ref<engine::SceneObject> ref = balloon;
    engine::Color c = balloon.getComponent<engine::SpriteRenderer>()->color;
    // The hue may be any. A fully bright, fully saturated colour has its largest channel at 1 and
    // its smallest at 0 whatever the hue, so the test needs no fixed colour.
    float brightest = std::max({c.r, c.g, c.b}), darkest = std::min({c.r, c.g, c.b});
    EXPECT_FLOAT_EQ(brightest, 1) << "full value";
    EXPECT_FLOAT_EQ(darkest, 0) << "full saturation";
    // Frame 299 is 4.983 s and frame 301 is 5.017 s, either side of the pop. The later waits end
    // at 5.983 s and 6.033 s, either side of the removal. The clip lasts just 0.1 s, so the
    // remaining second does not come from its length.
    runFrames(299);
    EXPECT_TRUE(visible(balloon));
    EXPECT_TRUE(solid(balloon));
    runFrames(2);
    EXPECT_FALSE(visible(balloon));
    EXPECT_FALSE(solid(balloon));
    EXPECT_TRUE(balloon.getComponent<engine::SoundSource>()->isPlaying());
    runFrames(58);
    EXPECT_TRUE(ref);
    runFrames(3);
    EXPECT_FALSE(ref) << "gone a second after the pop";
}

TEST_F(ToyTest, TheCashMachinePaysOnEveryFourthTouchAfterADelay) {
    engine::SceneObject& machine = spawn(toy("atm1"), {0, 0});
    auto& atm = *machine.getComponent<ATM>();
    machine.getComponent<engine::SoundSource>()->clip = clip("payout", 0.5f);
    for (int touch = 1; touch <= 8; ++touch) {
        atm.IncreaseClick();
        // The counter wraps to 0 on the fourth touch instead of growing on.
        EXPECT_EQ(atm.clicks, touch % 4);
        if (touch % 4 == 0) {
            EXPECT_TRUE(machine.getComponent<engine::SoundSource>()->isPlaying());
            // The sound starts at once but the note comes later: 71 frames are 1.183 s and 73 are
            // 1.217 s. On touch 8 the count must therefore still be 1 after the first wait and 2
            // after the second.
            runFrames(71);  // 1.18 s
            EXPECT_EQ(countNamed("novcanica(Clone)"), touch / 4 - 1);
            runFrames(2);
            EXPECT_EQ(countNamed("novcanica(Clone)"), touch / 4);
        }
    }
    engine::SceneObject* note = scene().find("novcanica(Clone)");
    ASSERT_NE(note, nullptr);
    ASSERT_EQ(hub.globalList.size(), 2u) << "banknotes are listed, so delete-all takes them";
    EXPECT_EQ(hub.globalList[0].get(), note);
}

TEST_F(ToyTest, TheSafeSpillsOneToThreeListedCoinsOnEveryThirdTouch) {
    engine::SceneObject& safe = spawn(toy("sef1"), {0, 0});
    auto& counter = *safe.getComponent<tank>();
    // The number of coins is not fixed, so each spill is measured as the growth of the list since
    // the last one.
    size_t listed = 0;
    for (int touch = 1; touch <= 9; ++touch) {
        counter.increaseClick();
        EXPECT_EQ(counter.clicks, touch % 3);
        if (touch % 3 != 0) {
            EXPECT_EQ(hub.globalList.size(), listed);
            continue;
        }
        size_t spilled = hub.globalList.size() - listed;
        EXPECT_GE(spilled, 1u);
        EXPECT_LE(spilled, 3u);
        listed = hub.globalList.size();
        for (const auto& coin : hub.globalList) EXPECT_EQ(coin->name(), "novcic(Clone)");
    }
    runFrames(2);
    for (const auto& coin : hub.globalList) EXPECT_GE(coin->body()->velocity().y, 0);
}

TEST_F(ToyTest, TheSafeCrushesAStandingFigureOnlyWhenItHitsFast) {
    struct Case {
        Vec2 velocity;
        bool standing;
        bool crushed;
    };
    // The limit depends on direction: a speed of 5 crushes from above but not from the side, where
    // 7 does. The last case is fast enough but meets a limp figure.
    const Case cases[] = {
        {{0, -5}, true, true}, {{0, -3}, true, false},  {{7, 0}, true, true},
        {{5, 0}, true, false}, {{0, -8}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.velocity.x << "," << c.velocity.y);
        engine::SceneObject& safe = spawn(toy("sef1"), {0, 0});
        // Starts the safe one unit back along its path: a velocity of (0, -5) puts it at (0, 1),
        // above the figure, and (7, 0) puts it at (-1, 0).
        Vec2 from = c.velocity.normalized() * -1.0f;
        safe.setPosition(from);
        stick& figure = figureAt({0, 0}, "Stick(Clone)", "stick", "glava");
        if (!c.standing) figure.stayOff();
        int before = splashes();
        runFrames(1);
        safe.body()->setVelocity(c.velocity * 1.1f);
        runFrames(20);
        // A limp figure has stay off already, so this check cannot tell whether it was crushed;
        // the splash count below does. That count is a difference because earlier cases leave
        // splashes of their own.
        EXPECT_EQ(!figure.stay, c.crushed || !c.standing);
        EXPECT_EQ(splashes() - before, c.crushed ? 1 : 0);
        scene().destroy(safe);
        scene().destroy(figure.object());
        runFrames(1);
    }
}

TEST_F(ToyTest, TheGiftBagCountsTapsOnlyWhileHeld) {
    engine::SceneObject& bag = spawn(toy("kesa"), {0, 0});
    // A frame runs between press and release so that the bag is really held for a moment.
    auto tap = [&](Vec2 at) {
        down(at);
        runFrames(1);
        up(at);
        runFrames(1);
    };
    // Four misses equal the number of taps a gift takes. Had they counted, the gift would appear
    // before the fourth tap on the bag.
    for (int i = 0; i < 4; ++i) tap({5, 5});  // beside the bag: nothing held
    EXPECT_EQ(countNamed("poklon(Clone)"), 0);
    for (int i = 0; i < 3; ++i) tap({0, 0});
    EXPECT_EQ(countNamed("poklon(Clone)"), 0);
    tap({0, 0});
    ASSERT_EQ(countNamed("poklon(Clone)"), 1);
    engine::SceneObject* gift = scene().find("poklon(Clone)");
    EXPECT_NEAR(gift->position().y - bag.position().y, 0.8f, 0.1f);
    EXPECT_EQ(hub.globalList.back().get(), gift);
}

TEST_F(ToyTest, TheBottleBreaksOnAFastFigurePartAndHurtsOnlyAStandingFigure) {
    struct Case {
        float speed;
        bool standing;
        bool breaks;
    };
    const Case cases[] = {{9, true, true}, {6, true, false}, {9, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        engine::SceneObject& bottle = spawn(toy("flasa"), {0, 0});
        bottle.getComponent<engine::SoundSource>()->clip = clip("glass", 0.3f);
        engine::Ref<engine::SceneObject> ref = bottle;
        stick& figure = thrownFigure({-1, 0}, {c.speed, 0}, c.standing);
        int health = figure.health;
        // Twelve frames are 0.2 s, in which a part at 6 covers 1.2 units and one at 9 covers 1.8,
        // enough to cross the one-unit gap in the cases here.
        runFrames(12);
        EXPECT_EQ(!visible(bottle), c.breaks);
        EXPECT_EQ(!solid(bottle), c.breaks);
        // Four shards are shared among three kinds, so the kinds are summed rather than counted
        // one by one.
        EXPECT_EQ(countNamed("staklo1(Clone)") + countNamed("staklo2(Clone)") +
                      countNamed("staklo3(Clone)"),
                  c.breaks ? 4 : 0);
        EXPECT_EQ(health - figure.health, c.breaks && c.standing ? 4 : 0);
        if (c.breaks) {
            runFrames(60 * 4 + 5);
            EXPECT_EQ(countNamed("staklo2(Clone)"), 0) << "shards last 4 s";
            EXPECT_TRUE(ref);
            runFrames(60 * 2);
            EXPECT_FALSE(ref) << "the bottle is gone 6 s after it broke";
        }
        // A broken bottle has already removed itself by now, and following the empty Ref would
        // fail; an unbroken one still has to be cleared away.
        if (ref) scene().destroy(*ref);
        scene().destroy(figure.object());
        runFrames(1);
    }
}

TEST_F(ToyTest, AStillBottleStruckByAStillPartStaysWhole) {
    engine::SceneObject& bottle = spawn(toy("flasa"), {0, 0});
    // At 12 the bottle closes in faster than the part speed of 9 that breaks it in the test above,
    // yet it stays whole because the part is at rest.
    bottle.body()->setVelocity({-12, 0});  // the bottle's own speed does not count
    figureAt({-1, 0});
    runFrames(12);
    EXPECT_TRUE(visible(bottle));
}

TEST_F(ToyTest, NunchucksHurtAtMostOnceAQuarterSecond) {
    engine::SceneObject& item = spawn(toy("nuncake"), {0, 0});
    ASSERT_EQ(item.childCount(), 2u);
    engine::SceneObject& swung = *item.child(0);
    for (engine::SceneObject* piece : item.children()) piece->body()->setGravityScale(0);
    stick& first = figureAt({5, 5});
    stick& second = figureAt({-5, 5});
    runFrames(1);
    // The stick flies at the figure from one unit away.
    auto swingAt = [&](stick& target, float side) {
        // Both bodies are put back at the same height and distance before a swing, so an earlier
        // knock cannot make the next one miss. Six frames at 15 cover up to 1.5 units.
        partOf(target).setPosition({side, 0.35f});
        partOf(target).body()->setVelocity({0, 0});
        swung.setPosition({0, 0.35f});
        swung.body()->setVelocity({15 * side, 0});
        runFrames(6);
    };
    swingAt(first, 1);
    EXPECT_EQ(first.health, 6);
    swingAt(second, -1);  // within 0.25 s of the first hit
    EXPECT_EQ(second.health, 10);
    // The first hit fell within the first 6 frames. Another 6 for the refused swing and these 10
    // make at least 16 frames, or 0.267 s, which is past the quarter second.
    runFrames(10);
    swingAt(second, -1);
    EXPECT_EQ(second.health, 6);
}

TEST_F(ToyTest, NunchucksThatBarelyMoveDoNoHarm) {
    engine::SceneObject& item = spawn(toy("nuncake"), {0, 0});
    for (engine::SceneObject* piece : item.children()) piece->body()->setGravityScale(0);
    stick& figure = figureAt({0.5f, 0.35f});
    runFrames(1);
    // The piece starts half a unit from the figure and moves at 6, against 15 in the test above,
    // so contact alone must not cost health.
    item.child(0)->body()->setVelocity({6, 0});
    runFrames(20);
    EXPECT_EQ(figure.health, 10);
}

TEST_F(ToyTest, DeletingOneNunchuckDeletesTheWholeItem) {
    engine::SceneObject& item = spawn(toy("nuncake"), {0, 0});
    engine::Ref<engine::SceneObject> whole = item;
    // The sibling gets its own Ref, since a plain reference to it would dangle once the item is
    // gone.
    engine::Ref<engine::SceneObject> other = item.child(1);
    scene().destroy(*item.child(0));
    runFrames(1);
    EXPECT_FALSE(whole);
    EXPECT_FALSE(other);
}

}  // namespace
}  // namespace game::testing
