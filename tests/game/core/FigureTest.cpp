#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "content/items/Figures.h"
#include "content/scenes/Room.h"
#include "engine/audio/Audio.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/core/stick.h"
#include "game/core/stickPress.h"
#include "tests/support/GameFixture.h"

namespace game::testing {
namespace {

// The real room with its standing figure.
class FigureTest : public GameTest {
  protected:
    FigureTest() {
        engine.registerScene(1, buildRoom);
        engine.loadSceneNow(1);
        hub = display::find();
        root = scene().find("Stick(Clone)");
        figure = root->getComponent<stick>();
        // Cries need clips to be heard; the sound library is empty in tests.
        hub->stickDead = {clip("cry1"), clip("cry2")};
    }
    static engine::SoundClip clip(const char* name) {
        auto data = std::make_shared<engine::SoundClipData>();
        data->name = name;
        data->samples.resize(22050);
        return data;
    }
    engine::SceneObject& part(size_t i) { return figure->childrens.at(i)->object(); }
    engine::HingeJoint* hinge(size_t i) { return part(i).getComponent<engine::HingeJoint>(); }
    engine::SceneObject& torso() { return part(1); }
    float barScale() { return figure->healthBar->localScale().x; }
    bool crying() { return root->getComponent<engine::SoundSource>()->isPlaying(); }

    display* hub = nullptr;
    engine::SceneObject* root = nullptr;
    stick* figure = nullptr;
};

TEST_F(FigureTest, TemplateIsLaidOutAsTheGameExpects) {
    EXPECT_EQ(root->tag(), "stick");
    ASSERT_EQ(figure->childrens.size(), 11u);
    EXPECT_EQ(figure->myCopy, &figureTemplate(1));
    EXPECT_EQ(root->child(0), &part(0));
    EXPECT_EQ(part(0).tag(), "glava");
    EXPECT_EQ(root->child(1), &torso());
    EXPECT_EQ(torso().tag(), "telo1");
    for (size_t i : {1, 2, 3, 6}) EXPECT_FALSE(part(0).child(i)->activeSelf()) << i;
    EXPECT_FALSE(torso().child(0)->activeSelf());
    EXPECT_FLOAT_EQ(barScale(), 1.75f);
    for (int i : stick::kMotorParts) {
        ASSERT_NE(hinge(static_cast<size_t>(i)), nullptr) << i;
        EXPECT_TRUE(hinge(static_cast<size_t>(i))->useMotor()) << i;
    }
    for (int i : stick::kFrozenParts)
        EXPECT_TRUE(part(static_cast<size_t>(i)).body()->freezeRotation());
    EXPECT_EQ(hinge(1), nullptr);  // the torso carries the others
}

TEST_F(FigureTest, PartsNeverCollideWithOneAnother) {
    runFrames(1);
    auto& physics = scene().physics();
    for (auto& a : figure->childrens)
        for (auto& b : figure->childrens) EXPECT_TRUE(physics.collisionIgnored(*a, *b));
}

TEST_F(FigureTest, HealthAndItsBar) {
    figure->minusHealth(3);
    EXPECT_EQ(figure->health, 7);
    EXPECT_NEAR(barScale(), 1.75f - 3 / 5.7f, 1e-5);
    EXPECT_TRUE(figure->stay);
    figure->addHealth(10);
    EXPECT_EQ(figure->health, 10);
    EXPECT_FLOAT_EQ(barScale(), 1.75f);
}

// However the head lies, the bar floats level above it.
TEST_F(FigureTest, TheHealthBarStaysUprightAboveTheHead) {
    for (float turn : {40.0f, 180.0f}) {
        part(0).setRotation(turn);
        runFrames(1);
        const engine::SceneObject& bar = *figure->healthBar;
        EXPECT_NEAR(engine::normalizeAngle(bar.rotation()), 0, 1e-3) << turn;
        EXPECT_NEAR(bar.position().x, part(0).position().x, 1e-3) << turn;
        EXPECT_GT(bar.position().y, part(0).position().y + 0.4f) << turn;
    }
}

TEST_F(FigureTest, DeathTurnsTheMotorsOffAndFreesTheLegs) {
    figure->minusHealth(10);
    EXPECT_EQ(figure->health, 0);
    EXPECT_FALSE(figure->stay);
    EXPECT_FALSE(figure->healthBar->activeSelf());
    for (int i : stick::kMotorParts) EXPECT_FALSE(hinge(static_cast<size_t>(i))->useMotor()) << i;
    for (int i : stick::kFrozenParts)
        EXPECT_FALSE(part(static_cast<size_t>(i)).body()->freezeRotation()) << i;

    figure->minusHealth(4);  // harmless on a fallen figure
    EXPECT_EQ(figure->health, -4);
    figure->addHealth(3);
    EXPECT_FALSE(figure->stay);  // no revival
    EXPECT_FALSE(figure->healthBar->activeSelf());
}

struct DyingCase {
    int startHealth;
    int ticksHeard;
    bool standsAtEnd;
    int healthAtEnd;
};

class FigureDyingTest : public FigureTest, public ::testing::WithParamInterface<DyingCase> {};

TEST_P(FigureDyingTest, PoisonTakesTwoPointsASecondFourTimes) {
    const DyingCase& c = GetParam();
    figure->health = c.startHealth;
    figure->deathing = true;
    int cries = 0;
    bool wasCrying = false;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        runFrames(1);
        bool now = crying();
        if (now && !wasCrying) ++cries;
        wasCrying = now;
    }
    EXPECT_EQ(cries, c.ticksHeard);
    EXPECT_EQ(figure->stay, c.standsAtEnd);
    EXPECT_EQ(figure->health, c.healthAtEnd);
    EXPECT_EQ(figure->deathing, !c.standsAtEnd);  // a fall leaves it set
}

INSTANTIATE_TEST_SUITE_P(Cases, FigureDyingTest,
                         ::testing::Values(DyingCase{10, 4, true, 2}, DyingCase{6, 3, false, 0}));

TEST_F(FigureTest, DeleteJointsTearsTheFigureApartAndRemovesIt2SecondsLater) {
    runFrames(2);
    float standingHead = part(0).position().y;
    figure->deleteJoints();
    figure->deleteJoints();  // harmless
    EXPECT_FALSE(figure->joint);
    EXPECT_FALSE(figure->stay);
    engine::Ref<engine::SceneObject> ref = *root;
    runFrames(60);
    for (size_t i = 0; i < 11; ++i) EXPECT_EQ(hinge(i), nullptr);
    EXPECT_LT(part(0).position().y, standingHead - 1.0f);  // nothing holds the head up
    runFrames(61);
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene().physics().ignoredPairCount(), 0u);  // its parts' pairs went with it
}

