/*
 * Drains SDL's event queue on each call and translates what it finds into pointer, pan, wheel and
 * back input for the engine. Positions are converted to drawable pixels through Video before they
 * are pushed, so the engine sees mouse and touch in one coordinate space. Quit, the overlay key
 * and back are also collected in the returned struct for the program's own use. The finger map is
 * the only state kept between calls: a touch press adds an entry, its moves look it up and its
 * release removes it.
 */
#include "platform/EventPump.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "platform/Video.h"

namespace platform {
namespace {

using Kind = engine::PointerEvent::Kind;

engine::Vec2 mousePoint(const Video& video, int x, int y) {
    return video.toDrawable({static_cast<float>(x), static_cast<float>(y)});
}

// Touch coordinates come as fractions of the window.
engine::Vec2 touchPoint(const Video& video, float x, float y) {
    // No toDrawable() here: a fraction scales straight to pixels, so 0.5 across a drawable 1920
    // wide gives 960.
    engine::Vec2 size = video.drawableSize();
    return {x * size.x, y * size.y};
}

// The middle and the right button pan the view.
constexpr Uint32 kPanButtons = SDL_BUTTON_MMASK | SDL_BUTTON_RMASK;

// Android's Back button arrives as AC_BACK; Escape stands in for it on the desktop.
bool isBackKey(const SDL_Keysym& key) {
    return key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK ||
           key.scancode == SDL_SCANCODE_AC_BACK;
}

}  // namespace

EventPump::EventPump() {
    // Without this Android ends the activity on Back before the game sees the key.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

// A known finger keeps its number until it lifts. With fingers 0 and 1 down, lifting 0 frees that
// number, and the next press takes 0 while the other stays 1.
int EventPump::fingerFor(int64_t sdlFinger, bool claim) {
    if (auto found = fingers_.find(sdlFinger); found != fingers_.end()) return found->second;
    if (!claim) return -1;
    auto taken = [this](int finger) {
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [finger](const auto& entry) { return entry.second == finger; });
    };
    int free = 0;
    while (taken(free)) ++free;
    fingers_[sdlFinger] = free;
    return free;
}

FrameEvents EventPump::poll(engine::Input& input, const Video& video) {
    FrameEvents result;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                result.quit = true;
                break;
            case SDL_KEYDOWN:
                // A held key repeats its key-down event; without this, one long press would
                // request back many times.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F3) result.overlayToggled = true;
                if (isBackKey(e.key.keysym)) {
                    input.pushBack();
                    result.back = true;
                }
                break;
            // Mouse events that SDL makes up from touches would count each touch twice.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                engine::PointerEvent event{e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, 0,
                                           mousePoint(video, e.button.x, e.button.y)};
                if (e.button.button == SDL_BUTTON_LEFT) input.push(event);
                // SDL_BUTTON turns a button number into its mask bit: middle (2) gives 2 and right
                // (3) gives 4, both in the mask, while left gives 1 and is not.
                if (SDL_BUTTON(e.button.button) & kPanButtons) input.pushPan(event);
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                engine::PointerEvent event{Kind::Move, 0,
                                           mousePoint(video, e.motion.x, e.motion.y)};
                input.push(event);
                if (e.motion.state & kPanButtons) input.pushPan(event);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // A flipped wheel reports its values negated, so this restores the sign.
                float away = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                float notches = e.wheel.preciseY * away;
                // A purely horizontal scroll has no vertical part and is dropped.
                if (notches != 0)
                    input.pushWheel({mousePoint(video, e.wheel.mouseX, e.wheel.mouseY), notches});
                break;
            }
            // And touches made up from the mouse likewise.
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                int finger = fingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                // A move or release whose press was never recorded has no number and is ignored.
                if (finger < 0) break;
                Kind kind = e.type == SDL_FINGERDOWN ? Kind::Down
                            : e.type == SDL_FINGERUP ? Kind::Up
                                                     : Kind::Move;
                input.push({kind, finger, touchPoint(video, e.tfinger.x, e.tfinger.y)});
                // Erased only after the push, so the release still carries the finger's number.
                if (kind == Kind::Up) fingers_.erase(e.tfinger.fingerId);
                break;
            }
            default:
                break;
        }
    }
    return result;
}

}  // namespace platform
