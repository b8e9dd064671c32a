/*
 * Answers contacts by kind: figure parts get a hard knock, a fall and a cry, tagged hand items a
 * lighter knock, and both sound the hit. The hits record, fed by the begin and persist handlers,
 * limits the knock to one per encounter, while cry and sound come with each part that begins a
 * contact.
 */
#include "game/hazards/vrteska.h"

#include "engine/core/Random.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/aiming.h"
#include "game/core/figures.h"
#include "game/core/stick.h"
#include "game/hazards/heavyPush.h"

namespace game {
namespace {

constexpr float kFigureKnock = 50000;
constexpr float kItemKnock = 10000;

// The draw of 0 or 1 becomes -1 or 1, so a force of 50000 gives -50000 or 50000, with no vertical
// share.
engine::Vec2 sideways(float force) {
    return {static_cast<float>(2 * engine::random().range(0, 1) - 1) * force, 0};
}

}  // namespace

bool vrteska::isHandItem(const engine::SceneObject& o) {
    for (const char* tag : {"gun", "spric", "noz", "soker", "busilica", "bomb"})
        if (o.compareTag(tag)) return true;
    return false;
}

void vrteska::playHit() {
    if (engine::SoundSource* voice = aSource.get()) {
        voice->clip = clip;
        voice->play();
    }
}

void vrteska::onContactBegin(const engine::Contact& contact) {
    engine::SceneObject& other = *contact.otherObject;
    engine::RigidBody* body = contact.otherBody;
    if (isFigurePart(other)) {
        if (stick* figure = figureOf(other)) {
            if (hits.arrives(*figure)) heavyPush(*figure, sideways(kFigureKnock));
            if (figure->stay) figure->stayOff();
            figure->cry();
        }
        // Placed outside the figure check, so a part whose figure is not found still makes the
        // sound.
        playHit();
    } else if (isHandItem(other)) {
        playHit();
        // An item without a body is heard but cannot be pushed.
        if (body) heavyPush(*body, sideways(kItemKnock));
    }
}

void vrteska::onContactPersist(const engine::Contact& contact) {
    engine::SceneObject& other = *contact.otherObject;
    // Parts are sorted out first, so figureOf is asked about figure parts only.
    stick* figure = isFigurePart(other) ? figureOf(other) : nullptr;
    if (figure) hits.stays(*figure);
}

void vrteska::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "aSource", aSource);
    engine::show(v, "clip", clip);
}

}  // namespace game