TEST_F(FigureTest, ZombieLooksComeFromTheModelEntryByEntry) {
    figure->changeZombie2();
    EXPECT_EQ(figure->stickSkin, 2);
    stick* model = hub->zombie2Real->getComponent<stick>();
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(part(i).getComponent<engine::SpriteRenderer>()->sprite,
                  model->childrens[i]->object().getComponent<engine::SpriteRenderer>()->sprite);
    }
    EXPECT_FALSE(hub->zombie2Real->activeSelf());  // the model stays out of play
}

TEST_F(FigureTest, BloodAppearsWhereAsked) {
    figure->createKrv({1, -5});
    runFrames(1);
    engine::SceneObject* splash = scene().find("blood(Clone)");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->position(), (engine::Vec2{1, -5}));
}

TEST_F(FigureTest, StandsStillForAMinuteLeftAlone) {
    engine::Vec2 start = torso().position();
    float maxTilt = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        runFrames(1);
        maxTilt = std::max(maxTilt, std::fabs(engine::normalizeAngle(torso().rotation())));
    }
    EXPECT_TRUE(figure->stay);
    EXPECT_LT(maxTilt, 20);
    EXPECT_LT(engine::distance(torso().position(), start), 0.1f);
    EXPECT_LT(torso().body()->velocity().length(), 0.05f);  // no jitter
}

// A figure left alone goes to sleep, as Box2D lets bodies at rest do, so that still figures cost
// nothing to step: its motors, which drive every step, must not keep waking it.
struct RestCase {
    const char* name;
    bool killed;
    int seconds;  // a dropped figure rocks a while on its motors before it is still
};

class FigureRestTest : public FigureTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(FigureRestTest, LeftAloneItFallsAsleepAndStaysAsleep) {
    const RestCase& c = GetParam();
    scene().destroy(*root);
    root = &scene().instantiate(figureTemplate(2), {4, kFloorTop + 1});
    figure = root->getComponent<stick>();
    runFrames(2);
    if (c.killed) figure->stayOff();
    runFrames(c.seconds * 60);
    EXPECT_EQ(figure->stay, !c.killed);
    for (size_t i = 0; i < 11; ++i) EXPECT_FALSE(part(i).body()->isAwake()) << i;
    runFrames(10 * 60);
    for (size_t i = 0; i < 11; ++i) EXPECT_FALSE(part(i).body()->isAwake()) << i;
}

