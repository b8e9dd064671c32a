/*
 * Collects the fixtures under an object, then tests them at shifted places against the rest of the
 * physics world until one place is free. The search walks a fixed list of grid shifts, nearest
 * first, with the view as the limit and then with the room alone. The object itself stays put:
 * each trial shifts copies of boxes and transforms, and the caller gets the shift back.
 */
#include "engine/physics/ClearSpot.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// The object's fixtures, the bodies they sit on and the box around them all.
struct Footprint {
    std::vector<b2Fixture*> fixtures;
    // A set, so that a query can skip whatever sits on the object's own bodies with one lookup.
    std::unordered_set<const b2Body*> bodies;
    b2AABB box{};
};

void gather(const SceneObject& object, Footprint& footprint) {
    // An inactive object ends the walk here, so its children are left out as well.
    if (!object.activeInHierarchy()) return;
    for (const Collider* collider : object.getComponents<Collider>()) {
        for (b2Fixture* f : collider->fixtures()) {
            footprint.fixtures.push_back(f);
            footprint.bodies.insert(f->GetBody());
        }
    }
    for (const SceneObject* child : object.children()) gather(*child, footprint);
}

Footprint footprintOf(const SceneObject& root) {
    Footprint footprint;
    gather(root, footprint);
    for (size_t i = 0; i < footprint.fixtures.size(); ++i) {
        const b2AABB& box = footprint.fixtures[i]->GetAABB(0);
        // The first box is copied: combining it with the zeroed default would stretch the result
        // to the world's origin.
        if (i == 0)
            footprint.box = box;
        else
            footprint.box.Combine(box);
    }
    return footprint;
}

b2AABB shifted(b2AABB box, b2Vec2 by) {
    box.lowerBound += by;
    box.upperBound += by;
    return box;
}

WorldBox worldBox(const b2AABB& box) {
    return {fromB2(box.lowerBound), fromB2(box.upperBound)};
}

// Whether the two would meet: Box2D pairs them, and they are not both triggers.
bool couldMeet(b2World& world, b2Fixture* own, b2Fixture* other) {
    if (own->IsSensor() && other->IsSensor()) return false;
    const b2Body* a = own->GetBody();
    const b2Body* b = other->GetBody();
    // Box2D makes no contact between two bodies when neither is dynamic.
    if (a->GetType() != b2_dynamicBody && b->GetType() != b2_dynamicBody) return false;
    return world.GetContactManager().m_contactFilter->ShouldCollide(own, other);
}

bool overlapsAt(b2World& world, const Footprint& footprint, Vec2 shift) {
    struct Query : b2QueryCallback {
        b2World* world;
        const Footprint* footprint;
        b2Vec2 by;
        bool found = false;
        bool ReportFixture(b2Fixture* other) override {
            // True means "go on with the query", not "overlap found".
            if (footprint->bodies.count(other->GetBody())) return true;
            for (b2Fixture* own : footprint->fixtures) {
                // The query box spans the whole object, so a hit may be far from this fixture; the
                // cheap box test rules that out before the filter and the exact shape test.
                if (!b2TestOverlap(shifted(own->GetAABB(0), by), other->GetAABB(0))) continue;
                if (!couldMeet(*world, own, other)) continue;
                b2Transform moved = own->GetBody()->GetTransform();
                moved.p += by;
                if (b2TestOverlap(own->GetShape(), 0, other->GetShape(), 0, moved,
                                  other->GetBody()->GetTransform())) {
                    found = true;
                    // False ends the query, since one overlap settles the answer.
                    return false;
                }
            }
            return true;
        }
    } query;
    query.world = &world;
    query.footprint = &footprint;
    query.by = toB2(shift);
    world.QueryAABB(&query, shifted(footprint.box, query.by));
    return query.found;
}

// Every shift of the grid within reach that does not go down, nearest first; of two as near,
// the one less to the side, then the left one, so that every run tries them in one order.
const std::vector<Vec2>& shiftsByDistance() {
    static const std::vector<Vec2> shifts = [] {
        // 24 / 0.25 gives 96 cells to each side and upwards.
        const int cells = static_cast<int>(ClearSpot::kReach / ClearSpot::kStep);
        std::vector<std::pair<int, int>> grid;
        for (int y = 0; y <= cells; ++y) {
            for (int x = -cells; x <= cells; ++x) {
                if (x * x + y * y <= cells * cells) grid.emplace_back(x, y);
            }
        }
        std::stable_sort(grid.begin(), grid.end(), [](auto a, auto b) {
            // Whole cells keep the distances exact, so ties really compare equal: (3, 4) and (0,
            // 5) both give 25, and (0, 5) goes first for its smaller step to the side.
            int da = a.first * a.first + a.second * a.second;
            int db = b.first * b.first + b.second * b.second;
            if (da != db) return da < db;
            if (std::abs(a.first) != std::abs(b.first))
                return std::abs(a.first) < std::abs(b.first);
            return a.first < b.first;
        });
        std::vector<Vec2> out;
        out.reserve(grid.size());
        for (auto [x, y] : grid) {
            out.push_back({static_cast<float>(x) * ClearSpot::kStep,
                           static_cast<float>(y) * ClearSpot::kStep});
        }
        return out;
    }();
    return shifts;
}

}  // namespace

std::optional<Vec2> ClearSpot::find(const SceneObject& root, const WorldBox& view,
                                    const WorldBox& room) {
    Footprint footprint = footprintOf(root);
    if (footprint.fixtures.empty()) return Vec2{};
    b2World& world = root.scene().physics().world();
    // The present place is tried before either rectangle is looked at, so an object that is clear
    // but outside the room is not moved.
    if (!overlapsAt(world, footprint, {})) return Vec2{};
    for (const WorldBox* area : {&view, &room}) {
        for (Vec2 shift : shiftsByDistance()) {
            WorldBox box = worldBox(shifted(footprint.box, toB2(shift)));
            // The room counts in the first pass too, as the view may reach past it.
            if (!area->contains(box) || !room.contains(box)) continue;
            if (!overlapsAt(world, footprint, shift)) return shift;
        }
    }
    return std::nullopt;
}

}  // namespace engine
