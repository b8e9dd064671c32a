/*
 * Throws a figure upward once per touch and shows the pad pressed for a moment. Both trigger
 * handlers report to landings, which tells a figure's first part from those that follow. The look
 * runs on its own: an arriving part sets jump, and onFrame brings back the resting sprite after
 * kPressedTime.
 */
#include "game/hazards/skakaonica.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/display.h"
#include "game/core/figures.h"
#include "game/core/sounds.h"
#include "game/core/stick.h"
#include "game/hazards/heavyPush.h"
#include "game/hazards/tearing.h"

namespace game {
namespace {

constexpr float kLaunch = 30000;
constexpr float kPressedTime = 0.1f;
constexpr size_t kAtRest = 0, kPressed = 1;

// The spring takes up the figure's fall, so that it is thrown as high however it came down.
void stopFalling(stick& figure) {
    for (auto& part : figure.childrens) {
        engine::RigidBody* body = part ? part->attachedBody() : nullptr;
        // A part moving at {3, -8} goes on at {3, 0}, while one already rising keeps its speed.
        if (body && body->velocity().y < 0) body->setVelocity({body->velocity().x, 0});
    }
}

}  // namespace

void skakaonica::showLook(size_t look) {
    display* hub = display::find();
    auto* renderer = object().getComponent<engine::SpriteRenderer>();
    if (hub && renderer && look < hub->skakaonica.size()) renderer->sprite = hub->skakaonica[look];
}

void skakaonica::onTriggerBegin(engine::Collider& other) {
    stick* figure = figureByParentTag(other.object());
    if (!figure) return;
    // The landing lifts the whole figure, so it leaves the pad upright.
    if (landings.arrives(*figure)) {
        stopFalling(*figure);
        heavyPush(*figure, {0, kLaunch});
    }
    // Later parts of the same touch come here too, but they don't restart timerJump, so the
    // pressed time counts from the first.
    showLook(kPressed);
    jump = true;
    if (engine::SoundSource* spring = aSource.get()) playUnlessPlaying(spring, spring->clip);
}

void skakaonica::onTriggerPersist(engine::Collider& other) {
    // Without these reports a touch would lapse: if the last was in step 10, a part arriving in
    // step 12 would launch the figure again.
    if (stick* figure = figureByParentTag(other.object())) landings.stays(*figure);
}

void skakaonica::onFrame() {
    if (!jump) return;
    timerJump += engine::time().deltaTime;
    if (timerJump <= kPressedTime) return;
    timerJump = 0;
    showLook(kAtRest);
    jump = false;
}

void skakaonica::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "aSource", aSource);
}

}  // namespace game
