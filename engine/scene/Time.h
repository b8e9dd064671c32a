#pragma once

namespace engine {

// Frame and physics timing. deltaTime is the scaled frame time, and the step length while a
// physics step runs.
struct Time {
    // The physics step at time scale 1; slow motion shortens it with the time scale.
    static constexpr float kNormalStep = 0.02f;

    float timeScale = 1.0f;
    float fixedDeltaTime = kNormalStep;
    float maximumDeltaTime = 1.0f / 3.0f;  // a frame never counts more than this (real seconds)
    // Few, so that a world whose steps cost more than a frame slows down instead of asking for
    // ever more steps a frame, and speeds up again as soon as the load drops.
    int maxStepsPerFrame = 3;
    int targetFrameRate = 60;

    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start
    long long frameCount = 0;
    bool inPhysicsStep = false;

    // The world stands still while the player pauses it or an instant replay plays: frame time
    // is 0 whatever the time scale, so slow motion goes on where it was once both let go.
    bool paused = false;
    bool replaying = false;
    bool worldHeld() const { return paused || replaying; }
};

}  // namespace engine
