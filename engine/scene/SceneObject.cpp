/*
 * Keeps a tree of scene nodes whose world position, rotation and scale are worked out from local
 * values by walking up the parents on each call, with nothing cached. The local setters for
 * position, rotation and scale store a value and report the change to the physics world; the world
 * setters first convert into the parent's space and then go through them. Poses coming back from a
 * body are written directly, without that report. Active state is stored instead, and refreshed
 * from parent to child.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name, uint64_t id)
    : scene_(&scene), name_(std::move(name)), id_(id), handle_(handles::acquire(this)) {}

SceneObject::~SceneObject() {
    // Clears the components while the handle is still held; left to member destruction, they would
    // outlive its release.
    components_.clear();
    handles::release(handle_);
}

void SceneObject::setTag(const std::string& tag) {
    // Also covers a caller passing this object's own tag(), which the move below would empty.
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = tag;
    scene_->tagChanged(*this, old);
}

void SceneObject::setActive(bool active) {
    if (active == activeSelf_ || destroyed_) return;
    activeSelf_ = active;
    scene_->activationChanged(*this);
}

void SceneObject::refreshActiveInHierarchy() {
    // Reads the parent's stored flag, so the parent must be up to date first; writing this node
    // before its children keeps that order down the tree.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (SceneObject* c : children_) c->refreshActiveInHierarchy();
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    // A cycle would make the upward walks, such as worldMatrix(), endless.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
    // Taken before parent_ changes, since both are computed through it.
    Vec2 worldPos = position();
    float worldRot = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        Affine parentInverse;
        // A parent without an inverse, for example one with a zero scale, leaves the local
        // position as it was.
        if (!parent_ || parent_->worldMatrix().inverse(parentInverse)) {
            localPosition_ = parent_ ? parentInverse.apply(worldPos) : worldPos;
        }
        // A world rotation of 90 under a parent turned by 30 becomes 60. localScale_ stays, so the
        // world scale follows the new parent.
        localRotation_ = worldRot - (parent_ ? parent_->rotation() : 0.0f);
    }
    scene_->activationChanged(*this);
    scene_->physics().objectChanged(*this, TransformChange::Reparented);
}

SceneObject* SceneObject::child(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

SceneObject* SceneObject::findChild(const std::string& name) const {
    for (SceneObject* c : children_) {
        if (c->name_ == name && !c->destroyed_) return c;
    }
    return nullptr;
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

void SceneObject::setLocalPosition(Vec2 p) {
    if (!isInsideWorld(p)) return;
    localPosition_ = p;
    transformChanged(false);
}

void SceneObject::setLocalDepth(float depth) {
    localDepth_ = depth;
}

void SceneObject::setLocalRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    localRotation_ = degrees;
    transformChanged(false);
}

void SceneObject::setLocalScale(Vec2 scale) {
    if (!isFinite(scale)) return;
    localScale_ = scale;
    transformChanged(true);
}

Affine SceneObject::worldMatrix() const {
    Affine local = Affine::fromTrs(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->worldMatrix() * local : local;
}

Vec2 SceneObject::position() const {
    // Only the parent's matrix matters: the object's own rotation and scale do not move its
    // origin.
    return parent_ ? parent_->worldMatrix().apply(localPosition_) : localPosition_;
}

float SceneObject::depth() const {
    return localDepth_ + (parent_ ? parent_->depth() : 0.0f);
}

float SceneObject::rotation() const {
    return localRotation_ + (parent_ ? parent_->rotation() : 0.0f);
}

Vec2 SceneObject::lossyScale() const {
    if (!parent_) return localScale_;
    Vec2 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y};
}

Vec2 SceneObject::inverseTransformPoint(Vec2 world) const {
    Affine inverse;
    return worldMatrix().inverse(inverse) ? inverse.apply(world) : Vec2{};
}

void SceneObject::setPosition(Vec2 p) {
    if (parent_) {
        Affine parentInverse;
        if (!parent_->worldMatrix().inverse(parentInverse)) return;
        p = parentInverse.apply(p);
    }
    setLocalPosition(p);
}

void SceneObject::setRotation(float degrees) {
    setLocalRotation(degrees - (parent_ ? parent_->rotation() : 0.0f));
}

void SceneObject::applyWorldTransformFromBody(Vec2 position, float degrees) {
    // No transformChanged(): the body is already where it should be.
    if (parent_ && parent_->isPlainRootOffset()) {
        // A figure's parts under its unturned, unscaled root: no matrix to invert.
        localPosition_ = position - parent_->localPosition_;
        // The parent's rotation is zero here, so there is nothing to subtract.
        localRotation_ = degrees;
    } else if (parent_) {
        Affine parentInverse;
        if (!parent_->worldMatrix().inverse(parentInverse)) return;
        localPosition_ = parentInverse.apply(position);
        localRotation_ = degrees - parent_->rotation();
    } else {
        localPosition_ = position;
        localRotation_ = degrees;
    }
}

void SceneObject::transformChanged(bool shapesChanged) {
    if (destroyed_) return;
    scene_->physics().objectChanged(
        *this, shapesChanged ? TransformChange::Rescaled : TransformChange::Moved);
}

void SceneObject::attach(std::unique_ptr<Component> component, uint32_t callbacks) {
    Component& c = *component;
    c.object_ = this;
    c.handle_ = handles::acquire(static_cast<Component*>(&c));
    c.callbacks_ = callbacks;
    callbackUnion_ |= callbacks;
    components_.push_back(std::move(component));
    // Runs once the component has its object and handle and is owned by the list. The reference c
    // survives even if this call adds another component, because a growing list moves only the
    // pointers.
    c.onAttached();
    scene_->componentAttached(c);
}

}  // namespace engine
