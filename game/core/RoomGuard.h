#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace game {

// The inside of the room: between the walls' inner faces, from the floor's top to the ceiling.
struct RoomBox {
    engine::Vec2 low;
    engine::Vec2 high;

    // Whether the body is inside and moves at a finite speed. A position or a speed that is not
    // a number fails every comparison, so such a body counts as out.
    bool holds(const engine::RigidBody& body) const;
};

// The bodies of active objects that the box does not hold, in the physics world's order.
std::vector<engine::RigidBody*> bodiesOutside(engine::Scene& scene, const RoomBox& box);

// Keeps the room's promise that nothing leaves it, should a body still get out (a fault): every
// frame, a spawned object or a projectile found outside is removed as the bin removes it, and a
// figure of the room's own is made again, standing at its start.
class RoomGuard : public engine::Component {
  public:
    RoomBox inside;
    engine::Vec2 figureStart;
    // Bodies brought back so far, and the last of them as "NAME at (X, Y)": a fault to report.
    int strays = 0;
    std::string lastStray;

    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void bringBack(engine::SceneObject& item);
};

}  // namespace game
