#include "game/core/RoomGuard.h"

#include <cmath>
#include <cstdio>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/display.h"
#include "game/core/stick.h"

namespace game {
namespace {

// How deep a body's centre may go into the floor, a wall or the ceiling before it counts as out:
// beyond the 2 units that Box2D moves anything in one step, and short of their half thickness,
// from where the solver still pushes it back into the room.
constexpr float kSink = 3;

// The whole item a body belongs to: a figure for its part, a vehicle for its wheel.
engine::SceneObject& itemOf(engine::SceneObject& object) {
    engine::SceneObject* item = &object;
    while (item->parent()) item = item->parent();
    return *item;
}

bool spawned(const display& hub, const engine::SceneObject& item) {
    for (const ObjectRef& listed : hub.globalList)
        if (listed.get() == &item) return true;
    return false;
}

// As the bin deletes the held object: gone with everything on it, and let go of if held.
void removeAsTheBinDoes(engine::SceneObject& item, display* hub) {
    engine::SceneObject* held = hub ? hub->pressedInst.get() : nullptr;
    bool wasHeld = held && (held == &item || held->isDescendantOf(item));
    item.scene().destroy(item);
    if (!wasHeld) return;
    hub->pressedInst = nullptr;
    hub->otherButtonsOff();
}

std::string describe(const engine::RigidBody& body) {
    engine::Vec2 at = body.position();
    char where[64];
    std::snprintf(where, sizeof where, " at (%g, %g)", at.x, at.y);
    return "'" + body.object().name() + "'" + where;
}

}  // namespace

bool RoomBox::holds(const engine::RigidBody& body) const {
    engine::Vec2 p = body.position();
    bool inside = p.x >= low.x - kSink && p.x <= high.x + kSink && p.y >= low.y - kSink &&
                  p.y <= high.y + kSink;
    return inside && engine::isFinite(body.velocity()) && std::isfinite(body.angularVelocity());
}

std::vector<engine::RigidBody*> bodiesOutside(engine::Scene& scene, const RoomBox& box) {
    std::vector<engine::RigidBody*> out;
    for (engine::RigidBody* body : scene.physics().bodies()) {
        if (body->destroyed() || !body->object().activeInHierarchy()) continue;
        if (!(box.holds(*body))) out.push_back(body);
    }
    return out;
}

void RoomGuard::onFrame() {
    for (engine::RigidBody* body : bodiesOutside(scene(), inside)) {
        if (body->destroyed()) continue;  // with an item brought back before it
        ++strays;
        lastStray = describe(*body);
        bringBack(itemOf(body->object()));
    }
}

void RoomGuard::bringBack(engine::SceneObject& item) {
    display* hub = display::find();
    stick* figure = item.getComponent<stick>();
    bool roomsOwnFigure = figure && figure->myCopy && !(hub && spawned(*hub, item));
    const engine::Template* copy = roomsOwnFigure ? figure->myCopy : nullptr;
    removeAsTheBinDoes(item, hub);
    if (copy) scene().instantiate(*copy, figureStart);
}

void RoomGuard::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "inside.low", inside.low);
    engine::show(v, "inside.high", inside.high);
    engine::show(v, "figureStart", figureStart);
    engine::show(v, "strays", strays);
    engine::show(v, "lastStray", lastStray);
}

}  // namespace game
