/*
 * Gives an arrow its lifetime at creation and lets it strike one figure, with `contact` marking it
 * as spent.
 */
#include "game/weapons/Strela.h"

#include "engine/physics/Contact.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/aiming.h"
#include "game/core/figures.h"
#include "game/core/stick.h"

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
    // A part without a figure does not spend the arrow.
    if (!figure) return;
    // A figure that no longer stands loses no health, but it still bleeds and spends the arrow.
    if (figure->stay) {
        figure->cry();
        figure->minusHealth(kDamage);
    }
    if (hit.pointCount > 0) figure->createKrv(hit.points[0].point);
    contact = true;
}

void Strela::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "contact", contact);
}

}  // namespace game
