/*
 * Puts hand-made SDL events on SDL's own queue, lets the pump drain them into an engine Input, and
 * checks both the returned frame events and the resulting input state. Tests push first and then
 * call frame(), since nothing reaches the input until the pump polls. Pump and input live for a
 * whole test, so touches carry over from one frame to the next.
 */
#include "platform/EventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "platform/SdlLibraries.h"
#include "platform/Video.h"

namespace platform {
namespace {

class EventPumpTest : public ::testing::Test {
  protected:
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // Filled in SDL's field order: type, timestamp, window, mouse id, button state,
            // position, relative motion.
            e.motion = {type, 0, 0, which, 0, x, y, 0, 0};
        } else {
            e.button.type = type;
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        // SDL copies the event into its queue, so the local one may go out of scope.
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's
    // pixels.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.tfinger.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    // Beginning the input's frame after the poll is what lets the tests read this poll's events as
    // the current frame.
    FrameEvents frame() {
        FrameEvents events = pump.poll(input, *video);
        input.beginFrame();
        return events;
    }

    // Declared before the video, so it is constructed first and destroyed after it.
    SdlLibraries sdl;
    // The uneven size shows up swapped axes: a finger at (0.5, 0.5) must land on (200, 100).
    std::unique_ptr<Video> video = Video::openOffscreen(400, 200);
    EventPump pump;
    engine::Input input;
};

TEST_F(EventPumpTest, TheLeftButtonIsTouchZeroAndMotionHovers) {
    mouse(SDL_MOUSEMOTION, 10, 20);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.pointerPosition(), (engine::Vec2{10, 20}));

    // Neither press may become a touch: one is the wrong button, the other carries the id SDL
    // gives to mouse events it derives from a finger, which would count that finger twice.
    mouse(SDL_MOUSEBUTTONDOWN, 30, 40, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONDOWN, 50, 60, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // made up from a touch
    frame();
    EXPECT_EQ(input.touchCount(), 0);

    mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
    frame();
    ASSERT_NE(input.findTouch(0), nullptr);
    EXPECT_EQ(input.findTouch(0)->position, (engine::Vec2{30, 40}));
    mouse(SDL_MOUSEBUTTONUP, 35, 40);
    frame();
    // A lifted touch can still be found in the frame of its release, with the phase Ended.
    EXPECT_EQ(input.findTouch(0)->phase, engine::TouchPhase::Ended);
}

TEST_F(EventPumpTest, FingersTakeTheLowestFreeNumberInPixels) {
    finger(SDL_FINGERDOWN, 71, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 72, 0.25f, 0.5f);
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.findTouch(0)->position, (engine::Vec2{200, 100}));
    EXPECT_EQ(input.findTouch(1)->position, (engine::Vec2{100, 100}));

    // The lift gets its own frame and one more passes before the next finger lands. Finger 72
    // keeps number 1, so 73 takes the freed 0, at 0.75 * 400 = 300 and 0.25 * 200 = 50.
    finger(SDL_FINGERUP, 71, 0.5f, 0.5f);
    frame();
    frame();
    finger(SDL_FINGERDOWN, 73, 0.75f, 0.25f);
    finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f);  // never went down: ignored
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.findTouch(0)->position, (engine::Vec2{300, 50}));
}

TEST_F(EventPumpTest, QuitAndTheOverlayKey) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F3;
    SDL_PushEvent(&key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Both events wait in the queue, and a single poll must report both.
    FrameEvents events = frame();
    EXPECT_TRUE(events.overlayToggled);
    EXPECT_TRUE(events.quit);
}

TEST_F(EventPumpTest, EscapeAndAndroidsBackAskToGoBackOncePerPress) {
    auto press = [](SDL_Keycode sym, SDL_Scancode code, bool repeat) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = sym;
        key.key.keysym.scancode = code;
        key.key.repeat = repeat;
        SDL_PushEvent(&key);
    };
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode code;
        bool repeat;
        bool back;
    };
    // The third case has no usable key symbol, so the scancode alone must be enough to recognise
    // the back key.
    const Case cases[] = {
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false, true},
        {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, false, true},
        {SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK, false, true},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true, false},  // held down: not again
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, false, false},
    };
    // The cases share one pump and input, so the refused ones, coming after accepted ones, also
    // show that the request does not linger into the next frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        press(c.sym, c.code, c.repeat);
        FrameEvents events = frame();
        EXPECT_EQ(events.back, c.back);
        EXPECT_EQ(input.backPressedThisFrame(), c.back);
        EXPECT_FALSE(events.quit);
    }
}

}  // namespace
}  // namespace platform
