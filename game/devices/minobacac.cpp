#include "game/devices/minobacac.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"

namespace game {

void minobacac::onFrame() {
    if (!go) return;
    timer += engine::time().deltaTime;
    // One shell a frame at most, so a long frame spreads the two over two frames.
    if (timer > 0.25f && !isp1) {
        showLook(1);
        ispali1();
        isp1 = true;
    } else if (!isp2 && timer > 0.5f) {
        showLook(2);
        ispali2();
        isp2 = true;
    } else if (timer > 1) {
        showLook(0);
        isp2 = go = isp1 = false;
        timer = 0;
    }
}

// Offsets and forces are in world axes: a mortar on its side still throws up and sideways.
void minobacac::ispali1() {
    fire({0.5f, 1}, {200, 700});
}

void minobacac::ispali2() {
    fire({-0.5f, 1}, {-200, 700});
}

void minobacac::fire(engine::Vec2 offset, engine::Vec2 force) {
    if (!raketa) return;
    engine::SceneObject& shell =
        scene().instantiate(*raketa, object().position() + offset, 0, true);
    if (engine::RigidBody* body = shell.body()) body->addForce(force);
}

void minobacac::showLook(size_t element) {
    display* hub = display::find();
    auto* look = object().getComponent<engine::SpriteRenderer>();
    if (!hub || !look || element >= hub->spritesMinobacacRaketa.size()) return;
    look->sprite = hub->spritesMinobacacRaketa[element];
}

void minobacac::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "timer", timer);
    engine::show(v, "go", go);
    engine::show(v, "isp1", isp1);
    engine::show(v, "isp2", isp2);
    engine::show(v, "raketa", raketa);
}

}  // namespace game
