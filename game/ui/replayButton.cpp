/*
 * Starts the replay on a press and scales the button each frame by the time since the last
 * highlight.
 */
#include "game/ui/replayButton.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/graphics/InstantReplay.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace game {

void replayButton::onReplayClick() {
    engine::InstantReplay* replay = engine::InstantReplay::find(scene());
    if (!replay) return;
    replay->play();
    // The bar stays hidden if play() had nothing to start.
    if (engine::SceneObject* shown = bar.get(); shown && replay->playing()) shown->setActive(true);
}

void replayButton::onFrame() {
    engine::InstantReplay* replay = engine::InstantReplay::find(scene());
    std::optional<double> since = replay ? replay->secondsSinceHighlight() : std::nullopt;
    float growth = 0;
    if (since && *since < kPulseSeconds) {
        // Squaring keeps the wave at 0 or above, so the button never shrinks below its size. It
        // peaks at 1.12 after a third of a second, and the six pulses end at rest at 4 s.
        double wave = std::sin(*since * kPulsesPerSecond * std::numbers::pi);
        growth = kPulseGrowth * static_cast<float>(wave * wave);
    }
    object().setLocalScale({1 + growth, 1 + growth});
}

void replayButton::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "bar", bar);
}

}  // namespace game
