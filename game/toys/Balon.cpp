/*
 * Colours itself on creation and starts a routine that waits out its lifetime, plays the pop and
 * hands the object to vanish.
 */
#include "game/toys/Balon.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/vanish.h"

namespace game {
namespace {

constexpr float kLifetime = 5;
constexpr float kLingerAfterPop = 1;

}  // namespace

void Balon::onCreate() {
    // Only the hue is random; saturation and value stay at 1, which keeps dull or dark colours
    // out.
    if (auto* look = object().getComponent<engine::SpriteRenderer>())
        look->color = engine::Color::fromHsv(engine::random().range(0.0f, 1.0f), 1, 1);
    startRoutine(popLater());
}

engine::Task Balon::popLater() {
    co_await engine::wait(kLifetime);
    if (auto* voice = object().getComponent<engine::SoundSource>()) voice->play();
    vanish(object(), kLingerAfterPop);
}

}  // namespace game
