#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Scene;
class Collider;
struct Contact;
class FieldVisitor;

// Which callbacks a component class overrides; lets the scene keep one list per callback instead
// of calling every component for everything.
enum CallbackBit : uint32_t {
    kCallFrame = 1u << 0,
    kCallPhysicsStep = 1u << 1,
    kCallContact = 1u << 2,
    kCallTrigger = 1u << 3,
    kCallPointer = 1u << 4,
    kCallStart = 1u << 5,
    kCallContactPersist = 1u << 6,  // beside kCallContact: persists cost a walk of every contact
    kCallTriggerPersist = 1u << 7,
    kCallPersists = kCallContactPersist | kCallTriggerPersist,
    kCallFrameEnd = 1u << 8,
    // Not a callback: the sprites and lines that the world is drawn from, which the scene lists
    // so that drawing need not look through every component. Such a class declares
    // `static constexpr bool kDrawnInWorld = true`.
    kDrawnInWorld = 1u << 9,
};

// The base of every behaviour. An object that is not active in the hierarchy, or a disabled
// component, gets no callbacks. Overrides must be public.
class Component {
  public:
    using HandleBase = Component;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Gives the handle slot back: a game that never stops makes components without end.
    virtual ~Component();

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    HandleId handleId() const { return handle_; }
    bool destroyed() const { return destroyed_; }
    uint32_t callbacks() const { return callbacks_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Runs the routine up to its first wait and keeps it running until it ends, is stopped, or
    // the object is destroyed or deactivated.
    Routine startRoutine(Task task);

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    // Once the frame's routines ran and its destroyed objects went: the world as it is drawn.
    virtual void onFrameEnd() {}
    virtual void onPhysicsStep() {}
    virtual void onContactBegin(const Contact&) {}
    virtual void onContactPersist(const Contact&) {}
    virtual void onTriggerBegin(Collider&) {}
    virtual void onTriggerPersist(Collider&) {}
    virtual void onPointerEnter() {}
    virtual void onPointerOver() {}
    virtual void onPointerLeave() {}
    virtual void onDestroy() {}

    // Lists the public fields for the state dump (see engine/Inspect.h).
    virtual void inspect(FieldVisitor&) const {}

  protected:
    // Engine components create their back-end resources here, before any callback.
    virtual void onAttached() {}
    // Engine components give their back-end resources back here, the moment they are destroyed.
    virtual void onReleased() {}
    // Called on the components of a subtree after its objects became active or inactive.
    virtual void onActivationChanged() {}

  private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    HandleId handle_;
    uint32_t callbacks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

template <class T>
constexpr uint32_t callbackMaskOf() {
    using Plain = void (Component::*)();
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::onFrame), Plain>) mask |= kCallFrame;
    if constexpr (!std::is_same_v<decltype(&T::onFrameEnd), Plain>) mask |= kCallFrameEnd;
    if constexpr (requires { T::kDrawnInWorld; }) mask |= kDrawnInWorld;
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), Plain>) mask |= kCallPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::onStart), Plain>) mask |= kCallStart;
    using ContactFn = void (Component::*)(const Contact&);
    if constexpr (!std::is_same_v<decltype(&T::onContactBegin), ContactFn> ||
                  !std::is_same_v<decltype(&T::onContactPersist), ContactFn>)
        mask |= kCallContact;
    if constexpr (!std::is_same_v<decltype(&T::onContactPersist), ContactFn>)
        mask |= kCallContactPersist;
    using TriggerFn = void (Component::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::onTriggerBegin), TriggerFn> ||
                  !std::is_same_v<decltype(&T::onTriggerPersist), TriggerFn>)
        mask |= kCallTrigger;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerPersist), TriggerFn>)
        mask |= kCallTriggerPersist;
    if constexpr (!std::is_same_v<decltype(&T::onPointerEnter), Plain> ||
                  !std::is_same_v<decltype(&T::onPointerOver), Plain> ||
                  !std::is_same_v<decltype(&T::onPointerLeave), Plain>)
        mask |= kCallPointer;
    return mask;
}

}  // namespace engine
