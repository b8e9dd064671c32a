/*
 * Drives the swallowing machines, the conveyor, the jump pad and the plane by calling their
 * contact and trigger handlers directly, so a case needs no real collision. A drag is faked by
 * setting the marks the game keeps for it, and the outcome is read from public fields, the hub and
 * the clones found in the scene by name. Time moves in frames of 1/60 s for the timers and in
 * physics steps of 0.02 s where a velocity is read, so many counts sit just either side of a
 * limit. The last test walks item templates looking for placeholder pictures.
 */
#include <gtest/gtest.h>

#include "content/items/Machines.h"
#include "content/items/Syringes.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "game/core/aiming.h"
#include "game/hazards/Plane.h"
#include "game/hazards/skakaonica.h"
#include "game/hazards/top.h"
#include "game/hazards/traka.h"
#include "game/hazards/wash.h"
#include "tests/support/HazardFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

class MachineTest : public HazardTest {
  protected:
    // Fakes a grab by setting both marks: the part's own press flag and the hub's held object. A
    // second call moves pressedInst to the new part but leaves the earlier part's flag set.
    void drag(engine::SceneObject& part) {
        part.getComponent<stickPress>()->press = true;
        hub.pressedInst = part;
    }
    // The live figure copies, newest last.
    std::vector<stick*> figures() {
        std::vector<stick*> found;
        // The match is on the exact name, so a "Stick2(Clone)" is not counted. Objects already
        // marked destroyed may still be in the scene's list and are skipped.
        for (auto& o : scene().objects())
            if (!o->destroyed() && o->name() == "Stick(Clone)")
                found.push_back(o->getComponent<stick>());
        return found;
    }
};

// Each refusal breaks one condition and leaves topGo false, so the same cannon serves for the next
// case. The accepted contact comes last because it uses up the figure.
TEST_F(MachineTest, OnlyTheDraggedFigureIsSwallowedAndOnlyByAMachineThatIsNotHeld) {
    auto& cannon = spawn<top>(templateNamed(machineTemplates(), "top"), {-10, kFloor + 0.75f});
    stick& lying = figureAt({5, kFloor});
    stick& dragged = figureAt({10, kFloor});
    runFrames(1);

    drag(part(dragged, 0));
    cannon.onContactBegin(touchingPart(part(lying, 3)));  // another figure falls against it
    EXPECT_FALSE(cannon.topGo);

    stickPress::releaseHeld();
    cannon.onContactBegin(touchingPart(part(dragged, 3)));  // thrown at it, not held
    EXPECT_FALSE(cannon.topGo);

    drag(part(dragged, 0));
    cannon.object().getComponent<stickPress>()->press = true;  // the player holds the machine
    // The contact is with part 3 while the hand holds part 0: the machine has to recognise the
    // whole figure, not just the grabbed part.
    cannon.onContactBegin(touchingPart(part(dragged, 3)));
    EXPECT_FALSE(cannon.topGo);

    cannon.object().getComponent<stickPress>()->press = false;
    dragged.myCopy = nullptr;  // could not be made again: not swallowed
    cannon.onContactBegin(touchingPart(part(dragged, 3)));
    EXPECT_FALSE(cannon.topGo);

    dragged.myCopy = &figureTemplate(1);
    // The Ref turns false once the figure is destroyed, which lets the test check for it without
    // touching a dead object. No frame runs in between, so the swallowing must take effect within
    // the contact call.
    engine::Ref<engine::SceneObject> root = dragged.object();
    cannon.onContactBegin(touchingPart(part(dragged, 3)));
    EXPECT_TRUE(cannon.topGo);
    EXPECT_EQ(cannon.stickCopy, &figureTemplate(1));
    EXPECT_FALSE(root);
    EXPECT_FALSE(hub.pressedInst);
}

