#include "game/devices/BlastEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Inspect.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

namespace game {

// One layer of the effect; sizes and speeds are fractions of the fireball's width. Each puff
// goes from its early tint to its middle one in the first third of its life, then to its late
// one; alpha is part of the tints.
struct BlastLayer {
    int order;
    float spread;              // how far from the centre they start
    float minSpeed, maxSpeed;  // outwards
    float rise;                // upwards
    float from, to;            // size at birth and at the end
    float minLife, maxLife;    // seconds of scaled time
    engine::Color early, middle, late;
    float spin;  // degrees a second, either way
};

namespace {

constexpr float kMiddle = 0.35f;

const BlastLayer kSmoke{44,
                        0.3f,
                        0.25f,
                        0.7f,
                        0.45f,
                        0.35f,
                        1.2f,
                        1.2f,
                        1.8f,
                        {0.3f, 0.28f, 0.3f, 0},
                        {0.36f, 0.35f, 0.39f, 0.85f},
                        {0.75f, 0.77f, 0.82f, 0},
                        40};
const BlastLayer kFire{46,
                       0.2f,
                       0.5f,
                       1.5f,
                       0.25f,
                       0.15f,
                       0.8f,
                       0.4f,
                       0.7f,
                       {1, 1, 0.75f, 1},
                       {1, 0.6f, 0.15f, 1},
                       {0.55f, 0.12f, 0.08f, 0},
                       90};
const BlastLayer kRing{45,
                       0,
                       0,
                       0,
                       0,
                       0.6f,
                       2.6f,
                       0.2f,
                       0.2f,
                       {1, 1, 1, 0.55f},
                       {1, 0.95f, 0.8f, 0.25f},
                       {1, 0.9f, 0.7f, 0},
                       0};
const BlastLayer kFlash{47,
                        0,
                        0,
                        0,
                        0,
                        0.9f,
                        2.0f,
                        0.14f,
                        0.14f,
                        {1, 1, 1, 1},
                        {1, 0.95f, 0.7f, 0.9f},
                        {1, 0.8f, 0.3f, 0},
                        0};
const BlastLayer kSparks{48,
                         0.1f,
                         2.5f,
                         4.5f,
                         0.3f,
                         0.16f,
                         0.05f,
                         0.3f,
                         0.55f,
                         {1, 1, 0.8f, 1},
                         {1, 0.75f, 0.2f, 1},
                         {1, 0.4f, 0.1f, 0},
                         0};

float ease(float t) {
    return 1 - (1 - t) * (1 - t);
}

engine::Color mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

void BlastEffect::onStart() {
    spawn(kSmoke, smoke, 9);
    spawn(kRing, ring, 1);
    spawn(kFire, fire, 10);
    spawn(kSparks, spark, 12);
    spawn(kFlash, flash, 1);
}

void BlastEffect::spawn(const BlastLayer& kind, const engine::Sprite& sprite, int count) {
    engine::Random& rng = engine::random();
    for (int i = 0; i < count; ++i) {
        float angle = rng.range(0.0f, 360.0f);
        engine::Vec2 out = engine::rotated({1, 0}, angle);
        engine::SceneObject& o = scene().createObject("puff", &object());
        o.setLocalPosition(out * (rng.range(0.0f, kind.spread) * size));
        o.setLocalRotation(rng.range(0.0f, 360.0f));
        auto& look = o.addComponent<engine::SpriteRenderer>();
        look.sprite = sprite;
        look.sortingOrder = kind.order;
        float speed = rng.range(kind.minSpeed, kind.maxSpeed);
        particles.push_back({o, (out * speed + engine::Vec2{0, kind.rise}) * size, kind.from * size,
                             kind.to * size, rng.range(kind.minLife, kind.maxLife), &kind,
                             rng.range(-kind.spin, kind.spin)});
        animate(particles.back());
    }
}

void BlastEffect::animate(Particle& p) const {
    engine::SceneObject* o = p.object.get();
    if (!o) return;
    float t = std::clamp(age / p.life, 0.0f, 1.0f);
    float width = p.from + (p.to - p.from) * ease(t);
    auto* look = o->getComponent<engine::SpriteRenderer>();
    engine::Vec2 native = look && look->sprite ? look->sprite->worldSize() : engine::Vec2{1, 1};
    o->setLocalScale({width / native.x, width / native.x});
    const BlastLayer& layer = *p.layer;
    if (look) {
        look->color = t < kMiddle ? mix(layer.early, layer.middle, t / kMiddle)
                                  : mix(layer.middle, layer.late, (t - kMiddle) / (1 - kMiddle));
    }
    if (t >= 1) o->setActive(false);
}

void BlastEffect::onFrame() {
    float dt = engine::time().deltaTime;
    age += dt;
    bool alive = false;
    for (Particle& p : particles) {
        engine::SceneObject* o = p.object.get();
        if (!o || !o->activeSelf()) continue;
        // Slows down as it spreads, like a puff pushing against the air.
        float drag = std::exp(-2.5f * age);
        o->setLocalPosition(o->localPosition() + p.velocity * (dt * drag));
        o->setLocalRotation(o->localRotation() + p.spin * dt);
        animate(p);
        alive = alive || o->activeSelf();
    }
    if (!alive) scene().destroy(object());
}

void BlastEffect::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "size", size);
    engine::show(v, "flash", flash);
    engine::show(v, "fire", fire);
    engine::show(v, "smoke", smoke);
    engine::show(v, "spark", spark);
    engine::show(v, "ring", ring);
}

}  // namespace game
