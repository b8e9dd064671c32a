/*
 * Polls the input each frame, counts presses made while the bag is held, and turns every full
 * count into a gift listed with the hub.
 */
#include "game/toys/Bag.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"
#include "game/core/stickPress.h"

namespace game {
namespace {

constexpr int kTapsPerGift = 4;
constexpr float kGiftAbove = 0.8f;

}  // namespace

void Bag::onFrame() {
    if (engine::input().primaryPressedThisFrame() && stickPress::isHeld(object())) ++bagCount;
    if (bagCount < kTapsPerGift) return;
    if (giftOriginal) {
        engine::SceneObject& gift = scene().instantiate(
            *giftOriginal, object().position() + engine::Vec2{0, kGiftAbove}, 0, false);
        // Depth is copied while the gift is inactive, so it first appears in the bag's own layer.
        gift.setLocalDepth(object().depth());
        gift.setActive(true);
        if (display* hub = display::find()) hub->globalList.emplace_back(gift);
    }
    // Cleared even when no gift template is set.
    bagCount = 0;
}

void Bag::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "giftOriginal", giftOriginal);
}

}  // namespace game
