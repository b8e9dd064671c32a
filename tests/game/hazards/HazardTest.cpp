/*
 * Checks how the hazards tear, push, shock, carry or spare what touches them, mostly by calling
 * their trigger and contact handlers directly on a figure that stands well away. Each result then
 * comes from the handler called and not from a chance overlap. Tables of cases run one test body
 * over several hazards, with small functions hiding which handler and which child object a hazard
 * uses. Where a handler's push is read from a velocity, a physics step has to run first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/CircleCollider.h"
#include "engine/scene/Engine.h"
#include "game/hazards/Laser.h"
#include "game/hazards/Skener.h"
#include "game/hazards/Ventilator.h"
#include "game/hazards/cirkular.h"
#include "game/hazards/lavaBucket.h"
#include "game/hazards/tesla.h"
#include "game/hazards/vrteska.h"
#include "tests/support/HazardFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Each tearing hazard touched by the torso of a jointed figure.
struct TearCase {
    const char* name;
    int hingesLeft;  // of the figure's ten
    size_t splashes;
    // Takes the hazard first and the touched body part second, and calls the handler that this
    // hazard reacts with.
    std::function<void(engine::SceneObject&, engine::SceneObject&)> touch;
};

// Offers the touch to each component on the hazard's own object, so a case need not name the one
// that reacts. Children are not reached, and the part must carry a collider.
void triggerOn(engine::SceneObject& hazard, engine::SceneObject& part) {
    for (auto& c : hazard.components()) c->onTriggerBegin(*part.getComponent<engine::Collider>());
}

const TearCase kTearCases[] = {
    {"laser", 0, 1, [](auto& h, auto& p) { triggerOn(h, p); }},
    {"skener", 4, 1, [](auto& h, auto& p) { triggerOn(h, p); }},
    {"lavaBucket", 0, 0, [](auto& h, auto& p) { triggerOn(h, p); }},
    {"ventilator1", 0, 1,
     [](auto& h, auto& p) {
         // The blades are the first child, so their handler is called there. The word template is
         // needed because the type of h is known only when the generic lambda is used.
         h.child(0)->template getComponent<Ventilator>()->onContactPersist(touchingPart(p));
     }},
    {"cirkular", 0, 1,
     [](auto& h, auto& p) {
         h.child(0)->template getComponent<cirkular>()->onContactBegin(touchingPart(p));
     }},
};

class TearingTest : public HazardTest, public ::testing::WithParamInterface<TearCase> {};

TEST_P(TearingTest, AJointedFigureIsTornOnceAndGoneTwoSecondsLater) {
    const TearCase& c = GetParam();
    // Fifteen units lie between hazard and figure, so nothing but the direct call touches it.
    engine::SceneObject& h = scene().instantiate(hazard(c.name), {-10, kFloor + 1.5f});
    stick& figure = figureAt({5, kFloor});
    engine::Ref<engine::SceneObject> root = figure.object();
    runFrames(1);
    c.touch(h, part(figure, 1));
    EXPECT_FALSE(figure.joint);
    EXPECT_FALSE(figure.stay);
    EXPECT_TRUE(figure.timer);
    EXPECT_EQ(figure.health, 0);
    EXPECT_EQ(hingesLeft(figure), c.hingesLeft);
    EXPECT_EQ(countNamed("blood(Clone)"), c.splashes);
    // Hazards that splash blood pass by their count; the bucket splashes none, so for it the
    // figure's own source has to be playing.
    EXPECT_TRUE(figure.object().getComponent<engine::SoundSource>()->isPlaying() || c.splashes > 0)
        << "the bucket cries on the figure's own voice";

    c.touch(h, part(figure, 0));  // torn figures are not torn again
    EXPECT_EQ(countNamed("blood(Clone)"), c.splashes);
    // 115 frames are 1.92 s and 125 are 2.08 s, which puts the removal on either side of the
    // two-second mark.
    runFrames(115);
    EXPECT_TRUE(root);
    runFrames(10);
    EXPECT_FALSE(root) << "removed 2 s after tearing";
}

TEST_P(TearingTest, ALimpFigureWithItsJointsIsStillTorn) {
    const TearCase& c = GetParam();
    engine::SceneObject& h = scene().instantiate(hazard(c.name), {-10, kFloor + 1.5f});
    stick& figure = figureAt({5, kFloor});
    runFrames(1);
    // This clears stay but keeps the joints, so a hazard that tested stay instead of joint would
    // wrongly leave the figure whole.
    figure.stayOff();
    c.touch(h, part(figure, 4));
    EXPECT_FALSE(figure.joint);
    EXPECT_EQ(hingesLeft(figure), c.hingesLeft);
}

INSTANTIATE_TEST_SUITE_P(Hazards, TearingTest, ::testing::ValuesIn(kTearCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(HazardTest, TheScannerLeavesTheOddJointsSoTheFigureFallsIntoJointedPieces) {
    engine::SceneObject& h = scene().instantiate(hazard("skener"), {-10, kFloor + 1});
    stick& figure = figureAt({5, kFloor});
    runFrames(1);
    triggerOn(h, part(figure, 2));
    for (size_t k = 0; k < figure.childrens.size(); ++k) {
        bool hinged = part(figure, k).getComponent<engine::HingeJoint>() != nullptr;
        // Parts 3, 5, 7 and 9 keep their hinges, the four that the case table expects; part 1 is
        // odd but loses its hinge as well.
        EXPECT_EQ(hinged, k % 2 == 1 && k != 1) << "part " << k;
    }
}

TEST_F(HazardTest, TornPartsFlyLeftOrUpNeverDown) {
    noGravity();
    hub.krvObject = nullptr;  // no droplets to bump into
    engine::SceneObject& laser = scene().instantiate(hazard("laser"), {-20, 0});
    stick& figure = figureAt({0, 0});
    runFrames(1);
    triggerOn(laser, part(figure, 1));
    // The throw shows in the velocities only after a physics step.
    steps(1);
    std::set<float> sideways;
    for (auto& c : figure.childrens) {
        Vec2 v = c->object().body()->velocity();
        // Without gravity the speeds stay at the drawn multiples of 20 and can be compared
        // exactly.
        EXPECT_TRUE(v.x == -40 || v.x == -20 || v.x == 0 || v.x == 20) << v.x;
        EXPECT_TRUE(v.y == 0 || v.y == 20 || v.y == 40) << v.y;
        sideways.insert(v.x);
    }
    EXPECT_GT(sideways.size(), 1u) << "drawn anew for each part";
}

TEST_F(HazardTest, TheSawReplaysItsCutSoundAndKnocksATornFigureOnEveryNewContact) {
    noGravity();
    engine::SceneObject& saw = scene().instantiate(hazard("cirkular"), {20, 0});
    auto& blade = *saw.child(0)->getComponent<cirkular>();
    stick& figure = figureAt({0, 0});
    runFrames(1);
    // The figure is torn beforehand, so a new contact has no joints to break: the saw still sounds
    // and knocks the part at 20, but draws no blood.
    figure.deleteJoints();
    engine::SceneObject& shin = part(figure, 8);
    blade.onContactBegin(touchingPart(shin));
    EXPECT_TRUE(blade.aSource2->isPlaying());
    EXPECT_EQ(countNamed("blood(Clone)"), 0u);
    steps(1);
    EXPECT_FLOAT_EQ(std::abs(shin.body()->velocity().x), 20);
}

// A knock on the blades, as a figure falling against them gives.
void knock(engine::SceneObject& blades) {
    // Adds to the present spin instead of replacing it, so it works against blades that turn
    // clockwise, whose speed is negative. The object must have a body.
    blades.body()->setAngularVelocity(blades.body()->angularVelocity() + 2000);
}

TEST_F(HazardTest, TheFanSpinsAndCutsOnlyWhileSwitchedOnAndHoldsStillWhenOff) {
    engine::SceneObject& fan = scene().instantiate(hazard("ventilator1"), {-10, kFloor + 1.5f});
    engine::SceneObject& blade = *fan.child(0);
    auto& blades = *blade.getComponent<Ventilator>();
    stick& figure = figureAt({5, kFloor});
    runFrames(1);
    blades.go = false;
    // The switch gets a frame to take effect before the angle is noted.
    runFrames(1);
    float before = blade.rotation();
    knock(blade);
    // Half a second at 2000 degrees a second would be some 1000 degrees for a free wheel, so a
    // tolerance of one degree clearly shows the hold.
    runFrames(30);
    blades.onContactPersist(touchingPart(part(figure, 0)));
    EXPECT_NEAR(blade.rotation(), before, 1) << "held still, not pushed round";
    EXPECT_TRUE(figure.joint);
    EXPECT_FALSE(blades.aSource2->isPlaying());

    blades.go = true;
    runFrames(10);
    // The knock goes against the clockwise turn and has to be gone again two frames later.
    knock(blade);
    runFrames(2);
    // 5000 degrees a second is asked; Box2D turns nothing more than 90 degrees in a step.
    EXPECT_NEAR(blade.body()->angularVelocity(), -90 / 0.02f, 1) << "clockwise, at full speed";
    blades.onContactPersist(touchingPart(part(figure, 0)));
    EXPECT_FALSE(figure.joint);
}

TEST_F(HazardTest, WheelsTurnByTheirNameWhateverKnocksThem) {
    struct Case {
        const char* hazard;
        size_t wheel;
        float degreesPerSecond;
    };
    for (Case c :
         {Case{"cirkular", 0, -300}, Case{"drobilica", 0, -300}, Case{"drobilica", 1, 300}}) {
        SCOPED_TRACE(std::string(c.hazard) + " " + std::to_string(c.wheel));
        engine::SceneObject& machine = scene().instantiate(hazard(c.hazard), {0, kFloor + 1});
        engine::SceneObject& wheel = *machine.child(c.wheel);
        runFrames(3);
        knock(wheel);
        // A single step must bring the wheel back from its knock, which shows that the speed is
        // set anew in each step and not just at the start.
        steps(1);
        EXPECT_NEAR(wheel.body()->angularVelocity(), c.degreesPerSecond, 0.01f);
        // The next machine is built in the same place, so this one has to go first.
        scene().destroy(machine);
    }
    engine::SceneObject& plain = scene().createObject("krug");  // a wheel that only cuts
    plain.setPosition({0, 5});
    plain.addComponent<engine::RigidBody>().setGravityScale(0);
    plain.addComponent<engine::CircleCollider>(0.5f);
    plain.addComponent<engine::HingeJoint>();  // pinned to the world
    plain.addComponent<cirkular>();
    knock(plain);
    steps(1);
    // The same component under a name it does not drive leaves the speed alone. 2000 degrees a
    // second is 40 in a step, below the limit of 90, so the knock survives whole.
    EXPECT_NEAR(plain.body()->angularVelocity(), 2000, 0.01f) << "free on its axle";
}

TEST_F(HazardTest, TheScannerBeltCarriesPartsLeftAndLeavesOtherThingsAlone) {
    engine::SceneObject& h = scene().instantiate(hazard("skener"), {-10, kFloor + 1});
    stick& figure = figureAt({5, kFloor});
    runFrames(1);
    engine::SceneObject& shin = part(figure, 8);
    shin.body()->setVelocity({3, -1.5f});
    h.getComponent<Skener>()->onContactPersist(touchingPart(shin));
    // The belt replaces the sideways speed at once, so no step is needed before reading it, and it
    // keeps the vertical speed so that a part goes on falling as before.
    EXPECT_FLOAT_EQ(shin.body()->velocity().x, -6);
    EXPECT_FLOAT_EQ(shin.body()->velocity().y, -1.5f);

    engine::SceneObject& crate = scene().createObject("kesa(Clone)");
    crate.addComponent<engine::RigidBody>().setVelocity({3, 0});
    h.getComponent<Skener>()->onContactPersist(touchingPart(crate));
    EXPECT_FLOAT_EQ(crate.body()->velocity().x, 3);
}

TEST_F(HazardTest, TheCoilGoesByTheFigureRootsNameWhereTheOtherHazardsGoByTheTag) {
    engine::SceneObject& coil = scene().instantiate(hazard("tesla"), {-10, kFloor + 1.25f});
    engine::SceneObject& laser = scene().instantiate(hazard("laser"), {-20, kFloor + 1});
    stick& named = figureAt({5, kFloor}, 2);
    stick& renamed = figureAt({10, kFloor});
    // Only the root's name is changed and the tag stays, which separates the coil's test from the
    // laser's on the very same figure.
    renamed.object().setName("Stranger");
    runFrames(1);

    triggerOn(coil, part(renamed, 3));
    EXPECT_TRUE(renamed.stay);
    EXPECT_EQ(countNamed("struja(Clone)"), 0u);
    triggerOn(laser, part(renamed, 3));
    EXPECT_FALSE(renamed.joint) << "the tag test knows no names";

    triggerOn(coil, part(named, 3));
    EXPECT_EQ(named.health, 0);
    EXPECT_FALSE(named.stay);
    EXPECT_TRUE(named.joint) << "a shock does not tear";
    EXPECT_EQ(countNamed("struja(Clone)"), 5u);
    EXPECT_TRUE(coil.getComponent<tesla>()->aSource->isPlaying());
    EXPECT_TRUE(named.object().getComponent<engine::SoundSource>()->isPlaying());
    for (auto& o : scene().objects()) {
        // Destroyed objects can still be in the scene's list, so they are passed over.
        if (o->name() != "struja(Clone)" || o->destroyed()) continue;
        auto* look = o->getComponent<engine::SpriteRenderer>();
        // Each spark must show one of the sprites held in the hub's list; which one is left open.
        EXPECT_NE(std::find(hub.strujaEffects.begin(), hub.strujaEffects.end(), look->sprite),
                  hub.strujaEffects.end());
    }
    // Seven frames are 0.117 s, just past the sparks' life, and the empty scene lets the next
    // shock be counted from zero.
    runFrames(7);
    EXPECT_EQ(countNamed("struja(Clone)"), 0u) << "sparks last a tenth of a second";

    triggerOn(coil, part(named, 4));  // a limp figure is shocked again
    EXPECT_EQ(countNamed("struja(Clone)"), 5u);
}

// Parts of one figure meeting the coil or the spinner one after another, as a limp figure falls
// into them: the first of a touch pushes the whole figure, the others only join the touch.
struct PushCase {
    const char* hazard;
    float speed;  // what the push gives each part
    // The first reports a part that begins to touch, the second a part that is still touching.
    std::function<void(engine::SceneObject&, engine::SceneObject&)> arrive, stay;
};

// The spinner's handlers sit on its first child and not on the root.
engine::Component& armOf(engine::SceneObject& spinner) {
    return *spinner.child(0)->getComponent<vrteska>();
}

using Part = engine::SceneObject;
// The coil feels figures through a trigger and the spinner through solid contact, so the same two
// events reach them by different handlers.
const PushCase kPushCases[] = {
    {"tesla", 7.5f, [](Part& h, Part& p) { triggerOn(h, p); },
     [](Part& h, Part& p) { h.getComponent<tesla>()->onTriggerPersist(colliderOf(p)); }},
    {"vrteska", 12.5f, [](Part& h, Part& p) { armOf(h).onContactBegin(touchingPart(p)); },
     [](Part& h, Part& p) { armOf(h).onContactPersist(touchingPart(p)); }},
};

class PushTest : public HazardTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, AFigureIsPushedOnceForEachTouchHoweverManyOfItsPartsMeetTheHazard) {
    const PushCase& c = GetParam();
    noGravity();
    engine::SceneObject& h = scene().instantiate(hazard(c.hazard), {-20, 0});
    stick& figure = figureAt({0, 0});
    runFrames(1);
    // Reads the torso, which is not among the parts that touch, so a speed here means that the
    // push reached the whole figure. The sign is dropped because the push may go either way.
    auto speed = [&] { return std::abs(part(figure, 1).body()->velocity().x); };
    c.arrive(h, part(figure, 3));
    c.arrive(h, part(figure, 4));
    steps(1);
    // A push for each part would add up, to 15 instead of 7.5 for the coil.
    EXPECT_NEAR(speed(), c.speed, 0.01f) << "one push for two parts";
    // The lasting contact of part 3 keeps the touch alive, so part 5 joins it and brings no second
    // push.
    c.stay(h, part(figure, 3));
    c.arrive(h, part(figure, 5));
    steps(1);
    EXPECT_NEAR(speed(), c.speed, 0.01f) << "still the same touch";
    // Stopping all parts lets the last check see the new push alone; otherwise the old speed would
    // pass it even without one.
    for (auto& p : figure.childrens) p->attachedBody()->setVelocity({});
    // Two steps without any report of contact end the touch, so the next arrival counts as a new
    // one.
    steps(2);  // clear of it
    c.arrive(h, part(figure, 6));
    steps(1);
    EXPECT_NEAR(speed(), c.speed, 0.01f) << "a new touch pushes again";
}

INSTANTIATE_TEST_SUITE_P(Hazards, PushTest, ::testing::ValuesIn(kPushCases),
                         [](const auto& test) { return std::string(test.param.hazard); });

TEST_F(HazardTest, TheSpinnerKnocksFiguresFiveTimesHarderThanHandItems) {
    noGravity();
    engine::SceneObject& spinner = scene().instantiate(hazard("vrteska"), {-20, 0});
    auto& arm = *spinner.child(0)->getComponent<vrteska>();
    stick& figure = figureAt({0, 0});
    runFrames(1);
    // Builds a loose body of mass 3 whose tag is the given word, so the syringe and the crate
    // differ to the spinner in tag and name alone.
    auto thing = [&](const char* tag, Vec2 at) -> engine::SceneObject& {
        engine::SceneObject& o = scene().createObject(tag);
        o.setTag(tag);
        o.setPosition(at);
        o.addComponent<engine::RigidBody>().setMass(3);
        o.addComponent<engine::BoxCollider>();
        return o;
    };
    engine::SceneObject& syringe = thing("spric", {10, 10});
    engine::SceneObject& crate = thing("Untagged", {-10, 10});
    arm.onContactBegin(touchingPart(part(figure, 0)));
    EXPECT_FALSE(figure.stay);
    // The figure's hit has started the sound, so it is stopped to let the next two checks tell
    // which object starts it again.
    arm.aSource->stop();
    arm.onContactBegin(touchingPart(crate));
    EXPECT_FALSE(arm.aSource->isPlaying()) << "any other object is ignored";
    arm.onContactBegin(touchingPart(syringe));
    EXPECT_TRUE(arm.aSource->isPlaying());
    steps(1);
    // The whole figure goes sideways at the speed the push gives a heavy body.
    for (size_t k : {0u, 1u, 10u})
        EXPECT_NEAR(std::abs(part(figure, k).body()->velocity().x), 12.5f, 0.01f) << k;
    // 12.5 for a figure against 2.5 for the syringe is the factor of five.
    EXPECT_NEAR(std::abs(syringe.body()->velocity().x), 2.5f, 0.01f);
    EXPECT_FLOAT_EQ(crate.body()->velocity().x, 0);
}

}  // namespace
}  // namespace game::testing