INSTANTIATE_TEST_SUITE_P(Figures, FigureRestTest,
                         ::testing::Values(RestCase{"Standing", false, 30},
                                           RestCase{"Killed", true, 5}),
                         [](const auto& test) { return std::string(test.param.name); });

// Living figures put down lying: on the floor or dropped onto it, up to three on top of each other.
// The legs keep the angle they were built at, so such a figure can never stand up; it must come to
// rest and sleep instead of rocking on its motors.
struct LyingCase {
    const char* name;
    float angle;   // the figure's turn as it is put down, degrees
    float height;  // of its middle above the floor, over what it needs to clear it
    int figures;   // put one above the other
    int seconds;   // to come to rest: a heap takes longer
};

class FigureLyingTest : public FigureTest, public ::testing::WithParamInterface<LyingCase> {
  protected:
    int awakeParts() {
        int awake = 0;
        for (stick* f : lying)
            for (const auto& c : f->childrens) awake += c->object().body()->isAwake();
        return awake;
    }
    float fastestPart() {
        float fastest = 0;
        for (stick* f : lying)
            for (const auto& c : f->childrens)
                fastest = std::max(fastest, c->object().body()->velocity().length());
        return fastest;
    }
    std::vector<stick*> lying;
};

TEST_P(FigureLyingTest, ComesToRestAndFallsAsleep) {
    const LyingCase& c = GetParam();
    scene().destroy(*root);
    const engine::Vec2 feetToMiddle{0, 1.2f};
    for (int i = 0; i < c.figures; ++i) {
        float middle = kFloorTop + 1.3f + c.height + 0.6f * static_cast<float>(i);
        engine::Vec2 feet = engine::Vec2{4, middle} - engine::rotated(feetToMiddle, c.angle);
        lying.push_back(
            scene().instantiate(figureTemplate(2), feet, c.angle).getComponent<stick>());
    }
    runFrames(c.seconds * 60);
    EXPECT_LT(fastestPart(), 0.01f);
    EXPECT_EQ(awakeParts(), 0);
    float fastest = 0;
    int awake = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        runFrames(1);
        fastest = std::max(fastest, fastestPart());
        awake = std::max(awake, awakeParts());
    }
    EXPECT_LT(fastest, 0.01f);  // and it stays so
    EXPECT_EQ(awake, 0);
    for (stick* f : lying) EXPECT_TRUE(f->stay);  // still alive, only lying
}

INSTANTIATE_TEST_SUITE_P(Poses, FigureLyingTest,
                         ::testing::Values(LyingCase{"HeadLeft", 90, 0, 1, 8},
                                           LyingCase{"HeadRight", -90, 0, 1, 8},
                                           LyingCase{"UpsideDown", 180, 0, 1, 8},
                                           LyingCase{"HalfOver", 135, 0, 1, 8},
                                           LyingCase{"DroppedHeadLeft", 90, 1.5f, 1, 8},
                                           LyingCase{"DroppedAslant", -60, 1.5f, 1, 8},
                                           LyingCase{"TwoHeadLeft", 90, 0, 2, 12},
                                           LyingCase{"ThreeHeadRight", -90, 0, 3, 18}),
                         [](const auto& test) { return std::string(test.param.name); });

// A figure dropped in the room, upright or bent at the hips and neck.
struct DropCase {
    const char* name;
    float hipBend;   // the upper body turned about the hip, degrees
    float neckBend;  // the head turned further about the neck
};

class FigureDropTest : public FigureTest, public ::testing::WithParamInterface<DropCase> {
  protected:
    // Turns the part about the point, as a shove would.
    static void turnAbout(engine::SceneObject& part, engine::Vec2 pivot, float degrees) {
        part.setPosition(pivot + engine::rotated(part.position() - pivot, degrees));
        part.setRotation(part.rotation() + degrees);
    }
    engine::Vec2 hingePoint(size_t i) { return part(i).transformPoint(hinge(i)->anchor()); }
    float tilt() { return std::fabs(engine::normalizeAngle(torso().rotation())); }
    float widestBend() {
        float widest = 0;
        for (int i : stick::kMotorParts)
            widest = std::max(widest, std::fabs(hinge(static_cast<size_t>(i))->jointAngle()));
        return widest;
    }
};

