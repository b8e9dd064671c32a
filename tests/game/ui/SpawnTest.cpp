/*
 * Checks where a new item appears when something already occupies its spawn point. Each case
 * empties the room, fills the point, presses an item's card, and then reads Box2D's contact list
 * to measure how far the item's bodies reach into others. The item must also lie inside the
 * camera's view, and on a clear point it must not be shifted at all.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_set>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ui/createInstance.h"
#include "tests/support/RoomFixture.h"

namespace game::testing {
namespace {

class SpawnTest : public RoomTest {
  public:
    static constexpr engine::Vec2 kSpawnPoint{0, 1.5f};

    engine::SceneObject& spawn(const std::string& item) {
        press("card:" + item);
        return *hub->globalList.back();
    }
    // Public because the case table takes its address as &SpawnTest::figureAtSpawnPoint from
    // inside a derived test class, which C++ doesn't allow for a protected member.
    void figureAtSpawnPoint() { named("Stick(Clone)").setPosition(kSpawnPoint); }
    void fanAtSpawnPoint() { spawn("ventilator1"); }
    // Figures made one after another every three frames, as a player presses a card.
    void pileAtSpawnPoint() {
        for (int i = 0; i < 12; ++i) {
            spawn("Stick2");
            runFrames(3);
        }
    }

  protected:
    SpawnTest() { loadRoom(); }

    // The deepest that a body of the object has gone into another after one frame: a new item
    // that started clear has at most settled onto what lies under it.
    float deepestOverlap(const engine::SceneObject& item) {
        runFrames(1);
        std::unordered_set<const b2Body*> own;
        // A figure has its bodies on child objects, so the whole tree is gathered. The
        // std::function is what lets the lambda call itself.
        std::function<void(const engine::SceneObject&)> gather = [&](const auto& o) {
            for (const auto* c : o.template getComponents<engine::Collider>())
                for (const b2Fixture* f : c->fixtures()) own.insert(f->GetBody());
            for (const auto* child : o.children()) gather(*child);
        };
        gather(item);
        float deepest = 0;
        for (b2Contact* c = scene().physics().world().GetContactList(); c; c = c->GetNext()) {
            // The list also has pairs whose bounding boxes overlap while their shapes don't meet.
            if (!c->IsTouching()) continue;
            bool a = own.count(c->GetFixtureA()->GetBody()) > 0;
            bool b = own.count(c->GetFixtureB()->GetBody()) > 0;
            // Equal flags mean two parts of the item itself or two bodies that have nothing to do
            // with it.
            if (a == b) continue;
            b2WorldManifold manifold;
            c->GetWorldManifold(&manifold);
            // Separations are negative where shapes overlap, so -0.03 counts as a depth of 0.03.
            // Entries past pointCount hold no contact.
            for (int i = 0; i < c->GetManifold()->pointCount; ++i)
                deepest = std::max(deepest, -manifold.separations[i]);
        }
        return deepest;
    }

    bool inView(const engine::SceneObject& item) {
        const engine::Camera& camera = *scene().mainCamera();
        // The orthographic size is half the view's height, and the aspect ratio turns it into half
        // the width.
        engine::Vec2 half{camera.orthographicSize() * camera.aspect(), camera.orthographicSize()};
        engine::Vec2 centre = camera.object().position();
        engine::Vec2 at = item.position();
        return std::fabs(at.x - centre.x) < half.x && std::fabs(at.y - centre.y) < half.y;
    }

    static constexpr float kSettled = 0.02f;  // what one frame's fall onto a body presses in
};

TEST_F(SpawnTest, AnItemMadeOnABusySpawnPointStartsClearOfEveryBodyAndInView) {
    struct Case {
        const char* what;
        void (SpawnTest::*occupy)();
        const char* item;
    };
    const Case cases[] = {
        {"a figure on the figure", &SpawnTest::figureAtSpawnPoint, "Stick2"},
        {"a safe on the figure", &SpawnTest::figureAtSpawnPoint, "sef1"},
        {"a figure on the fan", &SpawnTest::fanAtSpawnPoint, "Stick2"},
        {"a figure on a pile", &SpawnTest::pileAtSpawnPoint, "Stick3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, such as the pile or the fan, so that each case meets
        // only its own obstacle.
        press("deleteAllButton");
        runFrames(1);
        (this->*c.occupy)();
        engine::SceneObject& item = spawn(c.item);
        EXPECT_TRUE(inView(item));
        EXPECT_LE(deepestOverlap(item), kSettled);
    }
}

TEST_F(SpawnTest, AnItemKeepsTheSpawnPointWhenItIsClear) {
    engine::SceneObject& item = spawn("sef1");
    // Compared exactly and before the test runs a frame, since falling would already change the
    // position.
    EXPECT_EQ(item.position(), kSpawnPoint);
}

}  // namespace
}  // namespace game::testing
