/*
 * Plays an explosion with child sprites that are made together and then driven by one shared age.
 * onStart builds the layers through spawn, which draws each puff's random values and hands it to
 * animate for its first size and tint. onFrame then moves the puffs that are still active and
 * calls animate again, which hides a puff at the end of its life. Once no puff is left active,
 * onFrame destroys the object.
 */
#include "game/devices/BlastEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace game {

// One layer of the effect; sizes and speeds are fractions of the fireball's width. Each puff
// goes from its early tint to its middle one in the first third of its life, then to its late
// one; alpha is part of the tints.
struct BlastLayer {
    int order = 0;
    float spread = 0;                  // how far from the centre they start
    float minSpeed = 0, maxSpeed = 0;  // outwards
    float rise = 0;                    // upwards
    float from = 0, to = 0;            // size at birth and at the end
    float minLife = 0, maxLife = 0;    // seconds of scaled time
    engine::Color early{}, middle{}, late{};
    float spin = 0;  // degrees a second, either way
};

namespace {

// The share of a puff's life at which it reaches its middle tint: a fire puff that lives 0.5 s
// gets there after 0.175 s.
constexpr float kMiddle = 0.35f;

// Early alpha is 0, so the smoke fades in to 0.6 and out again instead of covering the fire from
// the start.
const BlastLayer kSmoke{.order = 44,
                        .spread = 0.3f,
                        .minSpeed = 0.2f,
                        .maxSpeed = 0.6f,
                        .rise = 0.4f,
                        .from = 0.3f,
                        .to = 0.95f,
                        .minLife = 1.2f,
                        .maxLife = 1.8f,
                        .early = {0.3f, 0.28f, 0.3f, 0},
                        .middle = {0.45f, 0.44f, 0.48f, 0.6f},
                        .late = {0.8f, 0.82f, 0.86f, 0},
                        .spin = 40};
const BlastLayer kFire{.order = 46,
                       .spread = 0.2f,
                       .minSpeed = 0.35f,
                       .maxSpeed = 1.1f,
                       .rise = 0.25f,
                       .from = 0.15f,
                       .to = 0.55f,
                       .minLife = 0.35f,
                       .maxLife = 0.65f,
                       .early = {1, 1, 0.75f, 1},
                       .middle = {1, 0.6f, 0.15f, 1},
                       .late = {0.55f, 0.12f, 0.08f, 0},
                       .spin = 90};
// Spread, speeds and rise stay 0, so the ring keeps to the centre and only grows.
const BlastLayer kRing{.order = 45,
                       .from = 0.5f,
                       .to = 2.0f,
                       .minLife = 0.2f,
                       .maxLife = 0.2f,
                       .early = {1, 1, 1, 0.55f},
                       .middle = {1, 0.95f, 0.8f, 0.25f},
                       .late = {1, 0.9f, 0.7f, 0}};
const BlastLayer kFlash{.order = 47,
                        .from = 0.7f,
                        .to = 1.5f,
                        .minLife = 0.14f,
                        .maxLife = 0.14f,
                        .early = {1, 1, 1, 1},
                        .middle = {1, 0.95f, 0.7f, 0.9f},
                        .late = {1, 0.8f, 0.3f, 0}};
// The only layer whose end size is below its birth size: sparks shrink while they fly.
const BlastLayer kSparks{.order = 48,
                         .spread = 0.1f,
                         .minSpeed = 2.0f,
                         .maxSpeed = 3.5f,
                         .rise = 0.3f,
                         .from = 0.16f,
                         .to = 0.05f,
                         .minLife = 0.3f,
                         .maxLife = 0.55f,
                         .early = {1, 1, 0.8f, 1},
                         .middle = {1, 0.75f, 0.2f, 1},
                         .late = {1, 0.4f, 0.1f, 0}};

// Quick at first, level at the end: t = 0.5 gives 0.75, so a puff has done three quarters of its
// growth at half its life.
float ease(float t) {
    return 1 - (1 - t) * (1 - t);
}

// Does not clamp t, so the caller has to keep it between 0 and 1.
engine::Color mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

// The order of these calls does not decide what covers what; each layer's sorting order does, from
// smoke at 44 up to sparks at 48.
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
        // The start offset and the velocity share the direction `out`, so a puff moves away from
        // the centre and not across it.
        o.setLocalPosition(out * (rng.range(0.0f, kind.spread) * size));
        o.setLocalRotation(rng.range(0.0f, 360.0f));
        auto& look = o.addComponent<engine::SpriteRenderer>();
        look.sprite = sprite;
        look.sortingOrder = kind.order;
        float speed = rng.range(kind.minSpeed, kind.maxSpeed);
        // Speeds and sizes are multiplied by `size` here once, so animate and onFrame work in
        // local units. The layer is kept by address and must outlive the effect, as the constants
        // above do.
        particles.push_back({o, (out * speed + engine::Vec2{0, kind.rise}) * size, kind.from * size,
                             kind.to * size, rng.range(kind.minLife, kind.maxLife), &kind,
                             rng.range(-kind.spin, kind.spin)});
        // Age is still 0, so this gives the puff its birth size and early tint before its first
        // move.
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
    // One factor for both axes keeps the picture's proportions: a sprite 2 units wide that should
    // be 0.5 wide is scaled by 0.25.
    o->setLocalScale({width / native.x, width / native.x});
    const BlastLayer& layer = *p.layer;
    if (look) {
        // Each part of the life is stretched to 0 to 1 for mix: t = 0.675 gives 0.325 / 0.65,
        // halfway from the middle tint to the late one.
        look->color = t < kMiddle ? mix(layer.early, layer.middle, t / kMiddle)
                                  : mix(layer.middle, layer.late, (t - kMiddle) / (1 - kMiddle));
    }
    // Hiding the puff also tells onFrame that it is finished.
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
        // The stored velocity stays as it was; the drag comes from the total age. At 0.4 s a puff
        // moves at about 37% of its first speed.
        o->setLocalPosition(o->localPosition() + p.velocity * (dt * drag));
        o->setLocalRotation(o->localRotation() + p.spin * dt);
        animate(p);
        // Read after animate, which may just have hidden this puff.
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
