#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"

namespace engine {

class Scene;
class AudioBackend;

// Milliseconds spent in each part of the last frame, for the performance overlay.
struct FrameStats {
    double physicsMs = 0;  // Box2D's steps and the write-back of bodies
    double gameMs = 0;     // the rest: components (their physics-step callbacks too), routines
    int physicsSteps = 0;
    // Physics per step, over the steps of the last frame that took any: a frame between two
    // steps keeps the figure instead of showing none.
    double physicsMsPerStep = 0;
};

// The running game: time, input, the scene registry and the loaded scene. One exists at a time;
// components reach it through engine::current().
class Engine {
  public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& current();

    Time& time() { return time_; }
    Input& input() { return input_; }
    Scene& scene() { return *scene_; }
    AudioBackend& audio() { return *audio_; }
    void setAudio(std::unique_ptr<AudioBackend> audio);

    // Scenes by build index; a builder fills a fresh scene.
    void registerScene(int buildIndex, std::function<void(Scene&)> builder);
    // Replaces the scene at the end of this frame.
    void loadScene(int buildIndex);
    // Replaces the scene now (start-up and tests).
    void loadSceneNow(int buildIndex);
    int sceneIndex() const { return sceneIndex_; }

    // The drawable area in pixels; the camera's aspect and screen conversions use it.
    Vec2 viewportSize() const { return viewport_; }
    void setViewportSize(Vec2 pixels) { viewport_ = pixels; }
    // The interface's own stage of the frame, after input and before the world's picking: its
    // controls hear the pointer there, and a tap on a button runs the button's handler.
    void setInterfaceStage(std::function<void()> stage) { interfaceStage_ = std::move(stage); }
    // Interface controls claim pointers over them before the world sees them.
    void setInterfaceHitTest(std::function<bool(Vec2 screen)> hitTest) {
        interfaceHitTest_ = std::move(hitTest);
    }
    // A pure query: what this frame's interface stage left over the point.
    bool pointerOverInterface(Vec2 screen) const {
        return interfaceHitTest_ && interfaceHitTest_(screen);
    }

    // One whole frame: input, the interface, picking, physics, frame callbacks, routines,
    // destruction, then the frame-end callbacks.
    void runFrame(float realDeltaSeconds);
    const FrameStats& stats() const { return stats_; }

  private:
    void replaceScene(int buildIndex);

    Time time_;
    Input input_;
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<Scene> scene_;
    std::map<int, std::function<void(Scene&)>> sceneBuilders_;
    std::optional<int> pendingScene_;
    int sceneIndex_ = -1;
    Vec2 viewport_{1920, 1080};
    std::function<void()> interfaceStage_;
    std::function<bool(Vec2)> interfaceHitTest_;
    FrameStats stats_;
};

inline Engine& current() {
    return Engine::current();
}
inline Time& time() {
    return Engine::current().time();
}
inline Input& input() {
    return Engine::current().input();
}
Scene& scene();

}  // namespace engine
