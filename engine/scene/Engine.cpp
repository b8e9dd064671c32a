/*
 * Advances the game one frame at a time, around one process-wide engine pointer that the free
 * accessors and the routine clock read. A frame moves the clocks first, then takes the loaded
 * scene through its phases in a fixed order, and swaps in a requested scene last. Scenes come from
 * registered builders; a request for an index without a builder is ignored.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

Engine* currentEngine = nullptr;

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

namespace detail {
double scaledClock() {
    return Engine::current().time().time;
}
long long frameCounter() {
    return Engine::current().time().frameCount;
}
}  // namespace detail

void Task::promise_type::unhandled_exception() {
    std::abort();
}

Engine::Engine() : audio_(std::make_unique<SilentAudio>()) {
    // Set before the scene is made, so that code run by the scene's construction can already call
    // current().
    currentEngine = this;
    scene_ = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
    scene_.reset();  // components still talk to the audio back end while they go
    audio_.reset();
    // A newer engine may have taken the pointer over, and then keeps it.
    if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::current() {
    if (!currentEngine) {
        std::fputs("engine: no Engine is running\n", stderr);
        std::abort();
    }
    return *currentEngine;
}

Scene& scene() {
    return Engine::current().scene();
}

void Engine::setAudio(std::unique_ptr<AudioBackend> audio) {
    audio_ = audio ? std::move(audio) : std::make_unique<SilentAudio>();
}

void Engine::registerScene(int buildIndex, std::function<void(Scene&)> builder) {
    sceneBuilders_[buildIndex] = std::move(builder);
}

void Engine::loadScene(int buildIndex) {
    // The last request in a frame wins.
    if (sceneBuilders_.count(buildIndex)) pendingScene_ = buildIndex;
}

void Engine::loadSceneNow(int buildIndex) {
    if (sceneBuilders_.count(buildIndex)) replaceScene(buildIndex);
}

void Engine::replaceScene(int buildIndex) {
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this);
    sceneIndex_ = buildIndex;
    scene_->buildWith(sceneBuilders_[buildIndex]);
}

void Engine::runFrame(float realDeltaSeconds) {
    auto frameStart = std::chrono::steady_clock::now();
    float real = std::clamp(realDeltaSeconds, 0.0f, time_.maximumDeltaTime);
    time_.frameCount++;
    time_.unscaledDeltaTime = real;
    time_.unscaledTime += real;
    // With a timeScale of 0.5, a real 0.02 s gives a deltaTime of 0.01 s. A held world gets 0
    // while unscaled time runs on.
    time_.deltaTime = time_.worldHeld() ? 0.0f : real * time_.timeScale;
    time_.time += time_.deltaTime;

    input_.beginFrame();
    if (interfaceStage_ && input_.pointerAvailable()) interfaceStage_();
    scene_->runPointerPhase();

    const PhysicsWorld& physics = scene_->physics();
    double steppingBefore = physics.steppingMs();
    uint64_t stepsBefore = physics.stepCount();
    scene_->runPhysicsPhase(time_.deltaTime);
    stats_.physicsMs = physics.steppingMs() - steppingBefore;
    stats_.physicsSteps = static_cast<int>(physics.stepCount() - stepsBefore);
    if (stats_.physicsSteps > 0) stats_.physicsMsPerStep = stats_.physicsMs / stats_.physicsSteps;

    scene_->runFramePhase();
    scene_->runRoutinePhase();
    scene_->endFrame();
    scene_->runFrameEndPhase();
    if (pendingScene_) {
        int next = *pendingScene_;
        // Cleared before the swap, so that a loadScene call from the new scene's creation
        // callbacks stays pending for the next frame.
        pendingScene_.reset();
        replaceScene(next);
    }
    // Taken after the scene swap, so the cost of a swap counts as game time.
    stats_.gameMs = millisecondsSince(frameStart) - stats_.physicsMs;
}

}  // namespace engine
