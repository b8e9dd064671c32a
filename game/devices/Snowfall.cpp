#include "game/devices/Snowfall.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace game {
namespace {

constexpr float kSlowest = 0.8f, kFastest = 2.2f;
constexpr float kMostSway = 0.35f;
constexpr float kSwayRate = 1.3f;  // radians per second
constexpr float kWind = 0.25f;     // a light steady drift to the right, world units per second
constexpr int kInFront = 60;
// The field reaches this far past each edge of the view, so that pictures come and go unseen.
constexpr float kMargin = 1;
constexpr float kTwoPi = 6.2831853f;
constexpr float kGolden = 0.618034f;
constexpr float kShift = 0.5f;  // of a column, when a picture starts again at the top

float wrap01(float v) {
    return v - std::floor(v);
}

}  // namespace

void Snowfall::onStart() {
    if (!falling.empty() || looks.empty()) return;
    falling.reserve(static_cast<size_t>(patches));
    for (int i = 0; i < patches; ++i) addPatch(static_cast<size_t>(i));
    onFrame();  // in place before the first drawing
}

void Snowfall::addPatch(size_t index) {
    engine::Random& rng = engine::random();
    engine::SceneObject& o = scene().createObject("flakes", &object());
    auto& look = o.addComponent<engine::SpriteRenderer>();
    // Pictures alike are drawn one after another, which spares the renderer switching textures.
    look.sprite = looks[index * looks.size() / static_cast<size_t>(patches)];
    look.sortingOrder = kInFront;
    // Small flakes fall slowly: the near, big ones seem to come faster.
    float nearness = rng.range(0.0f, 1.0f);
    float size = 0.7f + 0.6f * nearness;
    o.setLocalScale({size, size});
    // Each picture keeps to its own column and the rows are spread evenly, so that the sky has
    // neither heaps nor holes.
    float column =
        (static_cast<float>(index) + rng.range(0.0f, 1.0f)) / static_cast<float>(patches);
    float row = wrap01(static_cast<float>(index) * kGolden);
    falling.push_back({o,
                       {column, row},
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
    engine::Vec2 fieldSize{height * cam->aspect() + 2 * kMargin, height + 2 * kMargin};
    engine::Vec2 viewCentre = cam->object().position();
    for (Patch& f : falling) {
        f.at.y -= f.speed * dt / fieldSize.y;
        f.at.x += kWind * dt / fieldSize.x;
        if (f.at.y < 0)
            f.at.x += engine::random().range(-kShift, kShift) / static_cast<float>(patches);
        f.at = {wrap01(f.at.x), wrap01(f.at.y)};
        place(f, viewCentre, fieldSize);
    }
}

void Snowfall::place(Patch& f, engine::Vec2 viewCentre, engine::Vec2 fieldSize) const {
    engine::SceneObject* o = f.object.get();
    if (!o) return;
    float sway = f.sway * std::sin(f.phase + kSwayRate * clock);
    engine::Vec2 corner = viewCentre - fieldSize * 0.5f;
    o->setPosition({corner.x + f.at.x * fieldSize.x + sway, corner.y + f.at.y * fieldSize.y});
}

void Snowfall::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "patches", patches);
}

}  // namespace game
