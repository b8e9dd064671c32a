/*
 * Tests guns, blades, the bow and the trumpet in a small scene with a distant floor and one-part
 * figures that float in place. A test spawns an item from its template, calls hold() in place of a
 * finger, and advances time with runSteps(), whose frames of 0.02 s make step counts stand for
 * times. Results are read from the figure's health and flags, from the item's rotation, and from
 * the number of live objects with a given name. The tag and damage tables are checked directly,
 * without running time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/items/Blood.h"
#include "content/items/Weapons.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/stick.h"
#include "game/core/stickPress.h"
#include "game/weapons/Luk.h"
#include "game/weapons/Truba.h"
#include "game/weapons/metak1.h"
#include "game/weapons/puska.h"
#include "tests/support/GameFixture.h"

namespace game::testing {
namespace {

class WeaponTest : public GameTest {
  protected:
    WeaponTest() {
        // The template for blood, which the bullet test later looks for in the scene by its clone
        // name.
        hub.krvObject = &bloodTemplate();
        // The resting look comes first and the ready look second; the bow test compares against
        // these indices.
        hub.luk = {engine::loadSprite("weapons/luk_rest"), engine::loadSprite("weapons/luk_ready")};
        engine::SceneObject& wall = scene().createObject("floor");
        wall.setPosition({0, -20});
        wall.addComponent<engine::BoxCollider>(engine::Vec2{100, 1});
    }
    // A one-part figure: a root with `stick` and a floating torso.
    stick& figureAt(engine::Vec2 at, const char* partTag = "telo1") {
        engine::SceneObject& root = scene().createObject("Stick(Clone)");
        root.setTag("stick");
        root.addComponent<engine::SoundSource>();
        auto& figure = root.addComponent<stick>();
        // Made before the torso so that the torso becomes child 1. The head has no collider or
        // body, so nothing can hit it.
        scene().createObject("glava", &root).setPosition(at + engine::Vec2{0, 0.6f});
        engine::SceneObject& torso = scene().createObject("telo", &root);  // the second child
        torso.setTag(partTag);
        torso.setPosition(at);
        // Without gravity the torso stays where the test put it, and the expected aim angles stay
        // true.
        torso.addComponent<engine::RigidBody>().setGravityScale(0);
        // The torso's collider is the only entry here, so childrens[0] leads to the torso.
        figure.childrens.emplace_back(
            &torso.addComponent<engine::BoxCollider>(engine::Vec2{0.4f, 1}));
        return figure;
    }
    engine::SceneObject& spawn(const engine::Template& t, engine::Vec2 at) {
        engine::SceneObject& item = scene().instantiate(t, at);
        // Keeps the item from falling during long runs, which would shift both its aim and the
        // path of its shots.
        item.body()->setGravityScale(0);
        return item;
    }
    // Numbers count from 1 while the list counts from 0, so firearm(1) is the first template.
    const engine::Template& firearm(int n) {
        return *firearmTemplates()[static_cast<size_t>(n - 1)];
    }
    const engine::Template& melee(const std::string& name) {
        return templateNamed(meleeTemplates(), name);
    }
    static void hold(engine::SceneObject& item, bool on = true) {
        item.getComponent<stickPress>()->press = on;
    }
    int bulletsAlive() { return static_cast<int>(countNamed("metak(Clone)")); }
    // Destroyed objects can still be in the scene's list, so they are left out of the count.
    size_t countNamed(const std::string& name) {
        size_t n = 0;
        for (auto& o : scene().objects()) n += !o->destroyed() && o->name() == name;
        return n;
    }
    void runSteps(int steps) {
        // Fifty steps make one second. The gun's half second is passed at step 26, with 0.52 s
        // gathered.
        for (int i = 0; i < steps; ++i) engine.runFrame(0.02f);
    }

    // Default member initialisers run before the constructor's body, so the hub exists by the time
    // the body fills it in.
    display& hub = makeHub();
};

// Firing and melee are separate answers, because an item can do both.
struct TagCase {
    const char* tag;
    const char* name;
    bool fires;
    bool melee;
};

class PuskaTagTest : public WeaponTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(PuskaTagTest, TheTagDecidesBetweenFiringAndMelee) {
    const TagCase& c = GetParam();
    engine::SceneObject& item = scene().createObject(c.name);
    item.setTag(c.tag);
    auto& weapon = item.addComponent<puska>();
    EXPECT_EQ(weapon.fires(), c.fires);
    EXPECT_EQ(weapon.hitsInMelee(), c.melee);
}

// A known tag settles the matter. Untagged items are told apart by name: "thing(Clone)" both fires
// and hits, while "handlampa1(Clone)" and "laser1(Clone)" only fire.
INSTANTIATE_TEST_SUITE_P(Cases, PuskaTagTest,
                         ::testing::Values(TagCase{"gun", "puska1(Clone)", true, false},
                                           TagCase{"noz", "noz1(Clone)", false, true},
                                           TagCase{"soker", "soker1(Clone)", false, true},
                                           TagCase{"busilica", "busilica1(Clone)", false, true},
                                           TagCase{"Untagged", "thing(Clone)", true, true},
                                           TagCase{"Untagged", "handlampa1(Clone)", true, false},
                                           TagCase{"Untagged", "laser1(Clone)", true, false}));

// The whole name is the key, so "noz1(Clone)" gives 4 but "noz1" gives 0. A name that isn't in the
// table does no damage.
TEST(DamageTables, MeleeByInstanceNameAndLedenicaOnlyWithoutTheSuffix) {
    EXPECT_EQ(puska::meleeDamage("noz1(Clone)"), 4);
    EXPECT_EQ(puska::meleeDamage("metla(Clone)"), 3);
    EXPECT_EQ(puska::meleeDamage("sekira1(Clone)"), 5);
    EXPECT_EQ(puska::meleeDamage("ledenica"), 5);
    EXPECT_EQ(puska::meleeDamage("ledenica(Clone)"), 0);
    EXPECT_EQ(puska::meleeDamage("star(Clone)"), 2);
    EXPECT_EQ(puska::meleeDamage("soker1(Clone)"), 0);
    EXPECT_EQ(puska::meleeDamage("noz1"), 0);
}

TEST(DamageTables, BulletsByTheirShootersName) {
    EXPECT_EQ(metak1::bulletDamage("puska1(Clone)"), 4);
    EXPECT_EQ(metak1::bulletDamage("puska9(Clone)"), 4);
    EXPECT_EQ(metak1::bulletDamage("puska5(Clone)"), 3);
    EXPECT_EQ(metak1::bulletDamage("tenk2(Clone)"), 10);
    EXPECT_EQ(metak1::bulletDamage("tenk1(Clone)"), 0);
    // An empty name is a valid question and gives 0, as any unlisted shooter does.
    EXPECT_EQ(metak1::bulletDamage(""), 0);
}

TEST_F(WeaponTest, AHeldGunAimsAtTheNearestTorsoAndFiresEveryHalfSecond) {
    figureAt({-4, 3});
    engine::SceneObject& gun = spawn(firearm(1), {0, 0});
    hold(gun);
    runSteps(1);
    // Aiming from the origin at (-4, 3) gives about 143.13 degrees; 57.29578 turns radians into
    // degrees.
    EXPECT_NEAR(gun.rotation(), std::atan2(3.0f, -4.0f) * 57.29578f, 1e-3);
    // With the step above this makes 24 steps, or 0.48 s. Two more reach 0.52 s and the first
    // shot, and another 26 reach 1.04 s and the second.
    runSteps(23);  // 0.48 s gathered
    EXPECT_EQ(bulletsAlive(), 0);
    runSteps(2);
    EXPECT_EQ(bulletsAlive(), 1);
    runSteps(26);
    EXPECT_EQ(bulletsAlive(), 2);
}

// Aiming left, a gun, a blade or the trumpet turns over so that its grip stays below, and back
// when it aims right again.
TEST_F(WeaponTest, AHeldItemAimingLeftTurnsOverToStayUpright) {
    // Goes from the torso's collider up to the root and down to child 1, which is the torso again.
    engine::SceneObject& torso = *figureAt({-4, 1}).childrens[0]->object().parent()->child(1);
    // The items stand three units apart in height so that they don't get in each other's way.
    engine::SceneObject* items[] = {&spawn(firearm(1), {0, 0}), &spawn(melee("sekira1"), {0, -3}),
                                    &spawn(trumpetTemplate(), {0, 3})};
    for (engine::SceneObject* item : items) hold(*item);
    runSteps(1);
    for (engine::SceneObject* item : items) {
        // Only y is mirrored. The item has turned by about half a circle to point left, which
        // would put its grip on top; flipping y brings it back below without changing where it
        // points.
        EXPECT_EQ(item->localScale().y, -1) << item->name();
        EXPECT_EQ(item->localScale().x, 1) << item->name();
    }
    torso.setPosition({4, 1});
    runSteps(1);
    for (engine::SceneObject* item : items) EXPECT_EQ(item->localScale().y, 1) << item->name();
}

// Holds a function instead of a template, so the template is looked up when the test runs. The bow
// and the trumpet already have such functions, while guns and melee items come in lists and need
// the two small ones below.
struct SpinCase {
    const char* name;
    const engine::Template& (*item)();
};
const engine::Template& firstFirearm() {
    return *firearmTemplates()[0];
}
const engine::Template& firstMeleeItem() {
    return *meleeTemplates()[0];
}

class AimSpinTest : public WeaponTest, public ::testing::WithParamInterface<SpinCase> {};

// An item grabbed while still tumbling points where it aims, step after step.
TEST_P(AimSpinTest, AHeldItemStopsSpinningAndPointsAtItsAim) {
    figureAt({-4, 3});
    engine::SceneObject& item = spawn(GetParam().item(), {0, 0});
    item.body()->setAngularVelocity(400);
    hold(item);
    float aim = std::atan2(3.0f, -4.0f) * 57.29578f;
    for (int step = 0; step < 20; ++step) {  // before the first shot can nudge the target
        runSteps(1);
        // The difference is normalised because two angles a full turn apart, such as 143 and -217,
        // point the same way.
        ASSERT_NEAR(engine::normalizeAngle(item.rotation() - aim), 0, 0.01f) << step;
        // The physics body has to turn along with the object, or the next step would bring the old
        // angle back.
        ASSERT_NEAR(item.body()->rotation(), item.rotation(), 1e-3) << step;
    }
    EXPECT_FLOAT_EQ(item.body()->angularVelocity(), 0);
}

INSTANTIATE_TEST_SUITE_P(Items, AimSpinTest,
                         ::testing::Values(SpinCase{"Gun", firstFirearm},
                                           SpinCase{"MeleeItem", firstMeleeItem},
                                           SpinCase{"Bow", bowTemplate},
                                           SpinCase{"Trumpet", trumpetTemplate}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(WeaponTest, WithoutATorsoAHeldGunIsNotTurnedButStillFires) {
    engine::SceneObject& gun = spawn(firearm(3), {0, 0});
    // An angle other than zero, so that a gun left alone can be told from one that was reset.
    gun.setRotation(30);
    hold(gun);
    runSteps(26);
    EXPECT_FLOAT_EQ(gun.rotation(), 30);
    EXPECT_EQ(bulletsAlive(), 1);
    engine::SceneObject* bullet = scene().find("metak(Clone)");
    // The muzzle offset turned with the gun, and the push points out of the muzzle.
    engine::Vec2 out = bullet->position() - gun.position();
    // The muzzle lies 0.55 along the barrel and 0.05 above it, which is about 5.2 degrees off.
    // With the gun at 30 degrees the bullet should leave at about 35.2.
    EXPECT_NEAR(std::atan2(out.y, out.x) * 57.29578f, 30 + std::atan2(0.05f, 0.55f) * 57.29578f,
                0.5f);
    // A positive dot product means the bullet moves away from the gun, not back through it.
    EXPECT_GT(engine::dot(bullet->body()->velocity(), out), 0);
}

TEST_F(WeaponTest, TheFireTimerKeepsItsValueWhileNotHeld) {
    engine::SceneObject& gun = spawn(firearm(2), {0, 0});
    hold(gun);
    runSteps(20);  // 0.4 s
    hold(gun, false);
    runSteps(100);
    // The timer is stopped, not reset: 0.4 s from the first hold is still there after two seconds
    // of rest. Six more steps add 0.12 s and pass the half second.
    EXPECT_NEAR(gun.getComponent<puska>()->timer, 0.4f, 1e-4);
    hold(gun);
    runSteps(6);  // past 0.5 s in all
    EXPECT_EQ(bulletsAlive(), 1);
}

TEST_F(WeaponTest, AKnifeAimsButNeverFires) {
    figureAt({0, 5});
    engine::SceneObject& knife = spawn(melee("noz1"), {0, 0});
    hold(knife);
    // Two seconds, in which a held gun would have fired several times.
    runSteps(100);
    EXPECT_NEAR(knife.rotation(), 90, 1e-3);
    EXPECT_EQ(bulletsAlive(), 0);
}

TEST_F(WeaponTest, ABulletHurtsOnceByItsShootersNameAndBleeds) {
    // Both figures stand on the line of fire, so a bullet that went on after its first hit would
    // show on the far one.
    stick& near = figureAt({3, 0});
    stick& far = figureAt({5, 0});
    engine::SceneObject& gun = spawn(firearm(4), {0, 0});  // 3 points a bullet
    hold(gun);
    runSteps(26);
    // Gives the bullet time to fly. The 46 steps come to 0.92 s, still short of the second shot,
    // so exactly one bullet's 3 points are missing from 10.
    runSteps(20);
    EXPECT_EQ(near.health, 7);
    EXPECT_EQ(far.health, 10);
    EXPECT_NE(scene().find("blood(Clone)"), nullptr);
}

TEST_F(WeaponTest, ABulletFromAGoneShooterDoesNoDamage) {
    stick& target = figureAt({2, 0});
    engine::SceneObject& bullet = scene().instantiate(bulletTemplate(), {0, 0});
    // Without a shooter there is no name to look the damage up by. The hit must neither take
    // health nor knock the figure down.
    bullet.getComponent<metak1>()->father = nullptr;
    // At 20 units a second the bullet would cover 8 units in these 20 steps, well past the target
    // at 2.
    bullet.body()->setVelocity({20, 0});
    runSteps(20);
    EXPECT_EQ(target.health, 10);
    EXPECT_TRUE(target.stay);
}

TEST_F(WeaponTest, MeleeHitsHurtAtMostOncePerCooldown) {
    stick& target = figureAt({0.9f, 0});
    engine::SceneObject& axe = spawn(melee("sekira1"), {-0.5f, 0});
    hold(axe);
    // Moved through the body and not by setting the position, so that the physics step carries the
    // axe into the torso and a contact begins.
    axe.body()->movePosition({0.5f, 0});
    runSteps(2);  // the contact begins once the axe is in
    EXPECT_EQ(target.health, 5);
    for (int i = 0; i < 5; ++i) {  // swing out and back in within 0.2 s
        // Goes out on even steps and in on odd ones, so the contact can begin again within a tenth
        // of a second. A second counted hit would take the health from 5 to 0.
        axe.body()->movePosition({i % 2 ? 0.6f : -0.6f, 0});
        runSteps(1);
    }
    EXPECT_EQ(target.health, 5);
}

TEST_F(WeaponTest, AGunTouchingAFigureDoesNotHurtIt) {
    stick& target = figureAt({0.9f, 0});
    engine::SceneObject& gun = spawn(firearm(1), {-0.5f, 0});
    hold(gun);
    gun.body()->movePosition({0.5f, 0});
    // The same swing as the axe makes, so contact does happen, and 0.1 s is too short for the gun
    // to fire and confuse the result.
    runSteps(5);
    EXPECT_EQ(target.health, 10);
}

TEST_F(WeaponTest, TheShockerKnocksDownAndTheDrillTearsApart) {
    stick& shocked = figureAt({0.9f, 0});
    engine::SceneObject& shocker = spawn(melee("soker1"), {-0.3f, 0});
    hold(shocker);
    shocker.body()->movePosition({0.5f, 0});
    runSteps(2);
    EXPECT_FALSE(shocked.stay);
    EXPECT_EQ(countNamed("strujaEffect(Clone)"), 1u);

    // Ten units from the first figure, so this is the nearest torso for the drill and the shocker
    // can't reach it.
    stick& drilled = figureAt({10.9f, 0});
    engine::SceneObject& drill = spawn(melee("busilica1"), {9.7f, 0});
    hold(drill);
    drill.body()->movePosition({10.5f, 0});
    runSteps(2);
    // Being torn apart shows in the figure as a cleared joint flag and a started timer, unlike the
    // knock-down above, which clears stay.
    EXPECT_FALSE(drilled.joint);
    EXPECT_TRUE(drilled.timer);
}

TEST_F(WeaponTest, TheBowShootsOneArrowASecondAndChangesItsLook) {
    hub.luk = {engine::loadSprite("weapons/luk_rest"), engine::loadSprite("weapons/luk_ready")};
    engine::SceneObject& bow = spawn(bowTemplate(), {0, 0});
    auto& look = *bow.getComponent<engine::SpriteRenderer>();
    EXPECT_EQ(look.sprite, hub.luk[1]);  // the first run sets the ready look at once
    runSteps(1);
    EXPECT_EQ(look.sprite, hub.luk[0]);  // not held: resting
    runSteps(60);                        // the creation run has ended without shooting
    hold(bow);
    runSteps(1);
    EXPECT_EQ(look.sprite, hub.luk[1]);
    // The bow's first child is shown while the bow is held and hidden after the release.
    EXPECT_TRUE(bow.child(0)->activeSelf());
    // The first arrow comes after 51 held steps, or 1.02 s, and the second after another 50.
    runSteps(50);  // 1 s after the grab
    EXPECT_EQ(countNamed("strela(Clone)"), 1u);
    runSteps(50);
    EXPECT_EQ(countNamed("strela(Clone)"), 2u);
    hold(bow, false);
    runSteps(60);
    EXPECT_EQ(countNamed("strela(Clone)"), 2u);
    EXPECT_FALSE(bow.child(0)->activeSelf());
}

TEST_F(WeaponTest, AQuickReleaseAndRegrabLeavesTwoChains) {
    engine::SceneObject& bow = spawn(bowTemplate(), {0, 0});
    runSteps(60);
    hold(bow);
    runSteps(10);
    hold(bow, false);
    runSteps(2);
    hold(bow);  // within the first run's second: it will shoot too
    // By now 52 steps, or 1.04 s, have passed since the first grab but only 0.8 s since the
    // second, so just the first chain has shot.
    runSteps(40);
    EXPECT_EQ(countNamed("strela(Clone)"), 1u);
    runSteps(150);  // two chains: two arrows a second
    // At the end the first chain has run for about 4.04 s and the second for 3.8 s, which gives 4
    // + 3 = 7 arrows. A single chain couldn't get beyond 4.
    EXPECT_GE(countNamed("strela(Clone)"), 6u);
}

TEST_F(WeaponTest, TheTrumpetFellsOnlyTheNearestStandingTorsoWithinStrictlyThreeUnits) {
    stick& lying = figureAt({2, 0});
    // Knocked down before the trumpet is held. The distances are 2 for the lying figure, 2.5 for
    // the standing one and exactly 3 for the last.
    lying.stayOff();
    stick& standing = figureAt({-2.5f, 0});
    stick& exact = figureAt({0, 3});
    engine::SceneObject& trumpet = spawn(trumpetTemplate(), {0, 0});
    // A clip made in memory gives the sound source something to play without loading a file.
    auto tune = std::make_shared<engine::SoundClipData>();
    tune->samples.resize(44100);
    trumpet.getComponent<engine::SoundSource>()->clip = tune;
    hold(trumpet);
    runSteps(5);
    EXPECT_TRUE(standing.stay);  // the lying one is nearer and shields it
    EXPECT_TRUE(exact.stay);
    EXPECT_TRUE(trumpet.child(0)->activeSelf());

    // With the lying figure gone, the one at 2.5 is the nearest and within reach, so it falls.
    scene().destroy(lying.object());
    runSteps(2);
    EXPECT_FALSE(standing.stay);
    EXPECT_TRUE(exact.stay);  // nearest now, but exactly 3 away is not less than 3
    // Leaves the figure at exactly 3 as the sole candidate, so only the distance limit can be what
    // spares it.
    scene().destroy(standing.object());
    runSteps(2);
    EXPECT_TRUE(exact.stay);

    hold(trumpet, false);
    runSteps(1);
    // The trumpet's first child is active just while the trumpet is held, and one step after the
    // release is enough to hide it.
    EXPECT_FALSE(trumpet.child(0)->activeSelf());
}

}  // namespace
}  // namespace game::testing
