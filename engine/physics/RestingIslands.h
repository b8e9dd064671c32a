#pragma once

#include <box2d/box2d.h>

#include <vector>

namespace engine {

class RigidBody;

// Sends heaps of touching bodies to sleep by a looser rule than Box2D's own. Box2D lets a group
// sleep only once every body in it has moved slower than 1 cm/s for half a second. In a heap of
// ragdolls that never happens: the solver leaves the bodies trembling, a forearm caught between
// two figures flaps, a figure slides a little down the heap's flank, and a single one of them
// keeps the whole heap awake, and creeping, for ever.
//
// Here each body's motion is measured over windows, as the farthest it has gone from where the
// window began, so that trembling in place counts as rest. A heap sleeps once its bodies have
// been slow for a window, but for a few stragglers that still move, not fast, and stop where
// they are. A heap holding a fast body, a body that code or a motor drives, or a body held by
// the player stays awake. Box2D wakes a sleeping heap as it always does: something touches it,
// one of its contacts or joints goes, or code moves or pushes one of its bodies.
class RestingIslands {
  public:
    // Smaller groups are left to Box2D, whose rule serves them well: a figure that has only begun
    // to topple over is not taken for one at rest.
    static constexpr int kHeapBodies = 50;
    // Motion is measured over windows of this length.
    static constexpr float kWindowSeconds = 0.5f;
    // Slower than this for kSettleSeconds, a body has settled.
    static constexpr float kSettleSpeed = 0.3f;  // units per second
    static constexpr float kSettleSpin = 30.0f;  // degrees per second
    static constexpr float kSettleSeconds = 0.5f;
    // A group sleeps once all its bodies have settled but this share of stragglers, none of them
    // faster than kStraySpeed or kStraySpin.
    static constexpr float kStragglerShare = 0.03f;
    static constexpr float kStraySpeed = 1.5f;
    static constexpr float kStraySpin = 120.0f;

    // After each step: measures each body's motion and sends settled heaps to sleep. Nothing
    // sleeps in a world that allows no sleeping.
    void afterStep(b2World& world, const std::vector<RigidBody*>& bodies, float dt);

  private:
    struct Group {
        int bodies = 0;
        int stragglers = 0;
        bool awake = false;
    };
    int root(int i);
    void join(b2Body* a, b2Body* b);
    void tally(const RigidBody& body);

    std::vector<int> parent_;  // union-find over the awake moving bodies
    std::vector<Group> groups_;
};

}  // namespace engine
