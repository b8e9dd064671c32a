/*
 * Checks items that work by touching something: wearables, hats and food on a figure, ornaments on
 * the tree, hats and brooms on the snowman, and a fast snowball. The looks already hang on their
 * targets as inactive children, so wearing an item means that one child is switched on and the
 * item is used up. The wearable tests put a held item onto its target and let the physics report
 * the contact; a refused item must still exist afterwards. The snowball tests use floating figures
 * of one part and give the ball a speed instead of holding it.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/items/Blood.h"
#include "content/items/Catalog.h"
#include "content/items/Weapons.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Metla.h"
#include "game/core/stick.h"
#include "game/core/stickPress.h"
#include "tests/support/FloatingFixture.h"
#include "tests/support/RoomFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Finds a catalogue item by its template name. An unknown name marks the test as failed without
// stopping it, so the first entry is returned to keep the reference valid, which needs a catalogue
// that is not empty.
const engine::Template& item(const std::string& name) {
    for (const CatalogEntry& e : catalog())
        if (e.item->name == name) return *e.item;
    ADD_FAILURE() << "no card for " << name;
    return *catalog()[0].item;
}

// The sound library is empty in tests: clips that last, so that playing can be heard.
engine::SoundClip clip(const char* name) {
    auto data = std::make_shared<engine::SoundClipData>();
    data->name = name;
    data->samples.resize(22050);
    return data;
}

// The real room and its standing figure; items are pressed onto things as a finger would.
class WearablesTest : public RoomTest {
  protected:
    WearablesTest() {
        loadRoom();
        figure = scene().find("Stick(Clone)")->getComponent<stick>();
        // Filled after the room has loaded, because the hub exists only from then on. Slot 2 is
        // the sound the food test expects from the figure that eats.
        hub->stickDead = {clip("cry1"), clip("cry2")};
        hub->sounds[2] = clip("eat");
        runFrames(30);  // standing still
    }
    engine::SceneObject& root() { return figure->object(); }
    engine::SceneObject& part(size_t i) { return *root().child(i); }
    // The first index picks a child of the figure's root and the second a child of that part:
    // look(0, 1) is the glasses on the head and look(1, 0) the tie on the torso.
    engine::SceneObject& look(size_t p, size_t l) { return *part(p).child(l); }

    // A weightless item that the finger holds.
    engine::SceneObject& held(const std::string& name, Vec2 at = {6, 2}) {
        engine::SceneObject& o = scene().instantiate(item(name), at);
        o.body()->setGravityScale(0);
        // Both sides of a grab are set, the item's own flag and the hub's pressed instance, so
        // that expectUsedUp can check that the hub lets go of an item that is gone.
        o.getComponent<stickPress>()->press = true;
        hub->pressedInst = o;
        return o;
    }
    // Brings the item onto the target and lets the contact happen.
    void pressOnto(engine::SceneObject& o, const engine::SceneObject& target) {
        // The target's position is read once, so the target should be at rest. With its speed set
        // to zero the item does not drift off on earlier motion, and the frames that follow give
        // the physics time to report the contact.
        o.setPosition(target.position());
        o.body()->setVelocity({0, 0});
        runFrames(3);
    }
    // The item did its work and is gone, and the hand is empty.
    void expectUsedUp(const engine::Ref<engine::SceneObject>& used) {
        EXPECT_FALSE(used);
        EXPECT_FALSE(hub->pressedInst);
    }
    // A prop dropped onto the floor at x.
    engine::SceneObject& prop(const std::string& name, float x) {
        engine::SceneObject& o = scene().instantiate(item(name), {x, kFloorTop + 2});
        // Lets the prop land before pressOnto reads its position.
        runFrames(30);
        return o;
    }

    // Valid only while the room's figure lives. The test that destroys the figure looks at a Ref
    // afterwards and no longer at this pointer.
    stick* figure = nullptr;
};

TEST_F(WearablesTest, EachWearableShowsItsLookOnWhicheverPartItTouches) {
    struct Case {
        const char* name;
        // A pointer to a member, so that each row names the flag on the figure that goes with its
        // look.
        bool stick::*flag;
        size_t part, look;  // where the look hangs
        size_t touched;     // the part it is pressed onto: head, torso or a leg
    };
    // The part touched need not be the part that shows the look: the beard is pressed onto part 8,
    // a leg, and appears on part 0, the head, as child 4.
    const Case cases[] = {
        {"naocare1", &stick::naocare, 0, 1, 0},
        {"kapa", &stick::mask, 0, 2, 1},
        {"beard", &stick::beard, 0, 4, 8},
        {"kravata", &stick::kravata, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be off beforehand, or finding it on afterwards would say nothing about the item.
        ASSERT_FALSE(look(c.part, c.look).activeSelf());
        engine::SceneObject& wearable = held(c.name);
        engine::Ref<engine::SceneObject> ref = wearable;
        pressOnto(wearable, part(c.touched));
        EXPECT_TRUE(look(c.part, c.look).activeSelf());
        EXPECT_TRUE(figure->*c.flag);
        expectUsedUp(ref);
    }
    // The kapa sets the flag named mask but shows child 2. Child 6 belongs to the maska and must
    // have stayed off.
    EXPECT_FALSE(look(0, 6).activeSelf()) << "the mask was never worn";
}

TEST_F(WearablesTest, TheBeardAndTheMaskShareOneFaceAndNoLookIsGivenTwice) {
    engine::Ref<engine::SceneObject> mask = held("maska");
    pressOnto(*mask, part(0));
    EXPECT_TRUE(look(0, 6).activeSelf());
    // The maska shows child 6 yet sets the beard flag, and this shared flag is what the refusals
    // of both items below go with.
    EXPECT_TRUE(figure->beard);
    for (const char* refused : {"beard", "maska"}) {
        SCOPED_TRACE(refused);
        engine::SceneObject& again = held(refused);
        engine::Ref<engine::SceneObject> ref = again;
        pressOnto(again, part(0));
        // Stops the test here if the item was used up, since the lines below go on using the
        // object itself.
        ASSERT_TRUE(ref) << "stays in the hand";
        EXPECT_TRUE(stickPress::isHeld(again));
        EXPECT_EQ(hub->pressedInst.get(), &again);
        scene().destroy(again);
    }
    EXPECT_FALSE(look(0, 4).activeSelf());
}

TEST_F(WearablesTest, WearablesActOnlyWhileHeldAndOnlyOnFigures) {
    engine::SceneObject& loose = held("naocare1");
    // Only the item's own flag is cleared while the hub still points at the item, so the refusal
    // rests on that flag alone.
    loose.getComponent<stickPress>()->press = false;
    engine::Ref<engine::SceneObject> ref = loose;
    pressOnto(loose, part(0));
    EXPECT_TRUE(ref);
    EXPECT_FALSE(figure->naocare);
    scene().destroy(loose);

    engine::SceneObject& crate = scene().createObject("crate");
    crate.setPosition({-6, 2});
    // With a body and a collider the crate makes a real contact, so the tie is refused for what it
    // touches and not because nothing touched it.
    crate.addComponent<engine::RigidBody>().setGravityScale(0);
    crate.addComponent<engine::BoxCollider>(Vec2{0.6f, 0.6f});
    engine::Ref<engine::SceneObject> tie = held("kravata");
    pressOnto(*tie, crate);
    EXPECT_TRUE(tie) << "a crate wears nothing";
}

TEST_F(WearablesTest, AWornLookStaysThroughFallDeathAndZombieLooksAndGoesWithTheFigure) {
    pressOnto(held("naocare1"), part(0));
    pressOnto(held("kravata"), part(1));
    engine::Ref<engine::SceneObject> glasses = &look(0, 1);
    // Worn looks are children of the body parts, so they go along through a change of form and a
    // fall, and are destroyed together with the figure.
    figure->changeZombie1();
    figure->stayOff();
    runFrames(120);
    EXPECT_TRUE(glasses->activeInHierarchy());
    EXPECT_TRUE(look(1, 0).activeInHierarchy());
    EXPECT_EQ(glasses->parent(), &part(0)) << "still on the head, where it fell";
    scene().destroy(root());
    runFrames(1);
    EXPECT_FALSE(glasses);
}

TEST_F(WearablesTest, TheHatGoesOnTheHeadOrTheSnowmanOnceEach) {
    engine::SceneObject& snowman = prop("snesko", -5);
    engine::Ref<engine::SceneObject> first = held("sesir");
    // The same hat is tried on a shin first and on the head afterwards: a refused touch must leave
    // it fit for use.
    pressOnto(*first, part(10));
    EXPECT_TRUE(first) << "a shin has no hat look";
    pressOnto(*first, part(0));
    EXPECT_TRUE(look(0, 3).activeSelf());
    expectUsedUp(first);

    engine::Ref<engine::SceneObject> second = held("sesir");
    pressOnto(*second, part(0));
    EXPECT_TRUE(second) << "one hat a head";
    // The hat that the head refused still fits the snowman, whose hat is child 2, next to the
    // brooms at children 0 and 1.
    pressOnto(*second, snowman);
    EXPECT_TRUE(snowman.child(2)->activeSelf());
    expectUsedUp(second);
}

TEST_F(WearablesTest, TheTreeTakesEachOrnamentOnceAndOnlyFromTheHand) {
    engine::SceneObject& tree = prop("christmasTree", -6);
    engine::SceneObject& dropped = held("ukras2");
    dropped.getComponent<stickPress>()->press = false;
    pressOnto(dropped, tree);
    EXPECT_FALSE(tree.child(1)->activeSelf());
    scene().destroy(dropped);

    struct Case {
        const char* name;
        size_t look;
    };
    // Each ornament has its own place, ukras1 at child 0 and ukras2 at child 1, so hanging one
    // does not block the other. Only a second ukras1 is refused further down.
    for (Case c : {Case{"ukras1", 0}, Case{"ukras2", 1}}) {
        SCOPED_TRACE(c.name);
        engine::Ref<engine::SceneObject> ornament = held(c.name);
        pressOnto(*ornament, tree);
        EXPECT_TRUE(tree.child(c.look)->activeSelf());
        expectUsedUp(ornament);
    }
    engine::Ref<engine::SceneObject> extra = held("ukras1");
    pressOnto(*extra, tree);
    EXPECT_TRUE(extra) << "that ornament hangs already";
}

TEST_F(WearablesTest, TheSnowmanHoldsTwoBroomsFromTheMeleePage) {
    engine::SceneObject& snowman = prop("snesko", -5);
    const engine::Template& broom = item("metla");
    // Made only to see that copies of the broom carry the component, and removed before the
    // snowman is given any.
    engine::SceneObject& probe = scene().instantiate(broom, {6, 6});
    EXPECT_NE(probe.getComponent<Metla>(), nullptr);
    scene().destroy(probe);
    // The hands fill in order: the first broom shows child 0 and the second child 1.
    for (size_t hand : {0u, 1u}) {
        engine::Ref<engine::SceneObject> b = held("metla");
        pressOnto(*b, snowman);
        EXPECT_TRUE(snowman.child(hand)->activeSelf());
        expectUsedUp(b);
    }
    engine::Ref<engine::SceneObject> third = held("metla");
    pressOnto(*third, snowman);
    EXPECT_TRUE(third) << "both hands are full";
    pressOnto(*third, part(0));
    EXPECT_TRUE(third) << "figures do not take brooms";
}

TEST_F(WearablesTest, FoodFeedsAStandingFigureUpToFullHealth) {
    // One point is missing, so a health of 10 afterwards shows both that the meal counted and that
    // it did not go past the full value.
    figure->minusHealth(1);
    engine::Ref<engine::SceneObject> gingerbread = held("medenjak");
    pressOnto(*gingerbread, part(1));
    EXPECT_EQ(figure->health, 10);
    EXPECT_FLOAT_EQ(figure->healthBar->localScale().x, 1.75f);
    auto* voice = root().getComponent<engine::SoundSource>();
    EXPECT_EQ(voice->clip, hub->sounds[2]);
    EXPECT_TRUE(voice->isPlaying());
    expectUsedUp(gingerbread);

    // A fallen figure has no health left, so a meal that counted would show as a value above 0 at
    // the end.
    figure->stayOff();
    engine::Ref<engine::SceneObject> cake = held("kolac");
    pressOnto(*cake, part(1));
    EXPECT_TRUE(cake) << "a fallen figure eats nothing";
    EXPECT_EQ(figure->health, 0);
}

TEST_F(WearablesTest, OnlyTheItemsOwnInstanceNameCounts) {
    engine::SceneObject& tree = prop("christmasTree", -6);
    engine::SceneObject& snowman = prop("snesko", 6);
    struct Case {
        const char* item;
        const char* renamed;  // a name that is no instance of it
        // Null stands for the figure's head, which is chosen when the item is pressed on.
        const engine::SceneObject* target;
    };
    const Case cases[] = {
        {"naocare1", "naocare1", nullptr}, {"kravata", "tie(Clone)", nullptr},
        {"sesir", "sesir", nullptr},       {"ukras1", "ukras3(Clone)", &tree},
        {"metla", "metla", &snowman},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renamed);
        engine::SceneObject& o = held(c.item);
        // Renamed only after it was made, so the item keeps its components and differs in name
        // alone. The ending counts too: "naocare1" without "(Clone)" is refused.
        o.setName(c.renamed);
        engine::Ref<engine::SceneObject> ref = o;
        pressOnto(o, c.target ? *c.target : part(0));
        EXPECT_TRUE(ref) << "still in the hand";
        scene().destroy(o);
        runFrames(1);
    }
    EXPECT_FALSE(figure->naocare || figure->kravata);
    EXPECT_FALSE(look(0, 3).activeSelf());
    EXPECT_FALSE(tree.child(0)->activeSelf());
    EXPECT_FALSE(snowman.child(0)->activeSelf());
}

// One-part floating figures, so that only the snowball moves them.
class SnowballTest : public FloatingTest {};

TEST_F(SnowballTest, OnlyAFastSnowballKnocksAStandingFigureDown) {
    struct Case {
        Vec2 velocity;
        bool standing;
        bool knocked;
    };
    // The direction does not matter, but the speed does: 12 along one axis knocks the figure down,
    // while 9 does not, nor does (8, 8) with a length of about 11.3. The last row is fast enough
    // but meets a figure that has already fallen.
    const Case cases[] = {
        {{12, 0}, true, true}, {{-12, 0}, true, true}, {{0, -12}, true, true},
        {{8, 8}, true, false}, {{9, 0}, true, false},  {{14, 0}, false, false},
    };
    Vec2 at{0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.velocity.x << "," << c.velocity.y);
        at.x += 10;  // clear of the blood of the case before
        stick& target = figureAt(at, "Stick(Clone)", "stick", "glava");
        if (!c.standing) target.stayOff();
        // Starts 1.5 units away on the side it will come from: for the velocity (12, 0) that is
        // 1.5 to the left of the target.
        engine::SceneObject& ball = spawn(item("grudva"), at - c.velocity.normalized() * 1.5f);
        engine::Ref<engine::SceneObject> ref = ball;
        runFrames(1);
        ball.body()->setVelocity(c.velocity);
        // Counted just before the flight, so that the difference below holds only the blood of
        // this hit.
        int before = splashes();
        runFrames(15);
        // In the last row the figure is down before the ball arrives, so only the blood and the
        // sound can show that no new knock took place.
        EXPECT_EQ(!target.stay, c.knocked || !c.standing);
        EXPECT_EQ(splashes() - before, c.knocked ? 1 : 0);
        EXPECT_EQ(target.object().getComponent<engine::SoundSource>()->isPlaying(), c.knocked);
        EXPECT_TRUE(ref) << "the snowball is never used up";
        scene().destroy(ball);
        scene().destroy(target.object());
        runFrames(1);
    }
}

TEST_F(SnowballTest, BloodAppearsAtThePartThatWasHit) {
    stick& target = figureAt({3, 1}, "Stick(Clone)", "stick", "telo1");
    engine::SceneObject& ball = spawn(item("grudva"), {1, 1});
    runFrames(1);
    ball.body()->setVelocity({15, 0});
    runFrames(2);
    // Read two frames into the flight, because the hit sends the part moving and its place after
    // six more frames could be a different one.
    Vec2 hitAt = partOf(target).position();
    runFrames(6);
    engine::SceneObject* splash = nullptr;
    // Takes only blood without a parent, and the last of them if there are several. A pointer that
    // is still null means that no such splash appeared.
    for (const auto& o : scene().objects())
        if (!o->destroyed() && o->name() == "blood(Clone)" && !o->parent()) splash = o.get();
    ASSERT_NE(splash, nullptr);
    EXPECT_NEAR(splash->position().x, hitAt.x, 0.3f);
    EXPECT_NEAR(splash->position().y, hitAt.y, 0.3f);
}

}  // namespace
}  // namespace game::testing
