/*
 * Covers the life of objects and components: creation, activation, callback order within a frame,
 * destruction, tags, transforms and scene changes. Many of the tests let Recorder components write
 * "name:event" lines into the fixture's log, run some frames and compare the log exactly, clearing
 * it between phases. Handles go empty as soon as destroy() is called, while the object count is
 * checked after a frame has run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

#include "tests/support/EngineFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Runs a function from a chosen callback, to test what code may do from inside callbacks.
class Hook : public Component {
  public:
    // Both functions may stay empty; the callbacks test them first, since calling an empty
    // std::function throws.
    std::function<void()> frame;
    std::function<void()> destroyed;
    void onFrame() override {
        if (frame) frame();
    }
    void onDestroy() override {
        if (destroyed) destroyed();
    }
};

class SceneTest : public EngineTest {};

TEST_F(SceneTest, HandlesReadNoneFromTheMomentOfDestroyAndNeverAliasANewObject) {
    SceneObject& a = make("a");
    Recorder& rec = a.addComponent<Recorder>(log, "a");
    Ref<SceneObject> obj = a;
    Ref<Recorder> comp = rec;
    std::unordered_set<Ref<SceneObject>> set{obj};
    std::vector<Ref<SceneObject>> list{obj, obj};

    scene().destroy(a);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_EQ(list[1].get(), nullptr);
    // The hash and the equality of a handle must not depend on its object being alive, or the set
    // could no longer find this entry.
    EXPECT_TRUE(set.count(obj));  // still a usable key
    runFrames(1);

    SceneObject& b = make("b");  // may reuse the freed slot
    EXPECT_FALSE(obj);
    EXPECT_NE(Ref<SceneObject>(b), obj);
}

// A long game makes and ends objects without end: the handle table must not keep a slot for each.
TEST_F(SceneTest, DestroyedObjectsAndComponentsGiveTheirHandleSlotsBack) {
    constexpr int kObjects = 10000;
    constexpr int kPerFrame = 100;
    SceneObject& keeper = make("keeper");
    const size_t slotsBefore = handles::slotCount();
    Ref<Recorder> firstComponent;
    Ref<SceneObject> firstObject;
    for (int made = 0; made < kObjects; made += kPerFrame) {
        for (int i = 0; i < kPerFrame; ++i) {
            SceneObject& item = make("item");
            Recorder& own = item.addComponent<Recorder>(log, "item");
            // Each pass makes two objects and three components. If each takes a slot, that is 500
            // a frame and 50000 in all, so the limit of 1000 below holds only when slots are used
            // again.
            make("part", &item).addComponent<Hook>();
            // A component ended on its own, on an object that stays.
            scene().destroy(keeper.addComponent<Hook>());
            if (!firstObject) {
                firstObject = item;
                firstComponent = own;
            }
            scene().destroy(item);
        }
        runFrames(1);
        log.clear();
    }
    EXPECT_LT(handles::slotCount() - slotsBefore, size_t(10 * kPerFrame));
    // Their slots went to newer objects, under a newer generation.
    EXPECT_FALSE(firstObject);
    EXPECT_FALSE(firstComponent);
    EXPECT_EQ(scene().objectCount(), 1u);
    EXPECT_TRUE(keeper.components().empty());
}

TEST_F(SceneTest, OneFrameRunsCreationThenStartThenStepsThenFrames) {
    SceneObject& o = make("o");
    o.addComponent<Recorder>(log, "r");
    // Create and enable run inside addComponent(), before any frame; start waits for the first
    // frame.
    EXPECT_THAT(log, ElementsAre("r:create", "r:enable"));
    log.clear();
    runFrames(2);  // 1/60 s frames: the first frame steps 0 times, the second once
    EXPECT_THAT(log, ElementsAre("r:start", "r:frame", "r:step", "r:frame"));
    log.clear();
    scene().destroy(o);
    runFrames(1);
    EXPECT_THAT(log, ElementsAre("r:disable", "r:destroy"));
}

// The world as it is drawn: after the frame callbacks, the routines and the freeing.
class FrameEndWatcher : public Component {
  public:
    std::function<void()> ended;
    void onFrame() override { log->push_back("frame"); }
    void onFrameEnd() override {
        log->push_back("end");
        if (ended) ended();
    }
    // Set this before the first frame, since both callbacks write through it without a null check.
    std::vector<std::string>* log = nullptr;
};

TEST_F(SceneTest, FrameEndComesAfterEverythingElseOfTheFrameAndNotToTheDestroyed) {
    auto& watcher = make("w").addComponent<FrameEndWatcher>();
    watcher.log = &log;
    SceneObject& doomed = make("doomed");
    doomed.addComponent<Hook>().frame = [&] { scene().destroy(doomed); };
    // Counts the watcher and the doomed object, so 2; the frame end must already see 1, which
    // shows that the freeing comes before it.
    size_t before = scene().objectCount();
    watcher.ended = [&] { EXPECT_EQ(scene().objectCount(), before - 1); };
    runFrames(1);
    EXPECT_THAT(log, ElementsAre("frame", "end"));
    log.clear();
    scene().destroy(watcher.object());
    runFrames(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneTest, InactiveObjectsHearNothingUntilActivated) {
    Template tmpl{"box", [&](SceneObject& root) {
                      root.addComponent<Recorder>(log, "root");
                      make("lid", &root).addComponent<Recorder>(log, "lid");
                  }};
    // The last argument creates the copy inactive: the template's function still builds the whole
    // tree, but its components hear nothing yet.
    SceneObject& box = scene().instantiate(tmpl, {1, 2}, 0, false);
    EXPECT_EQ(box.name(), "box(Clone)");
    EXPECT_EQ(box.child(0)->name(), "lid");
    EXPECT_EQ(box.position(), (Vec2{1, 2}));
    runFrames(3);
    EXPECT_TRUE(log.empty());

    // Activation goes from parent to child, and each component gets its create and enable together
    // before the next one's turn.
    box.setActive(true);
    EXPECT_THAT(log, ElementsAre("root:create", "root:enable", "lid:create", "lid:enable"));
    log.clear();
    box.child(0)->setActive(false);
    // The lid is switched off before its first frame, so it gets no start. The root steps at once
    // because time carried over from the three earlier frames counts; a world's very first frame
    // steps 0 times.
    runFrames(1);
    EXPECT_THAT(log, ElementsAre("lid:disable", "root:start", "root:step", "root:frame"));
}

TEST_F(SceneTest, DestroyFromInsideCallbacksIsSafe) {
    SceneObject& first = make("first");
    SceneObject& second = make("second");
    Hook& hook = first.addComponent<Hook>();  // frame callbacks run in the order of adding
    second.addComponent<Recorder>(log, "second");
    // The function that is running belongs to the component being destroyed, so the component's
    // memory has to last until the call returns.
    hook.frame = [&] {
        scene().destroy(first);   // itself, while its callback runs
        scene().destroy(second);  // and one that has not had its turn yet
    };
    runFrames(1);
    // Starts run ahead of the frame callbacks, so second has had its start by the time first
    // destroys it.
    EXPECT_THAT(log, ElementsAre("second:create", "second:enable", "second:start", "second:disable",
                                 "second:destroy"));  // no frame
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(SceneTest, DestroyDuringOnDestroyIsHeardAndFreedToo) {
    SceneObject& a = make("a");
    SceneObject& b = make("b");
    b.addComponent<Recorder>(log, "b");
    // b is destroyed only from inside a's own destroy callback, so the single frame below has to
    // free both; otherwise the count would stay at 1.
    a.addComponent<Hook>().destroyed = [&] { scene().destroy(b); };
    scene().destroy(a);
    runFrames(1);
    EXPECT_THAT(log, ::testing::Contains("b:destroy"));
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(SceneTest, FindWithTagIsOldestFirstAndSkipsInactiveAndDestroyed) {
    SceneObject& a = make("a");
    SceneObject& b = make("b");
    SceneObject& c = make("c");
    c.setTag("stick");
    a.setTag("stick");  // tagged later, still listed by age
    b.setTag("stick");
    EXPECT_THAT(scene().findWithTag("stick"), ElementsAre(&a, &b, &c));

    b.setActive(false);
    scene().destroy(c);
    EXPECT_THAT(scene().findWithTag("stick"), ElementsAre(&a));
    for (SceneObject* o : scene().findWithTag("stick")) scene().destroy(*o);  // while iterating
    runFrames(1);
    EXPECT_TRUE(scene().findWithTag("stick").empty());
    // b was inactive during the loop above, so it was neither listed nor destroyed, and it kept
    // its tag.
    b.setActive(true);
    EXPECT_THAT(scene().findWithTag("stick"), ElementsAre(&b));
}

TEST_F(SceneTest, DelayedDestroyCountsScaledTime) {
    SceneObject& o = make("o");
    Ref<SceneObject> ref = o;
    engine.time().timeScale = 0.25f;
    scene().destroy(o, 0.5f);  // 2 s of real time
    // 2 s are 120 frames; looking after 119 and after 121 leaves a frame on each side for
    // rounding.
    runFrames(119);
    EXPECT_TRUE(ref);
    runFrames(2);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, WorldTransformFollowsTheParentChainWithMirroring) {
    SceneObject& parent = make("parent");
    parent.setLocalPosition({10, 0});
    parent.setLocalRotation(90);
    parent.setLocalScale({-2, 1});
    SceneObject& child = make("child", &parent);
    child.setLocalPosition({1, 0});
    child.setLocalRotation(10);

    // The child's (1, 0) is scaled by (-2, 1) to (-2, 0), turned by 90 degrees to (0, -2), then
    // moved by (10, 0) to (10, -2). The angles simply add, 90 + 10, in spite of the mirrored
    // parent.
    EXPECT_NEAR(child.position().x, 10, 1e-5);
    EXPECT_NEAR(child.position().y, -2, 1e-5);
    EXPECT_FLOAT_EQ(child.rotation(), 100);
    EXPECT_EQ(child.lossyScale(), (Vec2{-2, 1}));

    child.setPosition({12, 3});
    EXPECT_NEAR(child.position().x, 12, 1e-5);
    EXPECT_NEAR(child.position().y, 3, 1e-5);
    // With true the world position and rotation stay as they were, although the parent's
    // mirroring, turn and offset no longer apply.
    child.setParent(nullptr, true);
    EXPECT_NEAR(child.position().x, 12, 1e-5);
    EXPECT_FLOAT_EQ(child.rotation(), 100);
}

TEST_F(SceneTest, LoadingASceneReplacesItAtTheEndOfTheFrame) {
    engine.registerScene(
        0, [&](Scene& s) { s.createObject("menu").addComponent<Recorder>(log, "menu"); });
    engine.registerScene(1, [&](Scene& s) { s.createObject("room"); });
    engine.loadSceneNow(0);
    EXPECT_THAT(log, ElementsAre("menu:create", "menu:enable"));
    log.clear();
    // Unlike loadSceneNow(), this only requests the change: the old scene still gets its whole
    // frame, start included, before it is torn down.
    engine.loadScene(1);
    EXPECT_NE(scene().find("menu"), nullptr);  // not yet
    runFrames(1);
    EXPECT_THAT(log, ElementsAre("menu:start", "menu:frame", "menu:disable", "menu:destroy"));
    EXPECT_EQ(engine.sceneIndex(), 1);
    EXPECT_NE(scene().find("room"), nullptr);
    EXPECT_EQ(scene().find("menu"), nullptr);
}

}  // namespace
}  // namespace engine::testing
