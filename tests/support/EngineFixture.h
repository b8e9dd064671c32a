#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

// A fresh engine per test, stepped with fixed 1/60 s frames.
class EngineTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void runFrames(int frames, float seconds = kFrame) {
        for (int i = 0; i < frames; ++i) engine.runFrame(seconds);
    }
    Scene& scene() { return engine.scene(); }
    SceneObject& make(const std::string& name, SceneObject* parent = nullptr) {
        return scene().createObject(name, parent);
    }

    std::vector<std::string> log;  // outlives the engine: components write to it as they go
    Engine engine;
};

// Writes "name:callback" into a shared log for every callback it hears.
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    void onFrame() override { note("frame"); }
    void onPhysicsStep() override { note("step"); }
    void onDestroy() override { note("destroy"); }

  private:
    void note(const char* what) { log_.push_back(name_ + ":" + what); }
    std::vector<std::string>& log_;
    std::string name_;
};

}  // namespace engine::testing
