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

// A turn of the mouse wheel over a screen point, in notches; away from the player is positive.
struct WheelEvent {
    Vec2 position;
    float notches = 0;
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
    // The mouse wheel, seen next frame with the notches of the frame summed.
    void pushWheel(const WheelEvent& event) {
        if (observer_.wheel) observer_.wheel(event);
        wheelQueued_.notches += event.notches;
        wheelQueued_.position = event.position;
    }
    // The middle or right mouse button, which pans the view: a pointer of its own (its fingerId
    // is not used), kept apart from the touches so that it never grabs or presses anything.
    void pushPan(const PointerEvent& event) {
        if (observer_.pan) observer_.pan(event);
        panQueue_.push_back(event);
    }
    // Sees everything pushed, before any frame applies it (recording play).
    struct Observer {
        std::function<void(const PointerEvent&)> pointer;
        std::function<void()> back;
        std::function<void(const WheelEvent&)> wheel;
        std::function<void(const PointerEvent&)> pan;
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
    // This frame's wheel turn; zero notches when the wheel did not turn.
    const WheelEvent& wheel() const { return wheel_; }
    // The pan button while it is down, with its phase as a touch has one; null when up.
    const Touch* panButton() const { return pan_.empty() ? nullptr : &pan_.front(); }

  private:
    void apply(const PointerEvent& e, std::vector<int>& downThisFrame);
    void applyPans();
    std::deque<PointerEvent> queue_;
    std::deque<PointerEvent> panQueue_;
    Observer observer_;
    WheelEvent wheelQueued_;
    WheelEvent wheel_;
    std::vector<Touch> pan_;  // at most one
    std::vector<Touch> touches_;
    Vec2 pointer_;
    bool pointerKnown_ = false;
    bool primaryPressed_ = false;
    bool backQueued_ = false;
    bool backPressed_ = false;
};

}  // namespace engine
