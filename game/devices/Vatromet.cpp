#include "game/devices/Vatromet.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"
#include "game/devices/FireworkCamera.h"

namespace game {
namespace {

constexpr float kClimbSpeed = 20;
constexpr float kFuse = 0.65f;
constexpr float kBurstScale = 4;
constexpr size_t kBurstSound = 4;
// The sky kept in view above the rocket and its burst: the burst's ring, 10 units across at the
// scale it bursts at, and a little more.
constexpr float kBurstReach = 5.5f;

// The rocket climbs some 13 units before it bursts, out of the view the player had: the camera
// rises with it and comes back.
void keepInView(engine::SceneObject& rocketOrBurst) {
    engine::Camera* camera = engine::scene().mainCamera();
    auto* view = camera ? camera->object().getComponent<FireworkCamera>() : nullptr;
    if (view) view->watch(rocketOrBurst, kBurstReach);
}

}  // namespace

void Vatromet::onCreate() {
    aSource = object().getComponent<engine::SoundSource>();
}

void Vatromet::onFrame() {
    if (!vatrometGo) return;
    // Setting the speed anew each frame overrides gravity and keeps sideways motion. Over the 0.65
    // s fuse the climb is about 13 units.
    if (engine::RigidBody* body = object().body())
        body->setVelocity({body->velocity().x, kClimbSpeed});
}

engine::Task Vatromet::WaitAndFire() {
    if (engine::SoundSource* voice = aSource.get()) voice->play();
    vatrometGo = true;
    keepInView(object());
    co_await engine::wait(kFuse);
    burstNow();
}

void Vatromet::burstNow() {
    display* hub = display::find();
    if (!hub) return;
    if (const engine::Template* look = burst ? burst : hub->explosion) {
        engine::SceneObject& effect = scene().instantiate(*look, object().position(), 0, true);
        effect.setLocalScale({kBurstScale, kBurstScale});
        keepInView(effect);
        auto* bang = effect.getComponent<engine::SoundSource>();
        if (bang && kBurstSound < hub->sounds.size()) {
            bang->clip = hub->sounds[kBurstSound];
            bang->play();
        }
    }
    setActive(hub->vatrometButton, false);
    hub->globalVatrometGo = nullptr;
    scene().destroy(object());
}

void Vatromet::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "vatrometGo", vatrometGo);
    engine::show(v, "burst", burst);
    engine::show(v, "aSource", aSource);
}

}  // namespace game
