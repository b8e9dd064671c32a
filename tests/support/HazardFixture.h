/*
 * Sets up a scene in which hazards can be tested against real figures, and lets a test hand a
 * component a contact without waiting for a collision. Building the fixture makes the hub,
 * registers the sounds it needs, fills the hub with blood, cries and hazard assets, and lays the
 * floor. A test then spawns hazards and figures from their templates, steps the engine, and counts
 * the hinges or objects left.
 */
#pragma once

#include <string>

#include "content/items/Blood.h"
#include "content/items/Figures.h"
#include "content/items/Hazards.h"
#include "content/kit/SoundRecipes.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/core/stick.h"
#include "game/core/stickPress.h"
#include "tests/support/GameFixture.h"

namespace game::testing {

// What the physics engine hands a component when the object touches it.
inline engine::Contact touchingPart(engine::SceneObject& other) {
    engine::Contact c;
    c.otherObject = &other;
    c.otherBody = other.body();
    c.otherCollider = other.getComponent<engine::Collider>();
    // The single contact point is the other object's own position, not a spot on its surface.
    c.points[0].point = other.position();
    c.pointCount = 1;
    return c;
}

inline engine::Collider& colliderOf(engine::SceneObject& o) {
    return *o.getComponent<engine::Collider>();
}

// A hub with the shared blood, cries and looks, a floor, and real figures.
class HazardTest : public GameTest {
  protected:
    static constexpr float kFloor = -6.6f;

    HazardTest() {
        // The static's initialiser runs once per process, so only the first test pays for making
        // the clips. It has to come before the engine::sound lookups below.
        static const bool voiced = [] {  // the short clips; the carols would take a while
            for (const NamedSound& named : soundRecipes())
                if (named.recipe.seconds > 0 && named.recipe.seconds < 2)
                    engine::addSound(named.name, named.recipe);
            return true;
        }();
        (void)voiced;
        hub.krvObject = &bloodTemplate();
        hub.stickDead = {engine::sound("cry1"), engine::sound("cry2")};
        hub.sounds = {engine::sound("blast"), engine::sound("laser")};
        fillHazardAssets(hub);
        engine::SceneObject& floor = scene().createObject("Pod");
        // The centre is at -7.1, so a box 1 high has its top at kFloor, -6.6.
        floor.setPosition({0, kFloor - 0.5f});
        floor.addComponent<engine::BoxCollider>(engine::Vec2{200, 1});
    }

    stick& figureAt(engine::Vec2 feet, int look = 1) {
        engine::SceneObject& root = scene().instantiate(figureTemplate(look), feet);
        return *root.getComponent<stick>();
    }
    static engine::SceneObject& part(stick& figure, size_t index) {
        return figure.childrens[index]->object();
    }
    static int hingesLeft(stick& figure) {
        int n = 0;
        // Empty slots are skipped, and a part adds at most 1.
        for (auto& c : figure.childrens) n += c && c->object().getComponent<engine::HingeJoint>();
        return n;
    }
    // Whole instances: a splash's droplets bear the splash's name too.
    size_t countNamed(const std::string& name) {
        size_t n = 0;
        for (auto& o : scene().objects()) {
            // A splash with five droplets of its own name counts as 1, because each droplet's
            // parent bears that name.
            bool inside = o->parent() && o->parent()->name() == name;
            n += !o->destroyed() && o->name() == name && !inside;
        }
        return n;
    }
    template <class T>
    T& spawn(const engine::Template& t, engine::Vec2 at) {
        engine::SceneObject& root = scene().instantiate(t, at);
        T* found = root.getComponentInChildren<T>();
        EXPECT_NE(found, nullptr) << t.name;
        return *found;
    }
    const engine::Template& hazard(const std::string& name) {
        return templateNamed(hazardTemplates(), name);
    }
    void steps(int n) {
        // Longer frames than runFrames uses: steps(50) is one second.
        for (int i = 0; i < n; ++i) engine.runFrame(0.02f);
    }
    void noGravity() { scene().physics().setGravity({0, 0}); }

    // Initialised after GameTest's engine and before the constructor's body, which fills it.
    display& hub = makeHub();
};

}  // namespace game::testing
