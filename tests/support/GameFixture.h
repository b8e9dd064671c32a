#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "game/core/display.h"
#include "game/ui/admob.h"

namespace game::testing {

// The template of that name in a catalogue list; a missing name fails the test.
inline const engine::Template& templateNamed(std::span<const engine::Template* const> list,
                                             const std::string& name) {
    for (const engine::Template* t : list)
        if (t->name == name) return *t;
    ADD_FAILURE() << name;
    return *list[0];
}

// A fresh engine with a private settings folder, stepped in fixed 1/60 s frames; touch 0 is
// driven at world points through the main camera.
class GameTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameTest() {
        settingsDir = std::filesystem::temp_directory_path() /
                      ("winter-sandbox-test-" +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(settingsDir);
        engine::SettingsStore::overrideDefaultFolder(settingsDir);
        engine::random().seed(7);
    }
    ~GameTest() override {
        engine::SettingsStore::overrideDefaultFolder({});
        std::filesystem::remove_all(settingsDir);
    }

    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine.runFrame(kFrame);
    }
    engine::Scene& scene() { return engine.scene(); }

    // The smallest scene with a hub: the main camera with display and admob.
    display& makeHub() {
        engine::SceneObject& cam = scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.setPosition({0, -2.54f});
        cam.addComponent<engine::Camera>().setOrthographicSize(5);
        auto& hub = cam.addComponent<display>();
        cam.addComponent<admob>();
        return hub;
    }

    engine::Vec2 screenOf(engine::Vec2 world) { return scene().mainCamera()->worldToScreen(world); }
    void touch(engine::PointerEvent::Kind kind, engine::Vec2 world, int finger = 0) {
        engine.input().push({kind, finger, screenOf(world)});
    }
    void down(engine::Vec2 world, int finger = 0) {
        touch(engine::PointerEvent::Kind::Down, world, finger);
    }
    void moveTo(engine::Vec2 world, int finger = 0) {
        touch(engine::PointerEvent::Kind::Move, world, finger);
    }
    void up(engine::Vec2 world, int finger = 0) {
        touch(engine::PointerEvent::Kind::Up, world, finger);
    }

    std::filesystem::path settingsDir;
    std::vector<std::string> log;  // outlives the engine
    engine::Engine engine;
};

}  // namespace game::testing
