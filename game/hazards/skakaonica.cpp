#include "game/hazards/skakaonica.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/display.h"
#include "game/core/sounds.h"
#include "game/core/stick.h"
#include "game/hazards/heavyPush.h"
#include "game/hazards/tearing.h"

namespace game {
namespace {

constexpr float kLaunch = 30000;
constexpr float kPressedTime = 0.1f;
constexpr size_t kAtRest = 0, kPressed = 1;

}  // namespace

void skakaonica::showLook(size_t look) {
    display* hub = display::find();
    auto* renderer = object().getComponent<engine::SpriteRenderer>();
    if (hub && renderer && look < hub->skakaonica.size()) renderer->sprite = hub->skakaonica[look];
}

void skakaonica::onTriggerBegin(engine::Collider& other) {
    engine::SceneObject* root = other.object().parent();
    if (!root || !root->compareTag("stick")) return;
    // Each part that lands lifts the whole figure, so it leaves the pad upright.
    if (stick* figure = root->getComponent<stick>()) heavyPush(*figure, {0, kLaunch});
    showLook(kPressed);
    jump = true;
    if (engine::SoundSource* spring = aSource.get()) playUnlessPlaying(spring, spring->clip);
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
