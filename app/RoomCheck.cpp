/*
 * Takes a snapshot of a room's live objects, bodies, joints and lists, and later tells what was
 * left behind since. take() fills the snapshot; compare() runs its checks on the engine as it
 * stands then, gathers their findings in one list and joins them into one message, empty when
 * there are none. The object check must run first, because the physics check needs the number of
 * ropes it counted. The kept references test false once their target is gone, which lets the
 * expected counts shrink along with the room's own objects.
 */
#include "app/RoomCheck.h"

#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace app {
namespace {

constexpr float kNormalTimeScale = 1.0f;
constexpr float kNormalStep = 0.02f;

// The index fills the upper 32 bits and the generation the lower: index 2, generation 3 gives
// 0x200000003. The cast must come before the shift, which would not fit in 32 bits.
uint64_t keyOf(engine::HandleId id) {
    return uint64_t(id.index) << 32 | id.generation;
}

// Objects already marked destroyed may still be listed by the scene; skipping them keeps them out
// of the snapshot and out of the leftovers.
template <class Fn>
void forEachLive(engine::Scene& scene, Fn fn) {
    for (const auto& object : scene.objects()) {
        if (!object->destroyed()) fn(*object);
    }
}

// Counts the list entries that read as none; single fields are none by design once their
// object is gone, but a list keeps its entries until someone removes them.
class StaleEntryCounter : public engine::FieldVisitor {
  public:
    explicit StaleEntryCounter(std::map<std::string, size_t>& out) : out_(out) {}
    void objects(std::string_view name,
                 const std::vector<const engine::SceneObject*>& values) override {
        size_t none = 0;
        for (const engine::SceneObject* value : values) none += value == nullptr;
        // A list without empty entries gets no count at all, so a missing key means zero to
        // checkLists.
        if (none) out_[std::string(name)] = none;
    }
    // Fields that are not lists of objects are passed over.
    void number(std::string_view, double) override {}
    void flag(std::string_view, bool) override {}
    void text(std::string_view, std::string_view) override {}
    void vector(std::string_view, engine::Vec2) override {}
    void color(std::string_view, const engine::Color&) override {}
    void object(std::string_view, const engine::SceneObject*) override {}
    void numbers(std::string_view, const std::vector<double>&) override {}
    void asset(std::string_view, const std::string*) override {}
    void assets(std::string_view, const std::vector<const std::string*>&) override {}

  private:
    std::map<std::string, size_t>& out_;
};

std::string describe(const engine::SceneObject& object) {
    std::string name = "'" + object.name() + "'";
    if (const engine::SceneObject* parent = object.parent())
        name += " under '" + parent->name() + "'";
    return name;
}

template <class Set>
int countGone(const Set& refs) {
    int gone = 0;
    for (const auto& ref : refs) gone += !ref;
    return gone;
}

}  // namespace

RoomCheck RoomCheck::take(engine::Engine& engine) {
    RoomCheck check;
    engine::Scene& scene = engine.scene();
    forEachLive(scene, [&](engine::SceneObject& object) {
        check.objects_.insert(object);
        // A component without a Box2D body must stay out of the set, since each reference that is
        // gone later lowers the expected body count by one. The same goes for joints that are not
        // built.
        for (engine::RigidBody* body : object.getComponents<engine::RigidBody>())
            if (body->box2dBody()) check.bodies_.insert(*body);
        for (engine::Joint* joint : object.getComponents<engine::Joint>())
            if (joint->isBuilt()) check.joints_.insert(*joint);
    });
    // The camera lives as long as its scene, unlike the figure or the items.
    if (engine::Camera* camera = scene.mainCamera()) check.sceneMark_ = camera->object();
    // These are the counts of the whole world, not the sizes of the sets, so anything the world
    // holds beyond the collected components stays part of what is expected.
    check.worldBodies_ = scene.physics().bodyCount();
    check.worldJoints_ = scene.physics().world().GetJointCount();
    check.stale_ = staleListEntries(engine);
    return check;
}

// compare() does not ask this itself. Once the scene has been replaced, its findings would be
// about another scene's objects, so ask here first.
bool RoomCheck::stillLoaded() const {
    return static_cast<bool>(sceneMark_);
}

RoomCheck::StaleCounts RoomCheck::staleListEntries(engine::Engine& engine) {
    StaleCounts counts;
    forEachLive(engine.scene(), [&](engine::SceneObject& object) {
        for (const auto& component : object.components()) {
            // A fresh map for each component keeps lists of the same name on two components apart;
            // the component's handle then goes into the key.
            std::map<std::string, size_t> fields;
            StaleEntryCounter counter(fields);
            component->inspect(counter);
            for (const auto& [field, none] : fields)
                counts[{keyOf(component->handleId()), field}] = none;
        }
    });
    return counts;
}

