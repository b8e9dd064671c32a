/*
 * Turns the pointer and touch 0 into button clicks and hover callbacks, and answers whether the
 * interface holds a screen point. Each frame's update does one hit test, whose result feeds the
 * touch tracking, then the hover tracking, and last the answer from holds. The installed hook
 * calls update before holds, so the first query of a frame also sends that frame's clicks and
 * hover callbacks.
 */
#include "engine/InterfaceInput.h"

#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Interface.h"
#include "engine/Scene.h"

namespace engine {
namespace {

bool isHitTarget(const SceneObject& object) {
    const UiImage* image = object.getComponent<UiImage>();
    if (image && image->enabled() && image->raycastTarget) return true;
    const UiButton* button = object.getComponent<UiButton>();
    return button && button->enabled();
}

void send(SceneObject* target, void (Component::*callback)()) {
    if (!target) return;
    // Callbacks may add components or destroy the object; go by index and check each time.
    for (size_t i = 0; i < target->components().size() && !target->destroyed(); ++i) {
        Component& c = *target->components()[i];
        if ((c.callbacks() & kCallPointer) && c.isActiveAndEnabled()) (c.*callback)();
    }
}

}  // namespace

// Climbs from the hit object, itself included, to the nearest one with a button, so a hit on a
// button's child counts as the button. Without one the hit stands for itself and still covers the
// point.
SceneObject& controlOf(SceneObject& hit) {
    for (SceneObject* o = &hit; o; o = o->parent()) {
        if (o->getComponent<UiButton>()) return *o;
    }
    return hit;
}

SceneObject* controlAt(const Scene& scene, Vec2 screen) {
    std::vector<SceneObject*> order = interfaceDrawOrder(scene);
    // Backwards through the draw order, so the object drawn last wins.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject& object = **it;
        if (isHitTarget(object) && object.getComponent<UiRect>()->screenRect().contains(screen))
            return &controlOf(object);
    }
    return nullptr;
}

void InterfaceInput::update(Scene& scene, const Input& input, long long frame) {
    // A second call in the same frame must not click or send hover callbacks again.
    if (frame == lastFrame_) return;
    lastFrame_ = frame;
    // Touch 0, when down, is where the pointer is: one hit test serves both.
    pointer_ = input.pointerAvailable() ? std::optional(input.pointerPosition()) : std::nullopt;
    underPointer_ = pointer_ ? controlAt(scene, *pointer_) : nullptr;
    trackTouch(input.findTouch(0));
    hover(underPointer_.get());
}

void InterfaceInput::trackTouch(const Touch* touch) {
    // An ended touch keeps its press, because the click test below still needs it.
    if (!touch || touch->phase == TouchPhase::Began) {
        touchTaken_ = false;
        pressed_ = nullptr;
    }
    if (!touch) return;
    SceneObject* under = underPointer_.get();
    if (touch->phase == TouchPhase::Began && under) {
        touchTaken_ = true;
        pressed_ = under;
    }
    // A click needs the touch to end over the control it began on; sliding off and back still
    // counts, as moves leave pressed_ alone.
    if (touch->phase != TouchPhase::Ended || !under || pressed_.get() != under) return;
    if (UiButton* button = under->getComponent<UiButton>()) button->click();
}

void InterfaceInput::hover(SceneObject* control) {
    if (hovered_.get() != control) {
        send(hovered_.get(), &Component::onPointerLeave);
        hovered_ = control;
        send(control, &Component::onPointerEnter);
    }
    send(hovered_.get(), &Component::onPointerOver);
}

bool InterfaceInput::holds(const Scene& scene, Vec2 screen) const {
    // A touch that began on a control stays held even after it slides off.
    if (touchTaken_) return true;
    return pointer_ == screen ? bool(underPointer_) : controlAt(scene, screen) != nullptr;
}

void installInterfaceInput(Engine& engine) {
    auto interface = std::make_shared<InterfaceInput>();
    // The lambda shares ownership of the state, which so lives as long as the hook; the engine is
    // only referenced and must outlive it.
    engine.setInterfaceHitTest([interface, &engine](Vec2 screen) {
        interface->update(engine.scene(), engine.input(), engine.time().frameCount);
        return interface->holds(engine.scene(), screen);
    });
}

}  // namespace engine