TEST_P(FigureDropTest, StandsUpWithin2SecondsAndStaysUpright) {
    const DropCase& c = GetParam();
    scene().destroy(*root);
    root = &scene().instantiate(figureTemplate(2), {4, kFloorTop + 1});
    figure = root->getComponent<stick>();
    runFrames(2);  // a physics step builds the joints at the pose they were authored in
    engine::Vec2 hip = hingePoint(2);
    for (size_t i : {0, 1, 3, 4, 5, 6}) turnAbout(part(i), hip, c.hipBend);
    turnAbout(part(0), hingePoint(0), c.neckBend);
    runFrames(1);
    ASSERT_GT(widestBend(), std::max(std::fabs(c.hipBend), std::fabs(c.neckBend)) - 3);

    runFrames(2 * 60);
    float worstTilt = 0, worstBend = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        runFrames(1);
        worstTilt = std::max(worstTilt, tilt());
        worstBend = std::max(worstBend, widestBend());
    }
    EXPECT_TRUE(figure->stay);
    EXPECT_LT(worstTilt, 5);
    EXPECT_LT(worstBend, 5);
    for (int i : stick::kFrozenParts) {
        EXPECT_TRUE(part(static_cast<size_t>(i)).body()->freezeRotation()) << i;
        EXPECT_NEAR(part(static_cast<size_t>(i)).rotation(), 0, 1e-3) << i;
    }
    EXPECT_LT(torso().body()->velocity().length(), 0.05f);  // settled, not rocking
}

INSTANTIATE_TEST_SUITE_P(Poses, FigureDropTest,
                         ::testing::Values(DropCase{"Upright", 0, 0},
                                           DropCase{"BentForward", 30, 25},
                                           DropCase{"BentBack", -25, -30}),
                         [](const auto& test) { return std::string(test.param.name); });

struct SplashCase {
    const char* name;
    size_t part;
    engine::Vec2 offset;  // from the part's centre
};

class FigureSplashTest : public FigureTest, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(FigureSplashTest, ASplashOnAStandingFigureHardlyTiltsIt) {
    const SplashCase& c = GetParam();
    runFrames(30);
    figure->createKrv(part(c.part).position() + c.offset);
    runFrames(2);
    engine::SceneObject* splash = scene().find("blood(Clone)");
    ASSERT_NE(splash, nullptr);
    for (engine::SceneObject* drop : splash->children())
        EXPECT_EQ(drop->body(), nullptr) << "no body to shove the figure with";
    float worst = 0;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        runFrames(1);
        worst = std::max(worst, std::fabs(engine::normalizeAngle(torso().rotation())));
    }
    EXPECT_LT(worst, 1);
    EXPECT_EQ(scene().find("blood(Clone)"), nullptr);  // gone after 2 s
}

