/*
 * Shoots arrows from a held bow through a chain of timed routines, while the physics step aims it.
 * onPhysicsStep() starts a chain when the bow is grabbed with its arrow hidden, and
 * WaitAndCreateArrow() carries it on. The renderer's sprite and the child's active flag serve as
 * the state the two share.
 */
#include "game/weapons/Luk.h"

#include "engine/audio/SoundSource.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/aiming.h"
#include "game/core/display.h"
#include "game/core/stickPress.h"

namespace game {
namespace {

constexpr float kDrawTime = 1.0f;
// Half a unit along the x axis, which the aim turns towards the torso.
constexpr engine::Vec2 kNock{0.5f, 0};
constexpr float kPush = 1500;
constexpr size_t kResting = 0, kReady = 1;

}  // namespace

bool Luk::held() const {
    return stickPress::isHeld(object());
}

void Luk::showLook(size_t entry) {
    display* hub = display::find();
    auto* renderer = object().getComponent<engine::SpriteRenderer>();
    if (hub && renderer && entry < hub->luk.size()) renderer->sprite = hub->luk[entry];
}

bool Luk::looksReady() const {
    display* hub = display::find();
    auto* renderer = object().getComponent<engine::SpriteRenderer>();
    return hub && renderer && hub->luk.size() > kReady && renderer->sprite == hub->luk[kReady];
}

void Luk::onCreate() {
    startRoutine(WaitAndCreateArrow(true));
}

engine::Task Luk::WaitAndCreateArrow(bool repeat) {
    showLook(kReady);
    co_await engine::wait(kDrawTime);
    // Checked after the wait, so letting go during the draw ends the chain without a shot.
    if (!repeat || !held() || !strela) co_return;
    launchFrom(object(), *strela, kNock, kPush);
    showLook(kResting);
    if (auto* voice = object().getComponent<engine::SoundSource>()) voice->play();
    startRoutine(WaitAndCreateArrow(held()));
}

void Luk::onPhysicsStep() {
    engine::SceneObject* arrowInHand = object().child(0);
    if (held()) {
        if (arrowInHand && !arrowInHand->activeSelf()) {
            showLook(kReady);
            // Showing the arrow also keeps the next step from starting a second chain here.
            arrowInHand->setActive(true);
            startRoutine(WaitAndCreateArrow(held()));
        }
        aimAtNearestTorso(object(), diff, rot_z);
    } else if (looksReady()) {
        // Once the resting look is set, looksReady() is false and later steps skip this.
        showLook(kResting);
        if (arrowInHand) arrowInHand->setActive(false);
    }
}

void Luk::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "strela", strela);
}

}  // namespace game
