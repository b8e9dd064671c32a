#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // screen pixels, origin top left
};

// A raw pointer event from the platform or from a scenario. Finger 0 is the left mouse button.
struct PointerEvent {
    enum class Kind { Down, Move, Up } kind = Kind::Move;
    int fingerId = 0;
    Vec2 position;
};

// Touch state of the current frame, built from queued events at the start of each frame.
class Input {
  public:
    void push(const PointerEvent& event) {
        if (observer_.pointer) observer_.pointer(event);
        queue_.push_back(event);
    }
    // The player asked to go back (Back on Android, Escape on the desktop); seen next frame.
    void pushBack() {
        if (observer_.back) observer_.back();
        backQueued_ = true;
    }
    // Back asked for and not yet seen by a frame; something above the game (a full-screen
    // advertisement) may take it instead.
    bool backQueued() const { return backQueued_; }
    void dropQueuedBack() { backQueued_ = false; }
    // Sees everything pushed, before any frame applies it (recording play).
    struct Observer {
        std::function<void(const PointerEvent&)> pointer;
        std::function<void()> back;
    };
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    // Turns queued events into this frame's touches. A press and release of one finger within a
    // single frame is spread over two frames, so that both phases are seen.
    void beginFrame();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_[static_cast<size_t>(index)]; }
    const Touch* findTouch(int fingerId) const;
    // Primary pointer (finger 0 or the left button) went down this frame.
    bool primaryPressedThisFrame() const { return primaryPressed_; }
    bool primaryHeld() const { return findTouch(0) != nullptr; }
    // Back was asked for since the last frame: true for this one frame.
    bool backPressedThisFrame() const { return backPressed_; }
    // Where the pointer is: the primary touch if any, else the last mouse position seen.
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerAvailable() const { return pointerKnown_; }
    void setHoverPosition(Vec2 p) {
        pointer_ = p;
        pointerKnown_ = true;
    }

  private:
    void apply(const PointerEvent& e, std::vector<int>& downThisFrame);
    std::deque<PointerEvent> queue_;
    Observer observer_;
    std::vector<Touch> touches_;
    Vec2 pointer_;
    bool pointerKnown_ = false;
    bool primaryPressed_ = false;
    bool backQueued_ = false;
    bool backPressed_ = false;
};

}  // namespace engine
