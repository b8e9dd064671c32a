/*
 * Runs the hand items, with tag and instance name choosing what each does. The physics step aims a
 * held item and fires it at intervals, while contacts deal melee hits. A melee hit sets `col`,
 * which blocks further hits until the physics step clears it. `timer` serves both that pause and
 * the firing interval, so a change to one can affect the other.
 */
#include "game/weapons/puska.h"

#include <string>
#include <unordered_map>

#include "engine/audio/SoundSource.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/aiming.h"
#include "game/core/figures.h"
#include "game/core/stick.h"
#include "game/core/stickPress.h"
#include "game/weapons/metak1.h"

namespace game {
namespace {

constexpr float kCooldown = 0.2f;
constexpr float kFireInterval = 0.5f;
constexpr engine::Vec2 kMuzzle{0.55f, 0.05f};
constexpr float kPush = 1500;

bool meleeOnlyTag(const engine::SceneObject& o) {
    return o.compareTag("noz") || o.compareTag("soker") || o.compareTag("busilica");
}

// Neither name strikes in melee, whatever its tag.
bool harmless(const std::string& name) {
    return name == "handlampa1(Clone)" || name == "laser1(Clone)";
}

void play(engine::SceneObject& o) {
    if (auto* voice = o.getComponent<engine::SoundSource>()) voice->play();
}

}  // namespace

// The special items "soker1(Clone)" and "busilica1(Clone)" are not listed, as onContactBegin()
// handles their effects by name.
int puska::meleeDamage(const std::string& instanceName) {
    static const std::unordered_map<std::string, int> table = {
        {"noz1(Clone)", 4},    {"noz2(Clone)", 4},    {"grabulja1(Clone)", 4},
        {"mac1(Clone)", 4},    {"baklja1(Clone)", 4}, {"venac(Clone)", 3},
        {"stap(Clone)", 3},    {"metla(Clone)", 3},   {"lenjir1(Clone)", 3},
        {"sekira1(Clone)", 5}, {"ledenica", 5},       {"lizalica(Clone)", 2},
        {"star(Clone)", 2},
    };
    auto it = table.find(instanceName);
    return it == table.end() ? 0 : it->second;
}

bool puska::fires() const {
    return !meleeOnlyTag(object());
}

bool puska::hitsInMelee() const {
    return !object().compareTag("gun") && !harmless(object().name());
}

bool puska::held() const {
    return stickPress::isHeld(object());
}

void puska::onPhysicsStep() {
    float dt = engine::time().deltaTime;
    // Counted before the held check, so the pause also runs out after the item is let go.
    if (col) {
        timer += dt;
        if (timer > kCooldown) {
            timer = 0;
            col = false;
        }
    }
    if (!held()) return;
    if (aimAtNearestTorso(object(), diff, rot_z)) keepUpright(object());
    if (!fires()) return;
    // Letting go does not reset the time: a gun held for 0.4 s fires little more than 0.1 s into
    // the next grab. Firing does not wait for a torso to be found either.
    timer += dt;
    if (timer <= kFireInterval) return;
    fire();
    timer = 0;
}

void puska::fire() {
    // Items with other tags than "gun" get here too; without a bullet template they neither shoot
    // nor sound.
    if (!metak) return;
    engine::SceneObject& bullet = launchFrom(object(), *metak, kMuzzle, kPush);
    // The bullet looks up its damage by this object's name when it hits, and takes no health
    // without it.
    if (auto* shot = bullet.getComponent<metak1>()) shot->father = object();
    play(object());
}

void puska::onContactBegin(const engine::Contact& contact) {
    engine::SceneObject& other = *contact.otherObject;
    // With `col` set, a swing that touches several parts of a figure in quick succession counts
    // once.
    if (!isFigurePart(other) || col || !hitsInMelee() || !held()) return;
    stick* figure = figureOf(other);
    if (!figure) return;
    const std::string& name = object().name();
    if (figure->stay) {
        figure->cry();
        if (name == "soker1(Clone)")
            figure->stayOff();
        else if (int damage = meleeDamage(name))
            figure->minusHealth(damage);
    }
    if (name == "soker1(Clone)") {
        shock(*figure);
    } else {
        // Outside the `stay` check, so a fallen figure loses its joints as well.
        if (name == "busilica1(Clone)") figure->deleteJoints();
        play(object());
        if (contact.pointCount > 0) figure->createKrv(contact.points[0].point);
    }
    col = true;
}

void puska::shock(stick& figure) {
    // The figure's second child is taken as its torso, so the order of its children matters here.
    // Without that child or the effect template, the sound still plays.
    engine::SceneObject* torso = figure.object().child(1);
    if (strujaEffect && torso) {
        engine::SceneObject& zap = scene().instantiate(*strujaEffect, torso->position(), 0, false);
        zap.setActive(true);
        zap.setRotation(torso->rotation());
    }
    play(object());
}

void puska::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "metak", metak);
    engine::show(v, "timer", timer);
    engine::show(v, "strujaEffect", strujaEffect);
}

}  // namespace game
