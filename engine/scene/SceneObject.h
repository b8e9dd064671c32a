#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;
class RigidBody;
class Particle;

// A named, tagged node of the scene with a 2D transform, children and components. Owned by its
// scene; keep a Ref<SceneObject> across frames, never the pointer.
class SceneObject {
  public:
    using HandleBase = SceneObject;
    SceneObject(Scene& scene, std::string name, uint64_t id);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Scene& scene() const { return *scene_; }
    HandleId handleId() const { return handle_; }
    uint64_t id() const { return id_; }
    bool destroyed() const { return destroyed_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(const std::string& tag);
    bool compareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    // Keeps the local transform unless keepWorld is set, in which case the object stays put.
    void setParent(SceneObject* parent, bool keepWorld = false);
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t index) const;
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* findChild(const std::string& name) const;
    bool isDescendantOf(const SceneObject& ancestor) const;

    // Local transform, relative to the parent. A place outside the world, or a rotation or
    // scale that is not a number, is refused: the bodies below would take it into the physics.
    Vec2 localPosition() const { return localPosition_; }
    float localDepth() const { return localDepth_; }
    float localRotation() const { return localRotation_; }
    Vec2 localScale() const { return localScale_; }
    void setLocalPosition(Vec2 p);
    void setLocalDepth(float depth);
    void setLocalRotation(float degrees);
    void setLocalScale(Vec2 scale);

    // World transform. Rotation is the sum of the chain's rotations, scale the product.
    Vec2 position() const;
    float depth() const;
    float rotation() const;
    Vec2 lossyScale() const;
    Affine worldMatrix() const;
    void setPosition(Vec2 p);
    void setRotation(float degrees);
    Vec2 transformPoint(Vec2 local) const { return worldMatrix().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const;
    // The object's own x axis in world space (where it points).
    Vec2 right() const { return rotated({1, 0}, rotation()); }
    Vec2 up() const { return rotated({0, 1}, rotation()); }

    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren() const;
    template <class T>
    std::vector<T*> getComponents() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    RigidBody* body() const { return body_; }
    Particle* particle() const { return particle_; }
    // Every callback that some component here listens for.
    uint32_t callbackUnion() const { return callbackUnion_; }

  private:
    friend class Scene;
    friend class RigidBody;
    friend class Particle;
    void attach(std::unique_ptr<Component> component, uint32_t callbacks);
    void transformChanged(bool shapesChanged);
    void refreshActiveInHierarchy();
    void applyWorldTransformFromBody(Vec2 position, float degrees);
    // A root object whose world transform is a plain offset.
    bool isPlainRootOffset() const {
        return !parent_ && localRotation_ == 0 && localScale_ == Vec2{1, 1};
    }

    Scene* scene_;
    std::string name_;
    std::string tag_;
    uint64_t id_;
    HandleId handle_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RigidBody* body_ = nullptr;
    Particle* particle_ = nullptr;
    uint32_t callbackUnion_ = 0;
    Vec2 localPosition_;
    float localDepth_ = 0;
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool freeing_ = false;  // freed at the end of this round of destruction
};

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component), callbackMaskOf<T>());
    return ref;
}

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_) {
        if (c->destroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (c->destroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
T* SceneObject::getComponentInChildren() const {
    if (T* own = getComponent<T>()) return own;
    for (SceneObject* c : children_) {
        if (T* found = c->getComponentInChildren<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
