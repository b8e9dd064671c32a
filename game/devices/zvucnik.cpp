/*
 * Gathers frame time while musicOn is set and swaps the sprite once more than kPulse has passed.
 * Switching the music off freezes the timer and the look, so the cone can stop on its bass sprite.
 */
#include "game/devices/zvucnik.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/display.h"

namespace game {
namespace {

constexpr size_t kRest = 0, kBass = 1;

}  // namespace

void zvucnik::onFrame() {
    if (!musicOn) return;
    timer += engine::time().deltaTime;
    if (timer <= kPulse) return;
    // Time beyond the pulse is dropped: with frames of 0.15 s the look changes every 0.3 s.
    timer = 0;
    changeSprite();
}

void zvucnik::changeSprite() {
    bassOn = !bassOn;
    display* hub = display::find();
    auto* look = object().getComponent<engine::SpriteRenderer>();
    size_t shown = bassOn ? kBass : kRest;
    if (hub && look && shown < hub->zvucnik.size()) look->sprite = hub->zvucnik[shown];
}

void zvucnik::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "musicOn", musicOn);
    engine::show(v, "timer", timer);
    engine::show(v, "bassOn", bassOn);
}

}  // namespace game
