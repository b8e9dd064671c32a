/*
 * Combines two separate behaviours: touches are counted until coins spill out, and fast contacts
 * fell a standing figure with a cry and blood. Only the click count carries over between calls.
 */
#include "game/toys/tank.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/aiming.h"
#include "game/core/display.h"
#include "game/core/figures.h"
#include "game/core/stick.h"

namespace game {
namespace {

constexpr int kTouchesPerSpill = 3;
constexpr float kCrushVertical = 4, kCrushHorizontal = 6;
constexpr float kCoinPushX = 50, kCoinPushY = 50;

// Falling counts sooner than sliding: a speed of 5 crushes when vertical, but not when horizontal.
bool fastEnough(engine::Vec2 v) {
    return std::fabs(v.y) > kCrushVertical || std::fabs(v.x) > kCrushHorizontal;
}

}  // namespace

void tank::increaseClick() {
    if (++clicks < kTouchesPerSpill) return;
    engine::Random& rng = engine::random();
    int coins = rng.range(1, 3);
    display* hub = display::find();
    // With no coin template the loop never runs, yet the touch count still starts over.
    for (int i = 0; coinCopy && i < coins; ++i) {
        engine::SceneObject& coin = scene().instantiate(*coinCopy, object().position(), 0, true);
        if (hub) hub->globalList.emplace_back(coin);
        float fx = rng.range(-kCoinPushX, kCoinPushX);
        // The vertical push is never negative, so coins pop upward or sideways, not down.
        float fy = rng.range(0.0f, kCoinPushY);
        if (engine::RigidBody* body = coin.body()) body->addForce({fx, fy});
    }
    clicks = 0;
}

void tank::onContactBegin(const engine::Contact& contact) {
    engine::SceneObject& part = *contact.otherObject;
    if (!isFigurePart(part) || !fastEnough(contact.velocity)) return;
    stick* figure = figureOf(part);
    // stayOff below and this test work as a pair: a figure already down is not made to cry or
    // bleed again.
    if (!figure || !figure->stay) return;
    figure->cry();
    figure->stayOff();
    figure->createKrv(part.position());
}

void tank::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "clicks", clicks);
    engine::show(v, "coinCopy", coinCopy);
}

}  // namespace game
