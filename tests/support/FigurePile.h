// A heap of figures as a player makes one by pressing a figure's card again and again, shared by
// the heap's tests and figure_bench.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/items/Figures.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/stick.h"

namespace game::testing {

// The cards' spawn point at the start view, and the room between its walls.
inline constexpr engine::Vec2 kPileSpawn{0, 1.5f};
inline constexpr float kPileHalfWidth = 12;
inline constexpr int kFramesBetweenDrops = 3;  // a quick player tapping a card

// Whether anything solid lies in the box.
inline bool boxIsClear(b2World& world, b2Vec2 lower, b2Vec2 upper) {
    struct Query : b2QueryCallback {
        bool hit = false;
        bool ReportFixture(b2Fixture* f) override {
            hit = !f->IsSensor();
            return !hit;
        }
    } query;
    world.QueryAABB(&query, {lower, upper});
    return !query.hit;
}

// The nearest place to the spawn point, at it, above it or beside it, where a standing figure
// (feet at the point) touches nothing; the spawn point itself if there is none.
inline engine::Vec2 clearSpotForFigure(b2World& world) {
    constexpr float kStep = 0.25f, kHalfWidth = 0.45f, kHeight = 2.35f, kHighest = 15;
    engine::Vec2 best = kPileSpawn;
    float bestDistance = INFINITY;
    for (float up = 0; up <= kHighest; up += kStep) {
        for (float x = -kPileHalfWidth; x <= kPileHalfWidth; x += kStep) {
            engine::Vec2 at{x, kPileSpawn.y + up};
            float distance = (at - kPileSpawn).length();
            if (distance >= bestDistance) continue;
            if (boxIsClear(world, {at.x - kHalfWidth, at.y}, {at.x + kHalfWidth, at.y + kHeight})) {
                best = at;
                bestDistance = distance;
            }
        }
    }
    return best;
}

// Drops the figures one after another, the three looks in turn, each clear of the others.
inline void dropFigurePile(engine::Engine& engine, int figures) {
    constexpr float kFrame = 1.0f / 60.0f;
    for (int i = 0; i < figures; ++i) {
        b2World& world = engine.scene().physics().world();
        engine.scene().instantiate(figureTemplate(1 + i % 3), clearSpotForFigure(world));
        for (int f = 0; f < kFramesBetweenDrops; ++f) engine.runFrame(kFrame);
    }
}

// The torsos of every figure in the scene.
inline std::vector<engine::Vec2> torsoPositions(engine::Scene& scene) {
    std::vector<engine::Vec2> torsos;
    for (const auto& o : scene.objects()) {
        auto* figure = o->getComponent<stick>();
        if (!figure || o->destroyed() || !o->activeInHierarchy()) continue;
        if (engine::Collider* torso = figure->childrens.at(1).get())
            torsos.push_back(torso->object().position());
    }
    return torsos;
}

// How far the median torso has gone since the positions were taken.
inline float medianCreep(const std::vector<engine::Vec2>& before,
                         const std::vector<engine::Vec2>& after) {
    std::vector<float> moved;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        moved.push_back((after[i] - before[i]).length());
    if (moved.empty()) return 0;
    std::nth_element(moved.begin(), moved.begin() + moved.size() / 2, moved.end());
    return moved[moved.size() / 2];
}

// Share of the figures' bodies that are awake.
inline float awakeShare(engine::Scene& scene) {
    int bodies = 0, awake = 0;
    for (const auto& o : scene.objects()) {
        auto* figure = o->getComponent<stick>();
        if (!figure || o->destroyed() || !o->activeInHierarchy()) continue;
        for (const auto& part : figure->childrens) {
            engine::RigidBody* body = part ? part->attachedBody() : nullptr;
            if (!body) continue;
            ++bodies;
            awake += body->isAwake();
        }
    }
    return bodies ? static_cast<float>(awake) / static_cast<float>(bodies) : 0;
}

}  // namespace game::testing
