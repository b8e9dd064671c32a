#pragma once

#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/devices/buttonGlobalGO.h"
#include "tests/support/FloatingFixture.h"

namespace game::testing {

// Heavy enough that the pushes stay well below Box2D's cap of 2 units a step.
inline constexpr float kProbeMass = 100;

// A hub with every action button and a panel whose sounds and effects are stand-ins, so that
// tests count what a press makes and measure how it is pushed.
class DeviceTest : public FloatingTest {
  protected:
    DeviceTest() {
        for (ObjectRef display::*button : kButtons) {
            engine::SceneObject& b = scene().createObject("button");
            b.addComponent<engine::UiImage>();
            b.addComponent<engine::UiButton>();
            b.setActive(false);
            hub.*button = b;
        }
        hub.explosion = &effect();
        hub.sounds = {clip("blast", 1.5f), {}, {}, {}, clip("bang", 1.2f)};
    }

    // A weightless body without a collider: after one step its speed is the push times the
    // step over kProbeMass.
    static const engine::Template& probe() {
        static const engine::Template t{"probe", [](engine::SceneObject& root) {
                                            auto& body = root.addComponent<engine::RigidBody>();
                                            body.setMass(kProbeMass);
                                            body.setGravityScale(0);
                                        }};
        return t;
    }
    static const engine::Template& effect() {
        static const engine::Template t{
            "effect", [](engine::SceneObject& root) { root.addComponent<engine::SoundSource>(); }};
        return t;
    }
    std::vector<engine::SceneObject*> named(const std::string& name) {
        std::vector<engine::SceneObject*> found;
        for (const auto& o : scene().objects())
            if (!o->destroyed() && o->name() == name) found.push_back(o.get());
        return found;
    }
    // A device in its slot, shown as grabbed; floats where it is put.
    engine::SceneObject& device(const std::string& name, ObjectRef display::*slot,
                                engine::Vec2 at = {0, 0}, float rotation = 0) {
        engine::SceneObject& o = scene().createObject(name);
        o.setPosition(at);
        o.setRotation(rotation);
        o.addComponent<engine::RigidBody>().setGravityScale(0);
        hub.pressedInst = o;
        hub.otherButtonsOff();
        hub.registerGrab(o);
        EXPECT_EQ((hub.*slot).get(), &o);
        return o;
    }
    static bool shown(const ObjectRef& button) { return button->activeSelf(); }
    // One physics step after the given frame of real time, so pushes show as speeds.
    void step() { engine.runFrame(engine.time().fixedDeltaTime); }

    static constexpr ObjectRef display::*kButtons[] = {
        &display::detonateButton, &display::detonate2Button,       &display::petardaButton,
        &display::petarda2Button, &display::raketniSistemButton,   &display::busButton,
        &display::sankeButton,    &display::magnetButton,          &display::ventilatorButton,
        &display::tenkButton,     &display::tenkMitraljezacButton, &display::minobacacButton,
        &display::lampaButton,    &display::zvucnikButton,         &display::phoneButton,
        &display::vatrometButton,
    };

    buttonGlobalGO& makePanel() {
        engine::SceneObject& holder = scene().createObject("panel");
        auto& voice = holder.addComponent<engine::SoundSource>();
        auto& p = holder.addComponent<buttonGlobalGO>();
        p.aSource = voice;
        p.audioClip = clip("shot", 0.3f);
        voice.clip = p.audioClip;
        p.explosion = &effect();
        p.blood = &bloodTemplate();
        p.metak = &probe();
        return p;
    }

    buttonGlobalGO& panel = makePanel();
};

}  // namespace game::testing
