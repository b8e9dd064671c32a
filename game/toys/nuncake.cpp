/*
 * Turns a hard swing into damage and blood on a standing figure, then starts a cooldown. The
 * contact handler sets col, and the frame handler clears it once the time has passed.
 */
#include "game/toys/nuncake.h"

#include <cmath>

#include "engine/physics/Contact.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/figures.h"
#include "game/core/stick.h"

namespace game {
namespace {

constexpr int kHurt = 4;
constexpr float kSwingSpeed = 10;
constexpr float kCooldown = 0.25f;

bool swungHard(engine::Vec2 v) {
    return std::fabs(v.x) > kSwingSpeed || std::fabs(v.y) > kSwingSpeed;
}

}  // namespace

void nuncake::onContactBegin(const engine::Contact& contact) {
    engine::SceneObject& other = *contact.otherObject;
    if (!other.parent() || col) return;
    stick* figure = figureByParentTag(other);
    // Rejected contacts leave col unset, so a weak tap never uses up the cooldown.
    if (!figure || !swungHard(contact.velocity) || !figure->stay) return;
    figure->minusHealthWithSound(kHurt);
    figure->createKrv(contact.pointCount > 0 ? contact.points[0].point : other.position());
    col = true;
}

void nuncake::onFrame() {
    if (!col) return;
    colTimer += engine::time().deltaTime;
    if (colTimer > kCooldown) {
        // The flag and timer are cleared together, so the next cooldown counts from zero. Each
        // stick keeps its own pair.
        col = false;
        colTimer = 0;
    }
}

void nuncake::onDestroy() {
    if (engine::SceneObject* whole = object().parent()) scene().destroy(*whole);
}

}  // namespace game
