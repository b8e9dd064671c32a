/*
 * Handles an arrow's life after launch: removal is scheduled on creation, and the first touch of a
 * figure counts while later ones are ignored. That touch does not remove the arrow.
 */
#include "game/weapons/Strela.h"

#include "engine/Contact.h"
#include "engine/Inspect.h"
#include "engine/Scene.h"
#include "game/core/stick.h"
#include "game/weapons/aiming.h"

namespace game {
namespace {

constexpr float kLifetime = 5.0f;
constexpr int kDamage = 10;

}  // namespace

void Strela::RotateAround(engine::Vec2 point, float angle) {
    rotateAround(object(), point, angle);
}

void Strela::onCreate() {
    scene().destroy(object(), kLifetime);
}

void Strela::onContactBegin(const engine::Contact& hit) {
    if (!isFigurePart(*hit.otherObject) || contact) return;
    stick* figure = figureOf(*hit.otherObject);
    if (!figure) return;
    if (figure->stay) {
        figure->cry();
        figure->minusHealth(kDamage);
    }
    if (hit.pointCount > 0) figure->createKrv(hit.points[0].point);
    // Set only once a figure was found, so other objects do not spend the arrow. A fallen figure
    // does, without losing health.
    contact = true;
}

void Strela::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "contact", contact);
}

}  // namespace game
