/*
 * Starts the axle's motor once, from the object's name, then answers each new contact of a figure
 * part: it tears the figure, plays the blood sound and knocks the part sideways. Sound and knock
 * don't wait on the tearing, so a part whose figure isn't found gets them too.
 */
#include "game/hazards/cirkular.h"

#include "engine/core/Random.h"
#include "engine/physics/Contact.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/aiming.h"
#include "game/core/figures.h"
#include "game/core/sounds.h"
#include "game/core/stick.h"
#include "game/hazards/tearing.h"

namespace game {
namespace {

constexpr float kSpin = 300;  // degrees a second
constexpr float kKnock = 1000;

float spinDirection(const std::string& name) {
    if (name == "drobilica1") return -1;  // clockwise
    if (name == "drobilica2") return 1;
    return 0;
}

}  // namespace

void cirkular::onCreate() {
    auto* axle = object().getComponent<engine::HingeJoint>();
    float direction = spinDirection(object().name());
    // A wheel with another name has direction 0, and its hinge is left as it was set up.
    if (!axle || direction == 0) return;
    axle->setMotor(direction * kSpin, kBladeTorque);
    axle->setUseMotor(true);
}

void cirkular::onContactBegin(const engine::Contact& contact) {
    engine::SceneObject& part = *contact.otherObject;
    if (!isFigurePart(part)) return;
    if (stick* figure = figureOf(part)) {
        // Stride and push keep Tearing's defaults, and the cries are the wheel's own, so no hub is
        // needed.
        tearApart(*figure, part, {.blood = blood, .crySource = aSource.get(), .cries = &clip});
    }
    playUnlessPlaying(aSource2.get(), clipBlood);
    if (contact.otherBody) {
        // The draw is 0 or 1, which gives -1 (left) or 1 (right).
        float side = static_cast<float>(2 * engine::random().range(0, 1) - 1);
        contact.otherBody->addForce({side * kKnock, 0});
    }
}

void cirkular::inspect(engine::FieldVisitor& v) const {
    using engine::show;
    show(v, "aSource", aSource);
    show(v, "aSource2", aSource2);
    show(v, "clip", clip);
    show(v, "clipBlood", clipBlood);
    show(v, "blood", blood);
}

}  // namespace game
