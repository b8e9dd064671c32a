#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"

class b2Joint;
class b2World;
class b2Body;
struct b2Vec2;

namespace engine {

// Base of the hinge and distance joints: ties this object's body to connectedBody (or to the
// world when none was ever given). Built at the next physics step, once both bodies exist; gone
// for good when either body goes.
class Joint : public Component {
  public:
    RigidBody* connectedBody() const { return connected_.get(); }
    void setConnectedBody(RigidBody* body);
    // In this object's local space.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    // In the connected object's local space; worked out from anchor while autoConfigure is on.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 anchor);
    void setAutoConfigureConnectedAnchor(bool on) { autoConnectedAnchor_ = on; }
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);
    bool isBuilt() const { return joint_ != nullptr; }

    // Engine internals.
    void buildIfPending();
    void lost();
    b2Joint* box2dJoint() const { return joint_; }

  protected:
    struct Ends {
        b2Body* a;  // the connected body (or the ground)
        b2Body* b;  // our body
        Vec2 worldAnchorA;
        Vec2 worldAnchorB;
    };
    virtual b2Joint* create(b2World& world, const Ends& ends) = 0;
    void requestRebuild();
    void onAttached() override;
    void onReleased() override;
    void onActivationChanged() override;

  private:
    void destroyJoint();
    Ref<RigidBody> connected_;
    bool hadConnected_ = false;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConnectedAnchor_ = true;
    bool enableCollision_ = false;
    bool pending_ = false;
    b2Joint* joint_ = nullptr;
};

}  // namespace engine
