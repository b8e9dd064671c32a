/*
 * Keeps the axle's motor in step with go and tears figures that touch the blades while go is set.
 * Other code just flips go; onFrame compares it with spinning and calls driveAxle on a difference.
 * Contacts are handled while they persist, so a figure already leaning on the blades is caught
 * once the fan is switched on.
 */
#include "game/hazards/Ventilator.h"

#include "engine/physics/Contact.h"
#include "engine/physics/HingeJoint.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/aiming.h"
#include "game/core/display.h"
#include "game/core/figures.h"
#include "game/core/sounds.h"
#include "game/core/stick.h"
#include "game/hazards/tearing.h"

namespace game {
namespace {

constexpr float kSpin = 5000;  // degrees a second, clockwise

}  // namespace

void Ventilator::onCreate() {
    if (auto* axle = object().getComponent<engine::HingeJoint>()) axle->setUseMotor(true);
    // Needed here because spinning starts out false: if go is false too, onFrame sees no
    // difference and would not set the motor.
    driveAxle();
}

// The switch is flipped from the panel: the motor follows it.
void Ventilator::onFrame() {
    if (go != spinning) driveAxle();
}

void Ventilator::driveAxle() {
    spinning = go;
    if (auto* axle = object().getComponent<engine::HingeJoint>())
        axle->setMotor(go ? -kSpin : 0, kBladeTorque);
}

void Ventilator::onContactPersist(const engine::Contact& contact) {
    engine::SceneObject& part = *contact.otherObject;
    if (!go || !isFigurePart(part)) return;
    display* hub = display::find();
    if (stick* figure = figureOf(part); figure && hub) {
        tearApart(*figure, part,
                  {.stride = 1,
                   .push = true,
                   .blood = blood,
                   .crySource = aSource.get(),
                   .cries = &hub->stickDead});
    }
    // Also reached when the part's figure or the hub isn't found.
    playUnlessPlaying(aSource2.get(), clipBlood);
}

void Ventilator::inspect(engine::FieldVisitor& v) const {
    using engine::show;
    show(v, "aSource", aSource);
    show(v, "aSource2", aSource2);
    show(v, "clipBlood", clipBlood);
    show(v, "blood", blood);
    show(v, "go", go);
}

}  // namespace game
