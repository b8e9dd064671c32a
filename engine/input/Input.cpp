/*
 * Turns the pointer, wheel, pan and back events queued since the last frame into a state that
 * holds still for one frame. beginFrame ages the old touches first, then feeds the queue through
 * apply, and last derives the pointer, back, wheel and pan state. Events pushed after it has run
 * wait for the next call.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

// Also finds a touch that ended this frame. The pointer leads into touches_, so it must not be
// kept past the next beginFrame.
const Touch* Input::findTouch(int fingerId) const {
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

void Input::beginFrame() {
    // An ended touch has been visible for one whole frame by now. The others start as Stationary,
    // and only this frame's events change that.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;

    std::vector<int> downThisFrame;
    while (!queue_.empty()) {
        const PointerEvent& e = queue_.front();
        bool releasesNewTouch = e.kind == PointerEvent::Kind::Up &&
                                std::find(downThisFrame.begin(), downThisFrame.end(), e.fingerId) !=
                                    downThisFrame.end();
        // For Down, Up of one finger, the Down is applied now and the Up stays queued. Events
        // behind it wait too, whichever finger they belong to, so that order is kept.
        if (releasesNewTouch) break;  // the rest waits for the next frame
        apply(e, downThisFrame);
        // Popped only after apply, since `e` refers to the queue's front element.
        queue_.pop_front();
    }
    primaryPressed_ =
        std::find(downThisFrame.begin(), downThisFrame.end(), 0) != downThisFrame.end();
    if (const Touch* primary = findTouch(0)) setHoverPosition(primary->position);
    backPressed_ = backQueued_;
    backQueued_ = false;
    wheel_ = wheelQueued_;
    // The position stays, as only the notches add up from one frame to the next.
    wheelQueued_.notches = 0;
    applyPans();
}

// The pan button goes down, moves and lifts as a touch does, a click within one frame over two.
void Input::applyPans() {
    std::erase_if(pan_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : pan_) t.phase = TouchPhase::Stationary;
    bool wentDown = false;
    while (!panQueue_.empty()) {
        const PointerEvent& e = panQueue_.front();
        // One flag is enough here, where touches need a list of fingers, because there is at most
        // one pan.
        if (e.kind == PointerEvent::Kind::Up && wentDown) break;
        if (e.kind == PointerEvent::Kind::Down && pan_.empty()) {
            pan_.push_back({0, TouchPhase::Began, e.position});
            wentDown = true;
        } else if (!pan_.empty()) {
            Touch& pan = pan_.front();
            pan.position = e.position;
            if (e.kind == PointerEvent::Kind::Up)
                pan.phase = TouchPhase::Ended;
            else if (e.kind == PointerEvent::Kind::Move && pan.phase != TouchPhase::Began)
                pan.phase = TouchPhase::Moved;
        }
        panQueue_.pop_front();
    }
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
                // Finger 0 moving without a touch is the mouse hovering; moves of other fingers
                // that are not down are dropped.
                if (e.fingerId == 0) setHoverPosition(e.position);
                return;
            }
            found->position = e.position;
            // A press that also moves within its first frame keeps Began, so the press is not
            // missed.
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
