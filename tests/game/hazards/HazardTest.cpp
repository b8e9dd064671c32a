#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/graphics/SpriteRenderer.h"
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
    std::function<void(engine::SceneObject&, engine::SceneObject&)> touch;
};

void triggerOn(engine::SceneObject& hazard, engine::SceneObject& part) {
    for (auto& c : hazard.components()) c->onTriggerBegin(*part.getComponent<engine::Collider>());
}

const TearCase kTearCases[] = {
    {"laser", 0, 1, [](auto& h, auto& p) { triggerOn(h, p); }},
    {"skener", 4, 1, [](auto& h, auto& p) { triggerOn(h, p); }},
    {"lavaBucket", 0, 0, [](auto& h, auto& p) { triggerOn(h, p); }},
    {"ventilator1", 0, 1,
     [](auto& h, auto& p) {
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
    EXPECT_TRUE(figure.object().getComponent<engine::SoundSource>()->isPlaying() || c.splashes > 0)
        << "the bucket cries on the figure's own voice";

    c.touch(h, part(figure, 0));  // torn figures are not torn again
    EXPECT_EQ(countNamed("blood(Clone)"), c.splashes);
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
    steps(1);
    std::set<float> sideways;
    for (auto& c : figure.childrens) {
        Vec2 v = c->object().body()->velocity();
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
    figure.deleteJoints();
    engine::SceneObject& shin = part(figure, 8);
    blade.onContactBegin(touchingPart(shin));
    EXPECT_TRUE(blade.aSource2->isPlaying());
    EXPECT_EQ(countNamed("blood(Clone)"), 0u);
    steps(1);
    EXPECT_FLOAT_EQ(std::abs(shin.body()->velocity().x), 20);
}

TEST_F(HazardTest, TheFanSpinsAndCutsOnlyWhileSwitchedOn) {
    engine::SceneObject& fan = scene().instantiate(hazard("ventilator1"), {-10, kFloor + 1.5f});
    auto& blades = *fan.child(0)->getComponent<Ventilator>();
    stick& figure = figureAt({5, kFloor});
    runFrames(1);
    blades.go = false;
    float before = fan.child(0)->localRotation();
    runFrames(3);
    blades.onContactPersist(touchingPart(part(figure, 0)));
    EXPECT_FLOAT_EQ(fan.child(0)->localRotation(), before);
    EXPECT_TRUE(figure.joint);
    EXPECT_FALSE(blades.aSource2->isPlaying());

    blades.go = true;
    runFrames(1);
    EXPECT_NEAR(engine::normalizeAngle(fan.child(0)->localRotation() - before),
                engine::normalizeAngle(-5000 * kFrame), 0.01f);
    blades.onContactPersist(touchingPart(part(figure, 0)));
    EXPECT_FALSE(figure.joint);
}

TEST_F(HazardTest, WheelsTurnByTheirName) {
    struct Case {
        const char* name;
        float degreesPerSecond;
    };
    for (Case c : {Case{"drobilica1", -300}, Case{"drobilica2", 300}, Case{"krug", 0}}) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& wheel = scene().createObject(c.name);
        wheel.addComponent<cirkular>();
        runFrames(6);
        EXPECT_NEAR(wheel.localRotation(), c.degreesPerSecond * 6 * kFrame, 0.01f);
    }
}

TEST_F(HazardTest, TheScannerBeltCarriesPartsLeftAndLeavesOtherThingsAlone) {
    engine::SceneObject& h = scene().instantiate(hazard("skener"), {-10, kFloor + 1});
    stick& figure = figureAt({5, kFloor});
    runFrames(1);
    engine::SceneObject& shin = part(figure, 8);
    shin.body()->setVelocity({3, -1.5f});
    h.getComponent<Skener>()->onContactPersist(touchingPart(shin));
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
        if (o->name() != "struja(Clone)" || o->destroyed()) continue;
        auto* look = o->getComponent<engine::SpriteRenderer>();
        EXPECT_NE(std::find(hub.strujaEffects.begin(), hub.strujaEffects.end(), look->sprite),
                  hub.strujaEffects.end());
    }
    runFrames(7);
    EXPECT_EQ(countNamed("struja(Clone)"), 0u) << "sparks last a tenth of a second";

    triggerOn(coil, part(named, 4));  // a limp figure is shocked again
    EXPECT_EQ(countNamed("struja(Clone)"), 5u);
}

TEST_F(HazardTest, TheSpinnerKnocksFiguresFiveTimesHarderThanHandItems) {
    noGravity();
    engine::SceneObject& spinner = scene().instantiate(hazard("vrteska"), {-20, 0});
    auto& arm = *spinner.child(0)->getComponent<vrteska>();
    stick& figure = figureAt({0, 0});
    runFrames(1);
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
    arm.aSource->stop();
    arm.onContactBegin(touchingPart(crate));
    EXPECT_FALSE(arm.aSource->isPlaying()) << "any other object is ignored";
    arm.onContactBegin(touchingPart(syringe));
    EXPECT_TRUE(arm.aSource->isPlaying());
    steps(1);
    // The whole figure goes sideways at the speed the push gives a heavy body.
    for (size_t k : {0u, 1u, 10u})
        EXPECT_NEAR(std::abs(part(figure, k).body()->velocity().x), 12.5f, 0.01f) << k;
    EXPECT_NEAR(std::abs(syringe.body()->velocity().x), 2.5f, 0.01f);
    EXPECT_FLOAT_EQ(crate.body()->velocity().x, 0);
}

}  // namespace
}  // namespace game::testing