TEST_F(MachineTest, TheCannonHoldsOneFigureAndFiresALimpCopyAlongItsBarrelAfterTwoSeconds) {
    auto& cannon = spawn<top>(templateNamed(machineTemplates(), "top"), {0, 0});
    // A static body keeps the cannon at the origin and at 20 degrees for the two seconds of
    // waiting; if it fell or turned, the exact positions checked below would no longer hold.
    cannon.object().body()->setBodyType(engine::BodyType::Static);
    cannon.object().setRotation(20);
    stick& first = figureAt({10, kFloor}, 2);
    stick& second = figureAt({-10, kFloor});
    runFrames(1);
    drag(part(first, 0));
    cannon.onContactBegin(touchingPart(part(first, 0)));
    drag(part(second, 0));
    cannon.onContactBegin(touchingPart(part(second, 0)));  // busy: ignored
    EXPECT_EQ(cannon.stickCopy, &figureTemplate(2));
    EXPECT_EQ(figures().size(), 1u);

    runFrames(119);  // 1.983 s
    EXPECT_TRUE(cannon.topGo);
    // By 1.983 s the 0.4 s interval has passed four times, but two pairs are enough here. The even
    // count shows that puffs come in twos.
    EXPECT_GE(countNamed("dim(Clone)"), 4u) << "two puffs every 0.4 s";
    EXPECT_EQ(countNamed("dim(Clone)") % 2, 0u);
    // Frames 120 and 121 bring the total to 2.017 s, so the shot must fall within a frame of the
    // two-second mark.
    runFrames(2);
    EXPECT_FALSE(cannon.topGo);
    EXPECT_FLOAT_EQ(cannon.timer, 0);
    EXPECT_EQ(countNamed("explosion(Clone)"), 1u);
    // The name shows which template was used: the first figure's, not that of the second one
    // refused while the cannon was busy.
    engine::SceneObject* copy = scene().find("Stick2(Clone)");
    ASSERT_NE(copy, nullptr);
    stick& out = *copy->getComponent<stick>();
    EXPECT_FALSE(out.stay);
    EXPECT_EQ(out.health, 0);
    EXPECT_EQ(out.myCopy, &figureTemplate(2));
    EXPECT_EQ(hub.globalList.back().get(), copy);
    EXPECT_TRUE(copy->getComponent<engine::SoundSource>()->isPlaying());
    // Placed at the offset turned by the cannon's angle and 10 degrees more; the head then flies
    // out along that line.
    Vec2 expected = engine::rotated({-1.5f, 0.7f}, 30);
    EXPECT_NEAR(copy->position().x, expected.x, 1e-4f);
    EXPECT_NEAR(copy->position().y, expected.y, 1e-4f);
    EXPECT_NEAR(copy->rotation(), 30, 1e-3f);
    // Without gravity the single step leaves the launch direction unbent. The dot product of two
    // unit vectors is the cosine of the angle between them, so a tolerance of 0.1 allows about 25
    // degrees.
    noGravity();
    steps(1);
    Vec2 head = copy->child(0)->body()->velocity().normalized();
    EXPECT_NEAR(engine::dot(head, expected.normalized()), 1, 0.1f);
    engine::SceneObject* blast = scene().find("explosion(Clone)");
    // Had the offset been turned by the cannon's 20 degrees, the blast would sit near (-1.30,
    // 0.06).
    EXPECT_NEAR(blast->position().x, -1.2f, 1e-4f) << "the blast's offset is not turned";
    EXPECT_NEAR(blast->position().y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(blast->localScale().x, 2);

    // The copy can be swallowed again: it keeps its template.
    drag(copy->child(3)->getComponent<stickPress>()->object());
    cannon.onContactBegin(touchingPart(*copy->child(3)));
    EXPECT_TRUE(cannon.topGo);
    EXPECT_EQ(cannon.stickCopy, &figureTemplate(2));
}

TEST_F(MachineTest, TheWashingMachineTossesALimpCopyUpAfterOneAndAHalfSeconds) {
    auto& washer = spawn<wash>(templateNamed(machineTemplates(), "wash"), {0, kFloor + 0.875f});
    stick& figure = figureAt({10, kFloor});
    runFrames(1);
    drag(part(figure, 1));
    washer.onContactBegin(touchingPart(part(figure, 1)));
    EXPECT_TRUE(washer.washGo);
    // The wait has to exceed 1.5 s, not just reach it, so the copy appears on frame 91. Until then
    // no figure exists, since the swallowed one is gone.
    runFrames(90);  // exactly 1.5 s: not yet
    EXPECT_TRUE(washer.washGo);
    EXPECT_TRUE(figures().empty());
    runFrames(1);
    EXPECT_FALSE(washer.washGo);
    ASSERT_EQ(figures().size(), 1u);
    stick& out = *figures()[0];
    EXPECT_FALSE(out.stay);
    EXPECT_EQ(out.myCopy, &figureTemplate(1));
    EXPECT_TRUE(washer.aSource->isPlaying());
    steps(1);
    EXPECT_GT(out.object().child(1)->body()->velocity().y, 4) << "tossed up";
}

TEST_F(MachineTest, TheConveyorTurnsClockwiseEveryStepWhateverHitsIt) {
    engine::SceneObject& belt =
        scene().instantiate(templateNamed(moverTemplates(), "traka"), {0, kFloor + 0.4f});
    steps(2);
    engine::RigidBody* roller = belt.child(0)->body();
    ASSERT_NE(roller, nullptr);
    EXPECT_EQ(belt.child(0)->getComponent<traka>()->rig.get(), roller);
    EXPECT_FLOAT_EQ(roller->angularVelocity(), -2000);
    // Stands in for a hit that spins the roller the other way. The next step must restore the full
    // clockwise speed, which is negative, rather than add to what is there.
    roller->setAngularVelocity(50);
    steps(1);
    EXPECT_NEAR(roller->angularVelocity(), -2000, 1);
}

TEST_F(MachineTest, AFigureLandingOnTheJumpPadIsLiftedOnceAndThePadLooksPressedForATenthOfASecond) {
    engine::SceneObject& pad =
        scene().instantiate(templateNamed(moverTemplates(), "skakaonica"), {0, kFloor + 0.25f});
    auto& jump = *pad.getComponent<skakaonica>();
    auto& look = *pad.getComponent<engine::SpriteRenderer>();
    noGravity();
    // Figure and crate float ten units to either side of the pad, so it hears of them through the
    // direct handler calls below and not through real overlaps.
    stick& figure = figureAt({10, 0});
    engine::SceneObject& crate = scene().createObject("kesa(Clone)");
    crate.setPosition({-10, 0});
    crate.addComponent<engine::RigidBody>();
    crate.addComponent<engine::BoxCollider>();
    runFrames(1);
    // Samples four parts of the figure, among them two that never touch the pad, to show that the
    // lift reaches the rest of the body.
    auto lifts = [&] {
        std::vector<float> up;
        for (size_t k : {0u, 1u, 8u, 10u}) up.push_back(part(figure, k).body()->velocity().y);
        return up;
    };

    jump.onTriggerBegin(colliderOf(crate));
    EXPECT_NE(look.sprite, hub.skakaonica[1]) << "only figure parts";
    for (auto& c : figure.childrens) c->attachedBody()->setVelocity({1, -12});  // falling fast
    jump.onTriggerBegin(colliderOf(part(figure, 8)));
    jump.onTriggerBegin(colliderOf(part(figure, 10)));
    EXPECT_EQ(look.sprite, hub.skakaonica[1]);
    steps(1);
    // The fall is taken up, and the whole figure gets what the push gives a heavy body, once.
    for (float up : lifts()) EXPECT_NEAR(up, 7.5f, 0.01f);
    EXPECT_FLOAT_EQ(part(figure, 0).body()->velocity().x, 1);
    EXPECT_FLOAT_EQ(crate.body()->velocity().y, 0);
    runFrames(4);  // 0.087 s after the press, counting the step's 0.02
    EXPECT_EQ(look.sprite, hub.skakaonica[1]);
    // The fifth frame takes the time to 0.02 + 5/60 = 0.103 s, past the tenth of a second, and the
    // resting picture returns.
    runFrames(1);
    EXPECT_EQ(look.sprite, hub.skakaonica[0]);

    jump.onTriggerPersist(colliderOf(part(figure, 8)));  // still on the pad
    jump.onTriggerBegin(colliderOf(part(figure, 4)));    // a hand comes down beside the feet
    steps(1);
    for (float up : lifts()) EXPECT_NEAR(up, 7.5f, 0.01f) << "the same landing";

    // Two steps with no persist call end the landing, so the next part to enter starts a new one.
    // The figure is still rising at 7.5 and that speed is kept: 7.5 + 7.5 = 15.
    steps(2);  // off the pad, then back on it
    jump.onTriggerBegin(colliderOf(part(figure, 9)));
    steps(1);
    for (float up : lifts()) EXPECT_NEAR(up, 15, 0.01f) << "a new landing";
}

TEST_F(MachineTest, ThePlaneTurnsBackAtEitherSideWallOnly) {
    engine::SceneObject& left = scene().createObject("Zid2");
    left.setPosition({-30, 0});
    engine::SceneObject& right = scene().createObject("Zid3");
    right.setPosition({30, 0});
    engine::SceneObject& other = scene().createObject("Zid1");
    other.setPosition({0, -30});
    engine::SceneObject& plane =
        scene().instantiate(templateNamed(moverTemplates(), "avion"), {0, 0});
    auto& flight = *plane.getComponent<Plane>();
    // The starting direction is read rather than assumed, and the walls are then named relative to
    // it. With side 1, the right wall turns the plane to -1, a second touch of it changes nothing,
    // and the left wall turns it back to 1.
    int side = flight.direction();
    EXPECT_EQ(plane.localScale().x, static_cast<float>(side));
    steps(1);
    EXPECT_FLOAT_EQ(plane.body()->velocity().x, 13.0f * static_cast<float>(side));

    flight.onContactBegin(touchingPart(other));
    EXPECT_EQ(flight.direction(), side);
    engine::SceneObject& ahead = side > 0 ? right : left;
    engine::SceneObject& behind = side > 0 ? left : right;
    flight.onContactBegin(touchingPart(ahead));
    EXPECT_EQ(flight.direction(), -side);
    EXPECT_EQ(plane.localScale().x, static_cast<float>(-side)) << "drawn facing the new way";
    flight.onContactBegin(touchingPart(ahead));
    EXPECT_EQ(flight.direction(), -side) << "the wall it leaves does not turn it again";
    flight.onContactBegin(touchingPart(behind));
    EXPECT_EQ(flight.direction(), side);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Every piece of every new item, the hub's looks for them and their cards have real pictures.
TEST_F(MachineTest, EveryHazardMachineMoverAndSyringeIsDrawnFromItsOwnPictures) {
    for (const auto& rows : {hazardCards(1), machineCards(1), syringeCards(3)}) {
        for (const CatalogEntry& row : rows) {
            SCOPED_TRACE(row.item->name);
            EXPECT_FALSE(engine::loadSprite(row.card)->placeholder()) << row.card;
            engine::SceneObject& item = scene().instantiate(*row.item, {0, 50});
            // An explicit stack visits the item and its descendants at any depth. Pieces without a
            // renderer are passed over, but their children are still looked at.
            std::vector<engine::SceneObject*> pending{&item};
            while (!pending.empty()) {
                engine::SceneObject* o = pending.back();
                pending.pop_back();
                if (auto* look = o->getComponent<engine::SpriteRenderer>()) {
                    EXPECT_FALSE(look->sprite->placeholder()) << o->name();
                }
                for (engine::SceneObject* c : o->children()) pending.push_back(c);
            }
        }
    }
    for (const auto* looks : {&hub.skakaonica, &hub.strujaEffects}) {
        // An empty list would let the loop below pass without checking anything.
        EXPECT_FALSE(looks->empty());
        for (const engine::Sprite& s : *looks) {
            EXPECT_FALSE(s->placeholder()) << s->name;
        }
    }
    engine::SceneObject& spark = scene().instantiate(sparkTemplate(), {0, 0});
    EXPECT_FALSE(spark.getComponent<engine::SpriteRenderer>()->sprite->placeholder());
}

}  // namespace
}  // namespace game::testing
