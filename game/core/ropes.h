#pragma once

namespace engine {
class SceneObject;
}

namespace game {

class display;

// A rope ties two objects: a max-distance joint and a thin white line on the first end, the
// pair kept at the same index of the hub's ropeList and ropeList2.
namespace ropes {

// Join mode: the first grab picks the first end, the second grab of another object ties them.
void joinStep(display& hub, engine::SceneObject& grabbed);
// Cut mode: removes every rope that ends at the grabbed object.
void cutStep(display& hub, engine::SceneObject& grabbed);
// Unties the rope from `first` to `second` as a cut does; false when they are not tied.
bool cutRope(display& hub, const engine::SceneObject& first, const engine::SceneObject& second);
// Every frame: lines follow their ends; a rope that lost an end goes.
void upkeep(display& hub);

}  // namespace ropes
}  // namespace game
