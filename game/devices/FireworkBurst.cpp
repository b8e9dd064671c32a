/*
 * Makes 48 stars at the object's centre and flings them out, then destroys the object after 2.4 s.
 * onStart draws the colours, directions and speeds; onFrame slows and lowers the stars and derives
 * their fade, blink and scale from one shared age.
 */
#include "game/devices/FireworkBurst.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace game {
namespace {

constexpr int kStars = 48;
constexpr float kLife = 2.4f;
// Speed falls by this share a second; the ring reaches about half its size in the first 0.2 s.
constexpr float kDrag = 2.2f;
constexpr float kDroop = 0.5f;  // of the size, a second squared
constexpr float kTau = 6.2831853f;

}  // namespace

void FireworkBurst::onStart() {
    engine::Random& r = engine::random();
    const float hues[3] = {r.range(0.0f, 1.0f), r.range(0.0f, 1.0f), r.range(0.0f, 1.0f)};
    // Must not exceed the three hues above, since i % colours indexes them.
    int colours = r.range(2, 3);
    for (int i = 0; i < kStars; ++i) {
        // Each star has its own slot of 7.5 degrees and strays over at most 0.6 of it: star 1
        // flies between 7.5 and 12 degrees.
        float angle = kTau * (static_cast<float>(i) + r.range(0.0f, 0.6f)) / kStars;
        // Two shells of stars: an outer ring and a slower inner one.
        float speed = size * (i % 2 ? 1.1f : 0.7f) * r.range(0.9f, 1.1f);
        engine::SceneObject& o = scene().createObject("star", &object());
        o.setLocalPosition({0, 0});
        auto& look = o.addComponent<engine::SpriteRenderer>();
        look.sprite = star;
        look.sortingOrder = 46;
        // With two colours, i % colours matches the i % 2 that picks the shell, so each shell has
        // a single colour.
        engine::Color c = engine::Color::fromHsv(hues[i % colours], 0.75f, 1);
        look.color = c;
        stars.push_back(
            {o, {std::cos(angle) * speed, std::sin(angle) * speed}, c, r.range(0.0f, kTau)});
    }
}

void FireworkBurst::onFrame() {
    float dt = engine::time().deltaTime;
    age += dt;
    if (age >= kLife) {
        scene().destroy(object());
        return;
    }
    float fade = 1 - age / kLife;
    // The exponential makes the slowdown independent of frame rate: two frames of 0.01 s slow a
    // star as much as one of 0.02 s.
    float slow = std::exp(-kDrag * dt);
    for (Star& s : stars) {
        engine::SceneObject* o = s.object.get();
        if (!o) continue;
        s.velocity = s.velocity * slow - engine::Vec2{0, kDroop * size * dt};
        o->setLocalPosition(o->localPosition() + s.velocity * dt);
        // Swings between 0.3 and 1, nearly five times a second.
        float blink = 0.65f + 0.35f * std::sin(age * 30 + s.twinkle);
        float starScale = 0.5f * (0.6f + 0.4f * fade);
        o->setLocalScale({starScale, starScale});
        if (auto* look = o->getComponent<engine::SpriteRenderer>()) {
            look->color = s.color;
            look->color.a = fade * blink;
        }
    }
}

void FireworkBurst::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "size", size);
    engine::show(v, "age", age);
}

}  // namespace game
