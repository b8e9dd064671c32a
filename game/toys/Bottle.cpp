/*
 * Waits for a fast figure part, hurts the figure if it stands, then breaks: a sound, shards from
 * the hub's templates, and the bottle handed to vanish. The col flag makes the break final.
 */
#include "game/toys/Bottle.h"

#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Scene.h"
#include "game/core/aiming.h"
#include "game/core/display.h"
#include "game/core/figures.h"
#include "game/core/stick.h"
#include "game/core/vanish.h"

namespace game {
namespace {

constexpr float kBreakingSpeed = 7;
constexpr int kHurt = 4;
constexpr float kShardSpread = 0.4f;
constexpr float kShardLifetime = 4;
constexpr float kBottleLinger = 6;
// Shard k is made from bottlePart entry kShardTemplates[k].
constexpr size_t kShardTemplates[] = {0, 1, 2, 1};

// Each axis is tested alone: (7.5, 0) is fast, while (6, 6) is not, though its length is about
// 8.5.
bool fast(engine::Vec2 v) {
    return std::fabs(v.x) > kBreakingSpeed || std::fabs(v.y) > kBreakingSpeed;
}

}  // namespace

void Bottle::onContactBegin(const engine::Contact& contact) {
    engine::SceneObject& part = *contact.otherObject;
    // The part's own speed as it struck, not the bottle's.
    if (!isFigurePart(part) || col || !part.body() || !fast(contact.otherVelocity)) return;
    stick* figure = figureOf(part);
    if (figure && figure->stay) {
        figure->cry();
        figure->minusHealth(kHurt);
    }
    // A contact may carry no points; the shards then start from the bottle's centre.
    shatter(contact.pointCount > 0 ? contact.points[0].point : object().position());
}

void Bottle::shatter(engine::Vec2 at) {
    col = true;
    if (auto* voice = object().getComponent<engine::SoundSource>()) voice->play();
    display* hub = display::find();
    engine::Random& rng = engine::random();
    for (size_t entry : kShardTemplates) {
        float dx = rng.range(-kShardSpread, kShardSpread);
        float dy = rng.range(-kShardSpread, kShardSpread);
        // A missing hub or template costs only that shard; the bottle still breaks.
        if (!hub || entry >= hub->bottlePart.size() || !hub->bottlePart[entry]) continue;
        engine::SceneObject& shard =
            scene().instantiate(*hub->bottlePart[entry], at + engine::Vec2{dx, dy}, 0, true);
        scene().destroy(shard, kShardLifetime);
    }
    vanish(object(), kBottleLinger);
}

}  // namespace game
