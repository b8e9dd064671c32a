#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Engine;
class Scene;
struct Time;
}  // namespace engine

namespace app {

// What the room holds of its own, taken when it has settled after loading. After a delete-all
// (and once effects and slow motion have run out) the room must hold no more than that: nothing
// spawned left behind, no body or joint outside the objects' own, no list entry gone stale.
class RoomCheck {
  public:
    static RoomCheck take(engine::Engine& engine);
    // Whether the scene this was taken in is still the loaded one.
    bool stillLoaded() const;
    // What is wrong now, or "" when the room is back to its own.
    std::string compare(engine::Engine& engine) const;

  private:
    using Problems = std::vector<std::string>;
    bool isRoomsOwn(engine::SceneObject& object) const;
    int checkObjectsAndRopes(engine::Scene& scene, Problems& problems) const;
    void checkPhysicsWorld(engine::Scene& scene, int ropes, Problems& problems) const;
    void checkLists(engine::Engine& engine, Problems& problems) const;
    static void checkTime(const engine::Time& time, Problems& problems);

    // Lists in components: (component, field name) to entries that read as none.
    using StaleCounts = std::map<std::pair<uint64_t, std::string>, size_t>;
    static StaleCounts staleListEntries(engine::Engine& engine);

    std::unordered_set<engine::Ref<engine::SceneObject>> objects_;
    std::unordered_set<engine::Ref<engine::RigidBody>> bodies_;
    std::unordered_set<engine::Ref<engine::Joint>> joints_;
    engine::Ref<engine::SceneObject> sceneMark_;
    int worldBodies_ = 0;
    int worldJoints_ = 0;
    StaleCounts stale_;
};

}  // namespace app
