#pragma once

#include "content/scenes/Room.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "tests/support/GameFixture.h"

namespace game::testing {

// The real sandbox scene, with helpers to press its interface controls by name.
class RoomTest : public GameTest {
  protected:
    void loadRoom() {
        engine.registerScene(1, buildRoom);
        engine.loadSceneNow(1);
        hub = display::find();
    }
    // The first live object with the name, active or not.
    engine::SceneObject& named(const std::string& name) {
        for (auto& o : scene().objects()) {
            if (!o->destroyed() && o->name() == name) return *o;
        }
        ADD_FAILURE() << "no object " << name;
        return *scene().objects().front();
    }
    void press(const std::string& name) { named(name).getComponent<engine::UiButton>()->click(); }
    engine::Vec2 anchored(const std::string& name) {
        return named(name).getComponent<engine::UiRect>()->anchoredPosition;
    }

    display* hub = nullptr;
};

}  // namespace game::testing
