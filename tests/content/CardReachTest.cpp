// Every card of a full inventory can be brought into view by dragging and pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "content/kit/InterfaceBuilder.h"
#include "content/scenes/ControlBar.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Interface.h"
#include "engine/ui/InterfaceInput.h"
#include "game/ui/createInstance.h"
#include "tests/support/RoomFixture.h"

namespace game::testing {
namespace {

using engine::UiRect;
using engine::Vec2;
using Kind = engine::PointerEvent::Kind;

constexpr int kItems = 90;

bool within(const UiRect::ScreenRect& inner, const UiRect::ScreenRect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

// The room's interface built from a catalog of ninety items, thirty a page, every other one a
// long thin picture.
class CardReachTest : public GameTest, public ::testing::WithParamInterface<Vec2> {
  protected:
    CardReachTest() {
        engine.setViewportSize(GetParam());
        engine::installInterfaceInput(engine);
        hub = &makeHub();
        for (int i = 0; i < kItems; ++i) {
            templates.push_back({"item" + std::to_string(i), [](engine::SceneObject&) {}});
            entries.push_back(
                {&templates.back(), i / 30 + 1, i % 2 ? "weapons/lenjir1" : "toys/sef1"});
        }
        engine::SceneObject& canvas = makeCanvas(scene(), "Canvas", 0);
        buildControlBar(makeSafeArea(canvas), makeCanvas(scene(), "OverlayCanvas", 10), *hub,
                        entries);
        runFrames(1);
    }

    // The cards under one canvas, in the catalog's order.
    std::vector<engine::SceneObject*> cards(const std::string& canvas) {
        std::vector<engine::SceneObject*> found;
        for (auto& o : scene().objects()) {
            const engine::SceneObject* top = o.get();
            while (top->parent()) top = top->parent();
            if (o->getComponent<createInstance>() && top->name() == canvas)
                found.push_back(o.get());
        }
        return found;
    }
    void press(const std::string& name) {
        scene().find(name)->getComponent<engine::UiButton>()->click();
    }
    void drag(Vec2 from, Vec2 to) {
        engine.input().push({Kind::Down, 0, from});
        runFrames(1);
        for (int step = 1; step <= 4; ++step) {
            engine.input().push(
                {Kind::Move, 0, from + (to - from) * (static_cast<float>(step) / 4)});
            runFrames(1);
        }
        engine.input().push({Kind::Up, 0, to});
        runFrames(1);
    }
    void tap(Vec2 at) {
        engine.input().push({Kind::Down, 0, at});
        runFrames(1);
        engine.input().push({Kind::Up, 0, at});
        runFrames(1);
    }
    // Drags the card's list until the card lies whole inside its window, as a player would.
    bool bringIntoView(const engine::SceneObject& card) {
        for (int drags = 0; drags < 12; ++drags) {
            UiRect::ScreenRect window = *engine::clipOf(card);
            UiRect::ScreenRect rect = card.getComponent<UiRect>()->screenRect();
            if (within(rect, window)) return true;
            Vec2 half = (window.max - window.min) * 0.45f;
            Vec2 shift = window.centre() - rect.centre();
            shift = {std::clamp(shift.x, -half.x, half.x), std::clamp(shift.y, -half.y, half.y)};
            size_t made = hub->globalList.size();
            drag(window.centre(), window.centre() + shift);
            EXPECT_EQ(hub->globalList.size(), made) << "a drag pressed a card";
        }
        return false;
    }
    // Every card of the canvas is brought into view and pressed; each press makes its item. A
    // card that closes its list at a press has it opened again with the control named.
    void reachEvery(const std::vector<engine::SceneObject*>& all, const char* reopen = nullptr) {
        for (engine::SceneObject* card : all) {
            engine::SceneObject* window = card->parent()->parent();
            if (reopen && !window->activeInHierarchy()) press(reopen);
            if (!window->activeInHierarchy()) continue;
            SCOPED_TRACE(card->name());
            ASSERT_TRUE(bringIntoView(*card));
            tap(card->getComponent<UiRect>()->screenRect().centre());
            ASSERT_FALSE(hub->globalList.empty());
            EXPECT_EQ(hub->globalList.back()->name(),
                      card->getComponent<createInstance>()->realItem->name + "(Clone)");
            ++reached;
        }
    }

    std::deque<engine::Template> templates;  // the entries point into it
    std::vector<CatalogEntry> entries;
    display* hub = nullptr;
    int reached = 0;
};

TEST_P(CardReachTest, EveryCardOfEveryPageScrollsIntoViewAndMakesItsItem) {
    std::vector<engine::SceneObject*> panel = cards("Canvas");
    ASSERT_EQ(panel.size(), static_cast<size_t>(kItems));
    for (const char* page : {"page1Button", "page2Button", "page3Button"}) {
        press(page);
        reachEvery(panel);
    }
    EXPECT_EQ(reached, kItems);
}

TEST_P(CardReachTest, EveryCardOfTheOverlayScrollsIntoViewAndMakesItsItem) {
    press("thingsButton");
    std::vector<engine::SceneObject*> overlay = cards("OverlayCanvas");
    ASSERT_EQ(overlay.size(), static_cast<size_t>(kItems));
    // On a wide screen there are more cards than it holds: the last one starts out of sight.
    if (GetParam().x / GetParam().y > 1.5f) {
        EXPECT_FALSE(within(overlay.back()->getComponent<UiRect>()->screenRect(),
                            *engine::clipOf(*overlay.back())));
    }
    reachEvery(overlay, "thingsButton");
    EXPECT_EQ(reached, kItems);
    EXPECT_FALSE(hub->xButton->activeSelf()) << "a card closes the overlay";
}

INSTANTIATE_TEST_SUITE_P(Shapes, CardReachTest,
                         ::testing::Values(Vec2{1920, 1080}, Vec2{2340, 1080}, Vec2{2048, 1536}));

class CardPictureTest : public RoomTest {
  protected:
    CardPictureTest() { loadRoom(); }
};

// Long thin pictures lie along the card's diagonal and fill it; the others stand upright.
TEST_F(CardPictureTest, LongThinItemsLieAlongTheDiagonal) {
    struct Case {
        const char* card;
        bool diagonal;
    };
    const Case cases[] = {{"card:grabulja1", true}, {"card:lenjir1", true}, {"card:box", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        engine::SceneObject& icon = *named(c.card).findChild("icon");
        Vec2 size = icon.getComponent<UiRect>()->sizeDelta;
        float turned = std::fabs(icon.localRotation());
        EXPECT_FLOAT_EQ(turned, c.diagonal ? 45.0f : 0.0f);
        // What the picture spans across the card, turned.
        float span = c.diagonal ? (size.x + size.y) / std::sqrt(2.0f) : std::max(size.x, size.y);
        EXPECT_LE(span, 96.0f);
        EXPECT_GE(span, c.diagonal ? 80.0f : 70.0f);
    }
}

}  // namespace
}  // namespace game::testing
