#include "engine/graphics/InstantReplay.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace engine {

InstantReplay* InstantReplay::find(const Scene& scene) {
    const Camera* camera = scene.mainCamera();
    return camera ? camera->object().getComponent<InstantReplay>() : nullptr;
}

void InstantReplay::play() {
    if (playing_ || ring_.empty()) return;
    Engine& engine = scene().engine();
    playing_ = true;
    position_ = 0;
    startFrame_ = engine.time().frameCount;
    if (const Camera* camera = object().getComponent<Camera>()) liveView_ = camera->view();
    engine.time().replaying = true;
    engine.audio().setMuted(true);
    showPosition();
}

// The camera goes back too: a pan or a zoom running under the replay must not move it.
void InstantReplay::stop() {
    if (!playing_) return;
    Engine& engine = scene().engine();
    playing_ = false;
    engine.time().replaying = false;
    engine.audio().setMuted(false);
    if (auto* camera = object().getComponent<Camera>()) {
        object().setPosition(liveView_.eye);
        camera->setOrthographicSize(liveView_.orthographicSize);
    }
}

void InstantReplay::seek(double seconds) {
    position_ = std::clamp(seconds, 0.0, length());
    if (playing_) showPosition();
}

void InstantReplay::markHighlight() {
    highlightAt_ = scene().engine().time().unscaledTime;
}

std::optional<double> InstantReplay::secondsSinceHighlight() const {
    if (!highlightAt_) return std::nullopt;
    return scene().engine().time().unscaledTime - *highlightAt_;
}

// Playing starts from the first frame kept in the frame that asked for it; later frames move on.
void InstantReplay::onFrameEnd() {
    const Time& time = scene().engine().time();
    if (playing_) {
        if (time.frameCount > startFrame_)
            seek(position_ + static_cast<double>(time.unscaledDeltaTime) * kSpeed);
        return;
    }
    if (!time.worldHeld()) keepFrame();
}

// Only frames of the world running: a pause would fill the ring with one still picture.
void InstantReplay::keepFrame() {
    recorded_ += scene().engine().time().unscaledDeltaTime;
    if (!ring_.due(recorded_)) return;
    collectDrawnFrame(scene(), scene().interpolationFraction(), true, live_);
    collectedFrame_ = scene().engine().time().frameCount;
    ring_.record(live_, recorded_);
}

const DrawnFrame* InstantReplay::collectedThisFrame() const {
    bool fresh = !playing_ && collectedFrame_ == scene().engine().time().frameCount;
    return fresh ? &live_ : nullptr;
}

void InstantReplay::showPosition() {
    ring_.frameAt(position_, shown_);
}

// Leaving the scene mid-replay must not leave the next one held still and silent.
void InstantReplay::onDestroy() {
    stop();
}

void InstantReplay::inspect(FieldVisitor& visitor) const {
    engine::show(visitor, "playing", playing_);
    engine::show(visitor, "position", position_);
    engine::show(visitor, "length", length());
}

}  // namespace engine
