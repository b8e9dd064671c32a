#include "game/devices/Missile.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/aiming.h"
#include "game/core/blast.h"
#include "game/core/display.h"
#include "game/core/stickPress.h"
#include "game/core/vanish.h"

namespace game {
namespace {

constexpr float kRadius = 7;
constexpr float kLinger = 3;

}  // namespace

void Missile::RotateAround(engine::Vec2 point, float angle) {
    rotateAround(object(), point, angle);
}

float Missile::blastPush(const std::string& instanceName) {
    // The match is exact, with the "(Clone)" suffix. Another name gives 0, which still kills but
    // moves nothing. blast caps the push by mass: at a 0.02 s step, mass 2 gets at most 30 * 2 /
    // 0.02 = 3000.
    if (instanceName == "bomb1(Clone)") return 5000;
    if (instanceName == "bomb2(Clone)") return 13000;
    if (instanceName == "kasikara1(Clone)") return 7000;
    return 0;
}

void Missile::onCreate() {
    aSource = object().getComponent<engine::SoundSource>();
}

void Missile::onFrame() {
    watchThePlayersHand();
}

// A throw arms a bomb: the player lets go of it.
void Missile::watchThePlayersHand() {
    if (armed) return;
    if (stickPress::isHeld(object()))
        held = true;
    else if (held)
        armed = true;
}

void Missile::onContactBegin(const engine::Contact& contact) {
    // A bomb let go of in this frame may hit something before its frame callback has run.
    watchThePlayersHand();
    // Two touches found in one step both arrive; only the first sets the missile off.
    if (!armed || !contact.collider->enabled() || !contact.otherObject->parent()) return;
    explode();
}

void Missile::explode() {
    display* hub = display::find();
    if (!hub) return;
    engine::SoundClip sound = hub->sounds.empty() ? engine::SoundClip{} : hub->sounds[0];
    engine::SceneObject* effect = blast({.centre = object().position(),
                                         .radius = kRadius,
                                         .push = blastPush(object().name()),
                                         .explosion = hub->explosion,
                                         .blood = hub->krvObject,
                                         .voice = aSource.get(),
                                         .clip = sound});
    if (effect) scene().destroy(*effect, kLinger);
    vanish(object(), kLinger);
}

void Missile::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "aSource", aSource);
    engine::show(v, "armed", armed);
}

}  // namespace game
