/*
 * Gives a component its link to the scene, which hears of real changes to the enabled flag and
 * takes over started routines.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Component::~Component() {
    handles::release(handle_);
}

Scene& Component::scene() const {
    return object_->scene();
}

void Component::setEnabled(bool on) {
    if (on == enabled_ || destroyed_) return;
    enabled_ = on;
    scene().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->activeInHierarchy();
}

Routine Component::startRoutine(Task task) {
    Task::Handle handle = task.release();
    // Taken before the handle can be destroyed, since the promise goes with it; the caller then
    // still gets a Routine, already finished.
    auto state = handle.promise().state;
    if (destroyed_ || !object_->activeInHierarchy()) {
        handle.destroy();
        state->finished = true;
        return Routine(state);
    }
    scene().registerRoutine(handle, *this);
    return Routine(state);
}

}  // namespace engine
