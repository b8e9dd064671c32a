/*
 * Drives the replay's bar each frame. When no replay plays, onFrame() takes the same way out as
 * the live control, so one that ends by itself also hides `root`. Otherwise it turns finger 0 into
 * a seek and then places the knob.
 */
#include "game/ui/replayBar.h"

#include <algorithm>

#include "engine/graphics/InstantReplay.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace game {

void replayBar::onLiveClick() {
    if (engine::InstantReplay* replay = engine::InstantReplay::find(scene())) replay->stop();
    if (engine::SceneObject* shown = root.get()) shown->setActive(false);
}

void replayBar::onFrame() {
    engine::InstantReplay* replay = engine::InstantReplay::find(scene());
    if (!replay || !replay->playing()) {
        onLiveClick();
        return;
    }
    const engine::Touch* finger = engine::input().findTouch(0);
    if (!finger || finger->phase == engine::TouchPhase::Ended)
        scrubbing_ = false;
    else if (finger->phase == engine::TouchPhase::Began && over)
        scrubbing_ = true;
    // A drag has to begin on the track but may leave it, as lifting the finger is what ends it.
    if (scrubbing_) replay->seek(along(finger->position) * replay->length());
    if (engine::UiRect* shown = knob.get()) {
        double done = replay->length() > 0 ? replay->position() / replay->length() : 0;
        shown->anchorMin.x = shown->anchorMax.x = static_cast<float>(done);
    }
}

double replayBar::along(engine::Vec2 screen) const {
    engine::UiRect::ScreenRect track = object().getComponent<engine::UiRect>()->screenRect();
    float width = track.max.x - track.min.x;
    // On a track from x 100 to 300, a finger at 150 gives 0.25 and one at 350 gives 1.
    return width > 0 ? std::clamp((screen.x - track.min.x) / width, 0.0f, 1.0f) : 0.0;
}

void replayBar::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "root", root);
    engine::show(v, "knob", knob);
    engine::show(v, "over", over);
}

}  // namespace game
