#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

const Touch* Input::findTouch(int fingerId) const {
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

void Input::beginFrame() {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;

    std::vector<int> downThisFrame;
    while (!queue_.empty()) {
        const PointerEvent& e = queue_.front();
        bool releasesNewTouch = e.kind == PointerEvent::Kind::Up &&
                                std::find(downThisFrame.begin(), downThisFrame.end(), e.fingerId) !=
                                    downThisFrame.end();
        if (releasesNewTouch) break;  // the rest waits for the next frame
        apply(e, downThisFrame);
        queue_.pop_front();
    }
    primaryPressed_ =
        std::find(downThisFrame.begin(), downThisFrame.end(), 0) != downThisFrame.end();
    if (const Touch* primary = findTouch(0)) setHoverPosition(primary->position);
    backPressed_ = backQueued_;
    backQueued_ = false;
}

void Input::apply(const PointerEvent& e, std::vector<int>& downThisFrame) {
    auto found = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& t) { return t.fingerId == e.fingerId; });
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            if (found != touches_.end()) {
                found->position = e.position;
                return;
            }
            touches_.push_back({e.fingerId, TouchPhase::Began, e.position});
            downThisFrame.push_back(e.fingerId);
            return;
        case PointerEvent::Kind::Move:
            if (found == touches_.end()) {
                if (e.fingerId == 0) setHoverPosition(e.position);
                return;
            }
            found->position = e.position;
            if (found->phase != TouchPhase::Began) found->phase = TouchPhase::Moved;
            return;
        case PointerEvent::Kind::Up:
            if (found == touches_.end()) return;
            found->position = e.position;
            found->phase = TouchPhase::Ended;
            return;
    }
}

}  // namespace engine
