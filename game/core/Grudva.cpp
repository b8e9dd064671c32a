#include "game/core/Grudva.h"

#include <cmath>

#include "engine/physics/Contact.h"
#include "game/core/figures.h"
#include "game/core/stick.h"
#include "game/core/wearing.h"

namespace game {
namespace {

constexpr float kKnockdownSpeed = 10;

bool fast(engine::Vec2 v) {
    return std::fabs(v.x) > kKnockdownSpeed || std::fabs(v.y) > kKnockdownSpeed;
}

}  // namespace

void Grudva::onContactBegin(const engine::Contact& contact) {
    // The snowball's own speed as it struck, before the hit slowed it.
    stick* figure = figureOfPart(*contact.otherObject);
    if (!figure || !fast(contact.velocity) || !figure->stay) return;
    figure->cry();
    figure->stayOff();
    figure->createKrv(contact.otherObject->position());
}

}  // namespace game
