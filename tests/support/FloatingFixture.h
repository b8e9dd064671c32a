#pragma once

#include <memory>
#include <string>

#include "content/items/Blood.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/stick.h"
#include "tests/support/GameFixture.h"

namespace game::testing {

// A hub with a floor far below, and one-part figures and loose bodies that float where they are
// put, so that only the behaviour under test moves them.
class FloatingTest : public GameTest {
  protected:
    FloatingTest() {
        hub.krvObject = &bloodTemplate();
        hub.stickDead = {clip("cry1", 0.5f), clip("cry2", 0.5f)};
        engine::SceneObject& floor = scene().createObject("floor");
        floor.setPosition({0, -30});
        floor.addComponent<engine::BoxCollider>(engine::Vec2{200, 1});
    }
    static engine::SoundClip clip(const char* name, float seconds) {
        auto data = std::make_shared<engine::SoundClipData>();
        data->name = name;
        data->samples.resize(static_cast<size_t>(seconds * static_cast<float>(data->sampleRate)));
        return data;
    }
    // A figure root with a single floating part; its name and tag decide which figure tests
    // it passes.
    stick& figureAt(engine::Vec2 at, const std::string& rootName = "Stick(Clone)",
                    const std::string& rootTag = "stick", const std::string& partTag = "stick") {
        engine::SceneObject& root = scene().createObject(rootName);
        root.setTag(rootTag);
        root.addComponent<engine::SoundSource>();
        auto& figure = root.addComponent<stick>();
        engine::SceneObject& part = scene().createObject("part", &root);
        part.setTag(partTag);
        part.setPosition(at);
        part.addComponent<engine::RigidBody>().setGravityScale(0);
        figure.childrens.emplace_back(
            &part.addComponent<engine::BoxCollider>(engine::Vec2{0.4f, 1}));
        return figure;
    }
    static engine::SceneObject& partOf(stick& figure) { return figure.childrens[0]->object(); }
    engine::SceneObject& floating(const std::string& name, engine::Vec2 at,
                                  engine::Vec2 size = {0.5f, 0.5f}) {
        engine::SceneObject& o = scene().createObject(name);
        o.setPosition(at);
        o.addComponent<engine::RigidBody>().setGravityScale(0);
        o.addComponent<engine::BoxCollider>(size);
        return o;
    }
    engine::SceneObject& spawn(const engine::Template& t, engine::Vec2 at, bool floats = true) {
        engine::SceneObject& item = scene().instantiate(t, at);
        if (floats && item.body()) item.body()->setGravityScale(0);
        return item;
    }
    int countNamed(const std::string& name) {
        int n = 0;
        for (const auto& o : scene().objects()) n += !o->destroyed() && o->name() == name;
        return n;
    }
    // Splashes themselves, not their droplets, which bear the same name.
    int splashes() {
        int n = 0;
        for (const auto& o : scene().objects())
            n += !o->destroyed() && o->name() == "blood(Clone)" && !o->parent();
        return n;
    }

    display& hub = makeHub();
};

}  // namespace game::testing
