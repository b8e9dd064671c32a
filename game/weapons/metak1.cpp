/*
 * Ages a bullet frame by frame and applies its one hit. The damage comes from the name of
 * `father`, which the shooter sets after launch, looked up in bulletDamage().
 */
#include "game/weapons/metak1.h"

#include <string>
#include <unordered_map>

#include "engine/physics/Contact.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/aiming.h"
#include "game/core/figures.h"
#include "game/core/stick.h"

namespace game {
namespace {

constexpr float kLifetime = 1.5f;

}  // namespace

int metak1::bulletDamage(const std::string& shooterName) {
    // The whole instance name has to match, "(Clone)" included: "tenk3(Clone)" gives 10, while
    // "tenk3" gives 0.
    static const std::unordered_map<std::string, int> table = {
        {"puska1(Clone)", 4}, {"puska2(Clone)", 4}, {"puska3(Clone)", 4}, {"puska6(Clone)", 4},
        {"puska7(Clone)", 4}, {"puska9(Clone)", 4}, {"puska4(Clone)", 3}, {"puska5(Clone)", 3},
        {"puska8(Clone)", 3}, {"tenk3(Clone)", 10}, {"tenk2(Clone)", 10},
    };
    auto it = table.find(shooterName);
    return it == table.end() ? 0 : it->second;
}

void metak1::RotateAround(engine::Vec2 point, float angle) {
    rotateAround(object(), point, angle);
}

void metak1::onFrame() {
    timer += engine::time().deltaTime;
    // The age grows by whole frames, so the bullet goes on the first frame past the limit.
    if (timer > kLifetime) scene().destroy(object());
}

void metak1::onContactBegin(const engine::Contact& hit) {
    if (!isFigurePart(*hit.otherObject) || contact) return;
    stick* figure = figureOf(*hit.otherObject);
    if (!figure) return;
    if (figure->stay) {
        figure->cry();
        // A shooter that is gone has no name, so no damage; the blood still shows the hit.
        engine::SceneObject* shooter = father.get();
        // A damage of 0 skips minusHealth(), though the figure has already cried out.
        if (int damage = shooter ? bulletDamage(shooter->name()) : 0) figure->minusHealth(damage);
    }
    if (hit.pointCount > 0) figure->createKrv(hit.points[0].point);
    // Set once a figure was found, standing or not. The bullet itself flies on until its time is
    // up, but further touches do nothing.
    contact = true;
}

void metak1::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "father", father);
    engine::show(v, "timer", timer);
    engine::show(v, "contact", contact);
}

}  // namespace game
