/*
 * Fills a scene by hand, dumps it with dumpState and compares the JSON with what was put in. Each
 * test has the fixture's own engine and steps it only where the result depends on frames having
 * run. Objects are then looked up by name in the dump, because their ids are read from the dump
 * itself and not known beforehand. A sample component with fields of several kinds shows how
 * references, lists, templates and plain values are written.
 */
#include "app/StateDump.h"

#include <gtest/gtest.h>

#include "engine/audio/SoundSource.h"
#include "engine/graphics/InstantReplay.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace game {
// A game component as the game writes them: public fields listed in inspect().
class sampleItem : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> target;
    std::vector<engine::Ref<engine::SceneObject>> globalList;
    engine::Sprite look;
    // Not owned: the template must outlive every dump that reads its name through this pointer.
    const engine::Template* myCopy = nullptr;
    float speed = 0.1f;
    int count = 3;
    bool press = false;
    // The names given here become the keys under "fields" in the dump, so a new member shows up
    // only once it is listed.
    void inspect(engine::FieldVisitor& v) const override {
        show(v, "target", target);
        show(v, "globalList", globalList);
        show(v, "look", look);
        show(v, "myCopy", myCopy);
        show(v, "speed", speed);
        show(v, "count", count);
        show(v, "press", press);
    }
};
}  // namespace game

namespace app {
namespace {

using Json = nlohmann::ordered_json;

class StateDumpTest : public ::testing::Test {
  protected:
    // Returns a reference into the dump, so the dump must outlive the result. With several objects
    // of one name the first is taken.
    const Json& objectNamed(const Json& dump, const std::string& name) {
        for (const Json& o : dump["objects"])
            if (o["name"] == name) return o;
        // Static, so that the reference returned for a missing name stays valid. ADD_FAILURE
        // records the miss without leaving the function.
        static const Json none;
        ADD_FAILURE() << "no object " << name;
        return none;
    }

    engine::Engine engine;
    // Declared after the engine, since members are initialised in order and this one binds to the
    // engine's scene.
    engine::Scene& scene = engine.scene();
};

TEST_F(StateDumpTest, ObjectsComponentsAndReferences) {
    engine::SceneObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition({1, 2});
    cam.addComponent<engine::Camera>().setOrthographicSize(7);

    engine::SceneObject& parent = scene.createObject("Parent");
    parent.setPosition({3, 0});
    engine::SceneObject& child = scene.createObject("Child", &parent);
    child.setLocalPosition({0.5f, 0});
    child.setLocalRotation(90);
    child.setLocalScale({-1, 2});
    auto& sprite = child.addComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::loadSprite("ui/bin");
    sprite.color = {1, 0.5f, 0, 1};

    engine::SceneObject& gone = scene.createObject("Gone");
    engine::Template tmpl{"box", nullptr};
    auto& item = parent.addComponent<game::sampleItem>();
    item.target = child;
    item.globalList = {&child, &gone};
    item.myCopy = &tmpl;
    scene.destroy(gone);
    // The frame comes between destroy and the dump. It makes the frame count 1, and by then "Gone"
    // is out of the object list and the reference to it is empty.
    engine.runFrame(1.0f / 60);

    Json dump = dumpState(engine);
    EXPECT_EQ(dump["frame"], 1);
    EXPECT_EQ(dump["timeScale"], 1);
    EXPECT_EQ(dump["physicsStep"], 0.02);
    EXPECT_EQ(dump["camera"], (Json{{"position", {1, 2}}, {"orthographicSize", 7}}));

    const Json& p = objectNamed(dump, "Parent");
    const Json& c = objectNamed(dump, "Child");
    EXPECT_EQ(c["parent"], p["id"]);
    EXPECT_EQ(p["parent"], nullptr);
    // The dump gives the place in the world: the parent's 3 plus the local 0.5 is 3.5.
    EXPECT_EQ(c["position"], (Json{3.5, 0}));
    EXPECT_EQ(c["rotation"], 90);
    EXPECT_EQ(c["scale"], (Json{-1, 2}));
    EXPECT_EQ(c["sprite"], "ui/bin");
    EXPECT_EQ(c["color"], (Json{1, 0.5, 0, 1}));
    EXPECT_EQ(c["components"][0]["type"], "SpriteRenderer");

    // Stops the test here if the component is missing, since the lines below index the first
    // element.
    ASSERT_EQ(p["components"].size(), 1u);
    const Json& fields = p["components"][0]["fields"];
    EXPECT_EQ(p["components"][0]["type"], "sampleItem");
    EXPECT_EQ(fields["target"], c["id"]);
    // The empty reference keeps its place, so the list still has two entries.
    EXPECT_EQ(fields["globalList"], (Json{c["id"], nullptr})) << "a destroyed object reads as null";
    EXPECT_EQ(fields["look"], nullptr);
    EXPECT_EQ(fields["myCopy"], "box");
    EXPECT_EQ(fields["speed"], 0.1) << "floats in their shortest form";
    EXPECT_EQ(fields["count"], 3);
    EXPECT_EQ(fields["press"], false);
    for (const Json& o : dump["objects"]) EXPECT_NE(o["name"], "Gone");
}

TEST_F(StateDumpTest, ShowsAPauseAndAReplayWithItsPosition) {
    engine::SceneObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>();
    auto& replay = cam.addComponent<engine::InstantReplay>();
    // From the first to the last of 61 frames there are 60 steps of 1/60 s, which is the length of
    // 1 expected below.
    for (int i = 0; i < 61; ++i) engine.runFrame(1.0f / 60);
    Json live = dumpState(engine);
    EXPECT_EQ(live["paused"], false);
    EXPECT_EQ(live["replaying"], false);

    engine.time().paused = true;
    replay.play();
    replay.seek(0.5);
    Json held = dumpState(engine);
    EXPECT_EQ(held["paused"], true);
    EXPECT_EQ(held["replaying"], true);
    // Index 1, because the camera was added to the object before the replay.
    const Json& fields = objectNamed(held, "Main Camera")["components"][1]["fields"];
    // The whole object is compared, so a field added to the replay's dump must be added here too.
    EXPECT_EQ(fields, (Json{{"playing", true}, {"position", 0.5}, {"length", 1}}));
    engine.time().paused = false;
}

TEST_F(StateDumpTest, PlayingSoundsShowTheirClip) {
    auto clip = std::make_shared<engine::SoundClipData>();
    clip->name = "blast";
    clip->samples.resize(44100);
    auto& quiet = scene.createObject("Quiet").addComponent<engine::SoundSource>();
    auto& loud = scene.createObject("Loud").addComponent<engine::SoundSource>();
    // Both sources share one clip, so only the call to play can make their dumps differ.
    quiet.clip = loud.clip = clip;
    loud.play();

    Json dump = dumpState(engine);
    Json loudFields = objectNamed(dump, "Loud")["components"][0]["fields"];
    EXPECT_EQ(loudFields["clip"], "blast");
    EXPECT_EQ(loudFields["playing"], true);
    EXPECT_EQ(objectNamed(dump, "Quiet")["components"][0]["fields"]["playing"], false);
}

TEST_F(StateDumpTest, NoCameraDumpsNull) {
    EXPECT_EQ(dumpState(engine)["camera"], nullptr);
}

// A plain TEST, as className needs just a component and no scene. One class from each namespace is
// tried.
TEST(ClassNameTest, DropsNamespaces) {
    engine::SpriteRenderer sprite;
    game::sampleItem item;
    EXPECT_EQ(className(sprite), "SpriteRenderer");
    EXPECT_EQ(className(item), "sampleItem");
}

}  // namespace
}  // namespace app
