#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Keeps the two anchors at a distance: exactly, or at most (a rope) with maxDistanceOnly.
class DistanceJoint : public Joint {
  public:
    // The far end sits at the connected body's origin unless told otherwise.
    DistanceJoint() { setAutoConfigureConnectedAnchor(false); }

    // Negative until set or worked out from the anchors when the joint is built.
    float distance() const { return distance_; }
    void setDistance(float distance);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void setMaxDistanceOnly(bool on);

  protected:
    b2Joint* create(b2World& world, const Ends& ends) override;

  private:
    float distance_ = -1;
    bool maxDistanceOnly_ = false;
};

}  // namespace engine