std::string RoomCheck::compare(engine::Engine& engine) const {
    Problems problems;
    int ropes = checkObjectsAndRopes(engine.scene(), problems);
    checkPhysicsWorld(engine.scene(), ropes, problems);
    checkLists(engine, problems);
    checkTime(engine.time(), problems);
    std::string all;
    for (const std::string& problem : problems) all += (all.empty() ? "" : "; ") + problem;
    return all;
}

// What the room's own objects make under themselves is theirs too: the flakes of the room's
// snowfall, which stays on across a delete-all. Bodies among them still count below.
bool RoomCheck::isRoomsOwn(engine::SceneObject& object) const {
    // The walk starts at the object itself and goes up through its parents, so one ancestor from
    // the snapshot is enough.
    for (engine::SceneObject* o = &object; o; o = o->parent()) {
        if (objects_.contains(o)) return true;
    }
    return false;
}

// Nothing but the room's own objects is left. Returns the ropes tied between them since.
int RoomCheck::checkObjectsAndRopes(engine::Scene& scene, Problems& problems) const {
    int leftovers = 0;
    int ropes = 0;
    forEachLive(scene, [&](engine::SceneObject& object) {
        // The count goes up only for objects that are not the room's own, and only the first is
        // described. Three leftovers give one description and "2 more objects were left".
        if (!isRoomsOwn(object) && leftovers++ == 0)
            problems.push_back(describe(object) + " was left behind");
        for (engine::Joint* joint : object.getComponents<engine::Joint>()) {
            // A joint from the snapshot is already in worldJoints_, and one that is not built is
            // not in Box2D; counting either as a rope would raise the expected number.
            if (!joint->isBuilt() || joints_.contains(*joint)) continue;
            // A rope between two of the room's own objects may stay; one to anything else not.
            const engine::RigidBody* other = joint->connectedBody();
            // Only objects from the snapshot itself will do here: a rope to something made under
            // them since is reported, as is a joint with no other body.
            if (!other || !objects_.contains(other->object())) {
                problems.push_back("a joint on " + describe(object) +
                                   " still ties something that is gone");
            } else {
                ++ropes;
            }
        }
    });
    if (leftovers > 1)
        problems.push_back(std::to_string(leftovers - 1) + " more objects were left");
    return ropes;
}

// Box2D holds no body or joint beyond those of the room's own objects still there.
void RoomCheck::checkPhysicsWorld(engine::Scene& scene, int ropes, Problems& problems) const {
    // With 12 bodies at the snapshot and 2 of the room's own gone since, 10 are expected. Both 11
    // and 9 are reported, so a body lost without its component shows too.
    int bodies = worldBodies_ - countGone(bodies_);
    int worldBodies = scene.physics().bodyCount();
    if (worldBodies != bodies)
        problems.push_back("the physics world has " + std::to_string(worldBodies) +
                           " bodies, the room's own are " + std::to_string(bodies));
    // New ropes are added on top: 5 joints at the snapshot, 1 gone and 2 ropes tied since make 6.
    int joints = worldJoints_ - countGone(joints_) + ropes;
    int worldJoints = scene.physics().world().GetJointCount();
    if (worldJoints != joints)
        problems.push_back("the physics world has " + std::to_string(worldJoints) +
                           " joints, the room's own are " + std::to_string(joints));
}

void RoomCheck::checkLists(engine::Engine& engine, Problems& problems) const {
    for (const auto& [key, none] : staleListEntries(engine)) {
        auto before = stale_.find(key);
        // Destroyed objects that a list held at the snapshot are tolerated; only a higher number
        // is reported. A component made since has a handle of its own, so no earlier count excuses
        // its lists.
        if (before == stale_.end() || none > before->second)
            problems.push_back("the list " + key.second + " holds " + std::to_string(none) +
                               " destroyed objects");
    }
}

void RoomCheck::checkTime(const engine::Time& time, Problems& problems) {
    // Compared exactly, so both values must be set back to these constants; a time scale that only
    // comes close to 1 is reported.
    if (time.timeScale != kNormalTimeScale || time.fixedDeltaTime != kNormalStep)
        problems.push_back("time scale " + std::to_string(time.timeScale) + " and physics step " +
                           std::to_string(time.fixedDeltaTime) + " after slow motion ran out");
}

}  // namespace app
