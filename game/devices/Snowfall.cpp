#include "game/devices/Snowfall.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Inspect.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

namespace game {
namespace {

constexpr float kSlowest = 0.8f, kFastest = 2.2f;
constexpr float kMostSway = 0.35f;
constexpr float kSwayRate = 1.3f;  // radians per second
constexpr float kWind = 0.25f;     // a light steady drift to the right, world units per second
constexpr int kInFront = 60;
constexpr float kTwoPi = 6.2831853f;

float wrap01(float v) {
    return v - std::floor(v);
}

}  // namespace

void Snowfall::onStart() {
    if (!falling.empty() || looks.empty()) return;
    falling.reserve(static_cast<size_t>(flakes));
    for (int i = 0; i < flakes; ++i) addFlake(static_cast<size_t>(i));
    onFrame();  // in place before the first drawing
}

void Snowfall::addFlake(size_t index) {
    engine::Random& rng = engine::random();
    engine::SceneObject& o = scene().createObject("flake", &object());
    auto& look = o.addComponent<engine::SpriteRenderer>();
    look.sprite = looks[index % looks.size()];
    look.sortingOrder = kInFront;
    // Small flakes fall slowly: the near, big ones seem to come faster.
    float nearness = rng.range(0.0f, 1.0f);
    float size = 0.5f + nearness;
    o.setLocalScale({size, size});
    falling.push_back({o,
                       {rng.range(0.0f, 1.0f), rng.range(0.0f, 1.0f)},
                       kSlowest + (kFastest - kSlowest) * nearness,
                       rng.range(0.05f, kMostSway),
                       rng.range(0.0f, kTwoPi)});
}

void Snowfall::onFrame() {
    engine::Camera* cam = scene().mainCamera();
    if (!cam) return;
    float dt = engine::time().deltaTime;
    clock += dt;
    float height = 2 * cam->orthographicSize();
    engine::Vec2 viewSize{height * cam->aspect(), height};
    engine::Vec2 viewCentre = cam->object().position();
    for (Flake& f : falling) {
        f.at.y -= f.speed * dt / viewSize.y;
        f.at.x += kWind * dt / viewSize.x;
        if (f.at.y < 0) f.at.x = engine::random().range(0.0f, 1.0f);  // a new flake at the top
        f.at = {wrap01(f.at.x), wrap01(f.at.y)};
        place(f, viewCentre, viewSize);
    }
}

void Snowfall::place(Flake& f, engine::Vec2 viewCentre, engine::Vec2 viewSize) const {
    engine::SceneObject* o = f.object.get();
    if (!o) return;
    float sway = f.sway * std::sin(f.phase + kSwayRate * clock);
    engine::Vec2 corner = viewCentre - viewSize * 0.5f;
    o->setPosition({corner.x + f.at.x * viewSize.x + sway, corner.y + f.at.y * viewSize.y});
}

void Snowfall::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "flakes", flakes);
}

}  // namespace game
