/*
 * Reacts to each figure part that enters the coil's trigger by killing the figure, scattering
 * sparks and playing a cry and the coil's hum. The sideways jolt alone goes through the shocks
 * record, which the begin and persist handlers both feed, so that further parts of the same fall
 * add no second jolt.
 */
#include "game/hazards/tesla.h"

#include "engine/core/Random.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"
#include "game/core/figures.h"
#include "game/core/sounds.h"
#include "game/core/stick.h"
#include "game/hazards/heavyPush.h"
#include "game/hazards/tearing.h"

namespace game {
namespace {

constexpr float kJolt = 30000;
constexpr int kCoilSparks = 4;
constexpr float kCoilSparkSpread = 1.5f, kCoilSparkHeight = 1, kCoilSparkRise = 0.4f;
constexpr float kPartSparkSpread = 0.5f;

}  // namespace

void tesla::onTriggerBegin(engine::Collider& other) {
    engine::SceneObject& part = other.object();
    stick* figure = figureByParentName(part);
    if (!figure) return;
    figure->health = 0;
    if (shocks.arrives(*figure)) {
        // Drawing 0 or 1 gives 2 * 0 - 1 = -1 or 2 * 1 - 1 = 1, so the jolt goes left or right,
        // never zero.
        float side = static_cast<float>(2 * engine::random().range(0, 1) - 1);
        heavyPush(*figure, {side * kJolt, 0});
    }
    if (figure->stay) figure->stayOff();
    engine::Random& rnd = engine::random();
    engine::Vec2 coil = object().position();
    for (int i = 0; i < kCoilSparks; ++i) {
        // The coil's sparks appear up to 1.5 to either side and 0.6 to 1.4 above its position.
        float x = rnd.range(-kCoilSparkSpread, kCoilSparkSpread);
        float y = kCoilSparkHeight + rnd.range(-kCoilSparkRise, kCoilSparkRise);
        spark(coil + engine::Vec2{x, y});
    }
    spark(part.position() + engine::Vec2{rnd.range(-kPartSparkSpread, kPartSparkSpread), 0});
    playRandomOf(figure->object().getComponent<engine::SoundSource>(), stickClip);
    if (engine::SoundSource* hum = aSource.get()) {
        // The clip is assigned before play, because the source plays whichever clip it holds at
        // that moment.
        hum->clip = clip;
        hum->play();
    }
}

void tesla::onTriggerPersist(engine::Collider& other) {
    if (stick* figure = figureByParentName(other.object())) shocks.stays(*figure);
}

void tesla::spark(engine::Vec2 at) {
    display* hub = display::find();
    if (!struja) return;
    float angle = engine::random().range(0.0f, 360.0f);
    // Created inactive so that angle and sprite are settled before the spark is first shown.
    engine::SceneObject& zap = scene().instantiate(*struja, at, angle, false);
    size_t look = static_cast<size_t>(engine::random().range(0, 3));
    auto* renderer = zap.getComponent<engine::SpriteRenderer>();
    // With no hub, or fewer sprites than the number drawn, the spark keeps its template's own
    // sprite.
    if (renderer && hub && look < hub->strujaEffects.size())
        renderer->sprite = hub->strujaEffects[look];
    zap.setActive(true);
}

void tesla::inspect(engine::FieldVisitor& v) const {
    using engine::show;
    show(v, "aSource", aSource);
    show(v, "clip", clip);
    show(v, "stickClip", stickClip);
    show(v, "struja", struja);
}

}  // namespace game
