// A touch on any solid part of any item takes hold of the whole item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/items/Catalog.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/scene/Scene.h"
#include "game/core/stickPress.h"
#include "tests/support/GameFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

class ItemGrabTest : public GameTest {
  protected:
    ItemGrabTest() { scene().physics().setGravity({0, 0}); }
    display& hub = makeHub();
};

// The solid colliders of an item and of all its parts, however deep.
void collectSolids(engine::SceneObject& o, std::vector<engine::Collider*>& out) {
    for (engine::Collider* c : o.getComponents<engine::Collider>())
        if (!c->isTrigger() && c->pickable()) out.push_back(c);
    for (engine::SceneObject* child : o.children()) collectSolids(*child, out);
}

// A point inside the collider: its centre, or a polygon's mean corner.
Vec2 inside(const engine::Collider& c) {
    Vec2 local = c.offset();
    if (const auto* polygon = dynamic_cast<const engine::PolygonCollider*>(&c)) {
        for (Vec2 p : polygon->points())
            local = local + p * (1.0f / static_cast<float>(polygon->points().size()));
    }
    return c.object().transformPoint(local);
}

TEST_F(ItemGrabTest, ATouchOnAnyPartOfAnItemHoldsTheWholeItem) {
    for (const CatalogEntry& entry : catalog()) {
        engine::SceneObject& item = scene().instantiate(*entry.item, {0, 0});
        runFrames(1);
        std::vector<engine::Collider*> solids;
        collectSolids(item, solids);
        for (engine::Collider* part : solids) {
            SCOPED_TRACE(entry.item->name + " / " + part->object().name());
            Vec2 at = inside(*part);
            ASSERT_TRUE(part->overlapsPoint(at));
            down(at);
            runFrames(1);
            // A figure's parts and the nunchucks' sticks are held each by itself: their root has
            // no grip of its own.
            bool gripped = item.getComponent<stickPress>() != nullptr;
            engine::SceneObject* whole = gripped ? &item : &part->object();
            EXPECT_EQ(hub.pressedInst.get(), whole);
            up(at);
            runFrames(1);
        }
        scene().destroy(item);
        runFrames(1);
    }
}

}  // namespace
}  // namespace game::testing
