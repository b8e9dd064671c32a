/*
 * Gathers the object's sound sources at creation and later uses them by index: the first goes to
 * tearApart for the cry, the second plays if tearApart returns true. Apart from that, each
 * persisting contact resets a figure part's sideways speed, which is how the belt carries it.
 */
#include "game/hazards/Skener.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/aiming.h"
#include "game/core/display.h"
#include "game/core/figures.h"
#include "game/core/stick.h"
#include "game/hazards/tearing.h"

namespace game {
namespace {

constexpr float kBeltSpeed = 6;

}  // namespace

void Skener::onCreate() {
    aSource.clear();
    for (engine::SoundSource* s : object().getComponents<engine::SoundSource>())
        aSource.emplace_back(s);
}

void Skener::onTriggerBegin(engine::Collider& other) {
    engine::SceneObject& part = other.object();
    display* hub = display::find();
    stick* figure = isFigurePart(part) ? figureOf(part) : nullptr;
    // Both sources must be there, or no joint is released at all.
    if (!hub || !figure || aSource.size() < 2) return;
    Tearing how{.stride = 2,
                .push = true,
                .blood = hub->krvObject,
                .crySource = aSource[0].get(),
                .cries = &hub->stickDead};
    if (tearApart(*figure, part, how)) {
        if (engine::SoundSource* beep = aSource[1].get()) beep->play();
    }
}

void Skener::onContactPersist(const engine::Contact& contact) {
    if (!isFigurePart(*contact.otherObject) || !contact.otherBody) return;
    // Only x is replaced, so a part moving at {2, -3} goes on at {-6, -3} and still falls.
    contact.otherBody->setVelocity({-kBeltSpeed, contact.otherBody->velocity().y});
}

void Skener::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "aSource", aSource);
}

}  // namespace game
