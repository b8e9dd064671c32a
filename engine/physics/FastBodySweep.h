#pragma once

#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <vector>

namespace engine {

// Continuous collision for the few bodies that need it. Box2D's own continuous collision sweeps
// every awake dynamic body against the static world each step, a third to a half of a step under
// a big pile, so the world runs without it and this sweeps only bullets and bodies that move far
// in one step.
// A body that passed into or through something is put back where it first touched it, keeping
// its velocity, so that the next step's contact stops it (and reports the hit).
class FastBodySweep {
  public:
    // Farther than this in one step and a body is swept: well under the room's wall and floor
    // thickness, and about a figure part's length.
    static constexpr float kFastStepDistance = 0.5f;

    explicit FastBodySweep(b2ContactFilter& filter) : filter_(filter) {}

    // Infinity sweeps bullets only.
    void setFastStepDistance(float distance) { fastStepDistance_ = distance; }

    // Before the step: remembers where the bodies that need a sweep start.
    void begin(b2World& world, float dt);
    // After the step.
    void end(b2World& world);
    // Bodies swept in the last step.
    size_t sweptCount() const { return starts_.size(); }

  private:
    struct Start {
        b2Body* body;
        b2Vec2 center;
        float angle;
    };
    bool needsSweep(const b2Body& body, float dt) const;
    float firstTouch(b2World& world, b2Body& body, const b2Sweep& sweep);

    b2ContactFilter& filter_;
    float fastStepDistance_ = kFastStepDistance;
    float dt_ = 0;
    std::vector<Start> starts_;
};

}  // namespace engine
