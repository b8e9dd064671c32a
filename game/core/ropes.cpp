/*
 * Ties, cuts and maintains ropes between pairs of objects. A rope is entry i of ropeList and
 * ropeList2 together, so both lists must change in step. joinStep collects two grabs in the hub's
 * pick fields and hands them to tie, which also reports to the undo history. cutStep and cutRope
 * take ropes away, and upkeep redraws the lines and drops ropes with a missing end.
 */
#include "game/core/ropes.h"

#include "engine/graphics/LineStrip.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"
#include "game/core/undoHistory.h"

namespace game::ropes {
namespace {

constexpr float kLineWidth = 0.05f;
constexpr int kLineOrder = 50;

// Takes the joint and the line off a rope's first end.
void untie(engine::SceneObject& first) {
    engine::Scene& scene = first.scene();
    if (auto* joint = first.getComponent<engine::DistanceJoint>()) scene.destroy(*joint);
    if (auto* line = first.getComponent<engine::LineStrip>()) scene.destroy(*line);
}

void tie(display& hub, engine::SceneObject& first, engine::SceneObject& second) {
    auto& joint = first.addComponent<engine::DistanceJoint>();
    joint.setConnectedBody(second.body());
    joint.setMaxDistanceOnly(true);
    joint.setEnableCollision(true);
    // The length is the gap at the moment of tying: ends tied 3 units apart may come closer but
    // not drift beyond 3.
    joint.setDistance(engine::distance(first.position(), second.position()));

    auto& line = first.addComponent<engine::LineStrip>();
    line.points = {first.position(), second.position()};
    line.startWidth = line.endWidth = kLineWidth;
    line.startColor = line.endColor = engine::Color{1, 1, 1, 1};
    line.material = hub.lineMaterial;
    line.sortingLayer = "ui";
    line.sortingOrder = kLineOrder;

    hub.ropeList.emplace_back(first);
    hub.ropeList2.emplace_back(second);
    if (undoHistory* history = undoHistory::find()) history->tied(first, second);
}

void removeAt(display& hub, size_t i) {
    hub.ropeList.erase(hub.ropeList.begin() + static_cast<long>(i));
    hub.ropeList2.erase(hub.ropeList2.begin() + static_cast<long>(i));
}

}  // namespace

void joinStep(display& hub, engine::SceneObject& grabbed) {
    engine::SceneObject* first = hub.preesedInstRope1.get();
    // A first pick that has since been destroyed reads as null, so this grab takes its place.
    if (!first) {
        hub.preesedInstRope1 = grabbed;
        return;
    }
    if (hub.preesedInstRope2) return;
    if (first == &grabbed) return;
    // An object that already carries a line cannot start another rope; the picks are then cleared
    // without tying. It may still be the second end of several.
    if (!first->getComponent<engine::LineStrip>()) {
        hub.preesedInstRope2 = grabbed;
        tie(hub, *first, grabbed);
    }
    hub.preesedInstRope1 = nullptr;
    hub.preesedInstRope2 = nullptr;
}

void cutStep(display& hub, engine::SceneObject& grabbed) {
    for (size_t i = 0; i < hub.ropeList.size();) {
        engine::SceneObject* first = hub.ropeList[i].get();
        engine::SceneObject* second = hub.ropeList2[i].get();
        if (first != &grabbed && second != &grabbed) {
            ++i;
            continue;
        }
        if (first) untie(*first);
        // The next pair slides into index i, so i stays put.
        removeAt(hub, i);
    }
}

bool cutRope(display& hub, const engine::SceneObject& first, const engine::SceneObject& second) {
    for (size_t i = 0; i < hub.ropeList.size(); ++i) {
        engine::SceneObject* end = hub.ropeList[i].get();
        if (end != &first || hub.ropeList2[i].get() != &second) continue;
        untie(*end);
        removeAt(hub, i);
        return true;
    }
    return false;
}

void upkeep(display& hub) {
    for (size_t i = 0; i < hub.ropeList.size();) {
        engine::SceneObject* first = hub.ropeList[i].get();
        engine::SceneObject* second = hub.ropeList2[i].get();
        if (!first || !second) {
            // The joint and line sit on the first end. Left there after the second is lost, the
            // line would make joinStep refuse this object as a first end.
            if (first) untie(*first);
            removeAt(hub, i);
            continue;
        }
        if (auto* line = first->getComponent<engine::LineStrip>())
            line->points = {first->position(), second->position()};
        ++i;
    }
}

}  // namespace game::ropes
