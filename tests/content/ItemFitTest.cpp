// Every item's own box fits the picture it draws, so nothing rests on air above the floor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/items/Catalog.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameFixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

class ItemFitTest : public GameTest {
  protected:
    display& hub = makeHub();
};

// How far the root box reaches past the root picture on each axis, in world units.
Vec2 overhang(const engine::SceneObject& item) {
    const auto* look = item.getComponent<engine::SpriteRenderer>();
    const auto* box = item.getComponent<engine::BoxCollider>();
    if (!look || !look->sprite || !box) return {};
    Vec2 scale{std::fabs(item.localScale().x), std::fabs(item.localScale().y)};
    Vec2 picture = look->sprite->worldSize();
    Vec2 reach = box->size() + 2 * Vec2{std::fabs(box->offset().x), std::fabs(box->offset().y)};
    return {(reach.x - picture.x) * scale.x / 2, (reach.y - picture.y) * scale.y / 2};
}

TEST_F(ItemFitTest, NoItemsBoxReachesPastItsPicture) {
    constexpr float kSlack = 0.05f;
    for (const CatalogEntry& entry : catalog()) {
        engine::SceneObject& item = scene().instantiate(*entry.item, {0, 0});
        Vec2 over = overhang(item);
        EXPECT_LE(over.x, kSlack) << entry.item->name;
        EXPECT_LE(over.y, kSlack) << entry.item->name;
        scene().destroy(item);
    }
}

// The pictures of an item and of all its parts, however deep.
void collectLooks(const engine::SceneObject& o, std::vector<const engine::SpriteRenderer*>& out) {
    for (const auto* look : o.getComponents<engine::SpriteRenderer>()) out.push_back(look);
    for (const engine::SceneObject* c : o.children()) collectLooks(*c, out);
}

TEST_F(ItemFitTest, EveryPartOfEveryItemDrawsItsOwnPicture) {
    for (const CatalogEntry& entry : catalog()) {
        engine::SceneObject& item = scene().instantiate(*entry.item, {0, 0});
        std::vector<const engine::SpriteRenderer*> looks;
        collectLooks(item, looks);
        for (const engine::SpriteRenderer* look : looks) {
            ASSERT_TRUE(look->sprite) << entry.item->name << " / " << look->object().name();
            EXPECT_FALSE(look->sprite->placeholder())
                << entry.item->name << " / " << look->object().name() << ": " << look->sprite->name;
        }
        scene().destroy(item);
    }
}

}  // namespace
}  // namespace game::testing