INSTANTIATE_TEST_SUITE_P(Wounds, FigureSplashTest,
                         ::testing::Values(SplashCase{"TorsoCentre", 1, {0, 0}},
                                           SplashCase{"TorsoSide", 1, {-0.21f, 0.1f}},
                                           SplashCase{"Head", 0, {0.2f, 0}},
                                           SplashCase{"Hip", 2, {0.15f, 0}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(FigureTest, BloodSpiltOnTheFloorStaysOnIt) {
    figure->createKrv({5, kFloorTop});
    runFrames(60);
    engine::SceneObject* splash = scene().find("blood(Clone)");
    ASSERT_NE(splash, nullptr);
    for (engine::SceneObject* drop : splash->children()) {
        EXPECT_GT(drop->position().y, kFloorTop);
        EXPECT_LT(drop->position().y, kFloorTop + 0.5f);  // and came down again
    }
}

// Droplets meet only the floor and the walls: they fall through a crate to the floor and leave
// it where it stood.
TEST_F(FigureTest, BloodSpiltOverACrateFallsThroughItToTheFloor) {
    engine::SceneObject& crate = scene().createObject("crate");
    crate.setPosition({5, kFloorTop + 0.5f});
    crate.addComponent<engine::RigidBody>();
    crate.addComponent<engine::BoxCollider>(engine::Vec2{2, 1});
    runFrames(30);
    engine::Vec2 crateAt = crate.position();
    figure->createKrv({5, kFloorTop + 1.5f});
    runFrames(60);
    engine::SceneObject* splash = scene().find("blood(Clone)");
    ASSERT_NE(splash, nullptr);
    for (engine::SceneObject* drop : splash->children()) {
        EXPECT_GT(drop->position().y, kFloorTop);
        EXPECT_LT(drop->position().y, kFloorTop + 0.3f);
    }
    EXPECT_NEAR(crate.position().x, crateAt.x, 0.01f);
    EXPECT_NEAR(crate.position().y, crateAt.y, 0.01f);
}

// Splashes against both walls and in the corners: however the droplets burst, none ever leaves
// the room, through a wall or the floor, and all of them come to lie on the floor.
TEST_F(FigureTest, BloodSpiltAgainstTheWallsStaysInTheRoom) {
    for (float side : {-1.0f, 1.0f}) {
        for (float height : {0.05f, 0.6f, 1.5f, 3.0f})
            figure->createKrv({side * (kWallInnerX - 0.05f), kFloorTop + height});
    }
    runFrames(1);
    std::vector<engine::SceneObject*> drops;
    for (const auto& o : scene().objects())
        if (o->name() == "blood(Clone)" && o->parent()) drops.push_back(o.get());
    ASSERT_EQ(drops.size(), 8u * 8u);
    for (int frame = 0; frame < 100; ++frame) {
        runFrames(1);
        for (engine::SceneObject* drop : drops) {
            float r = drop->getComponent<engine::Particle>()->radius();
            ASSERT_LE(std::fabs(drop->position().x) + r, kWallInnerX + 0.01f) << frame;
            ASSERT_GE(drop->position().y - r, kFloorTop - 0.01f) << frame;
        }
    }
    for (engine::SceneObject* drop : drops)
        EXPECT_LT(drop->position().y, kFloorTop + 0.3f) << "come down to the floor";
}

TEST_F(FigureTest, ATouchOnABleedingTorsoGrabsTheTorso) {
    runFrames(30);
    engine::Vec2 wound = torso().position();
    figure->createKrv(wound);
    engine::SceneObject* drop = scene().find("blood(Clone)")->child(0);
    ASSERT_LT(engine::distance(drop->position(), wound),
              drop->getComponent<engine::Particle>()->radius());  // drawn on top
    down(wound);
    runFrames(1);
    EXPECT_EQ(hub->pressedInst.get(), &torso());
    EXPECT_TRUE(torso().getComponent<stickPress>()->press);
}

// The largest gap between the two ends of any hinge: a torn or exploding figure shows here.
float widestJointGap(stick& figure) {
    float widest = 0;
    for (auto& c : figure.childrens) {
        auto* hinge = c->object().getComponent<engine::HingeJoint>();
        if (!hinge || !hinge->connectedBody()) continue;
        engine::Vec2 mine = c->object().transformPoint(hinge->anchor());
        engine::Vec2 theirs =
            hinge->connectedBody()->object().transformPoint(hinge->connectedAnchor());
        widest = std::max(widest, engine::distance(mine, theirs));
    }
    return widest;
}

TEST_F(FigureTest, DraggedByTheHeadTheWholeFigureFollowsAndLandsWithinTheRoom) {
    runFrames(10);
    engine::Vec2 head = part(0).position();
    down(head);
    runFrames(1);
    float widest = 0;
    for (int i = 1; i <= 90; ++i) {  // a sweep up and to the right, 1.5 s long
        moveTo(head +
               engine::Vec2{6.0f * static_cast<float>(i) / 90, 5.0f * static_cast<float>(i) / 90});
        runFrames(1);
        widest = std::max(widest, widestJointGap(*figure));
    }
    runFrames(30);
    EXPECT_LT(engine::distance(part(0).position(), head + engine::Vec2{6, 5}), 0.3f);
    EXPECT_LT(widest, 0.25f);               // the joints hold
    for (size_t i : {1, 2, 7, 8, 9, 10}) {  // the body hangs below the head; arms may fly
        EXPECT_LT(part(i).position().y, part(0).position().y) << i;
    }

    up(head + engine::Vec2{6, 5});
    runFrames(60 * 4);
    for (size_t i = 0; i < 11; ++i) {
        engine::Vec2 p = part(i).position();
        EXPECT_GT(p.y, kFloorTop - 0.05f) << i;
        EXPECT_LT(std::fabs(p.x), kWallInnerX) << i;
    }
    EXPECT_LT(widestJointGap(*figure), 0.1f);
}

TEST_F(FigureTest, AKilledFigureCollapsesOntoTheFloor) {
    runFrames(10);
    float standingHead = part(0).position().y;
    figure->stayOff();
    runFrames(60 * 4);
    EXPECT_LT(part(0).position().y, standingHead - 1.0f);
    for (size_t i = 0; i < 11; ++i) EXPECT_GT(part(i).position().y, kFloorTop - 0.05f) << i;
    // Limp: no motor comes back on to straighten it.
    for (int i : stick::kMotorParts) EXPECT_FALSE(hinge(static_cast<size_t>(i))->useMotor()) << i;
    runFrames(60 * 4);
    EXPECT_LT(part(0).position().y, standingHead - 1.0f);
}

}  // namespace
}  // namespace game::testing
