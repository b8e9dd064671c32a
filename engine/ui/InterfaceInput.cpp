/*
 * Turns the pointer and touch 0 into hover callbacks, button clicks and list scrolling. Once per
 * frame update() finds the control under the pointer, then trackTouch() handles press, drag and
 * release with that result, and hover() sends the callbacks last. A touch belongs to the interface
 * only if it began on a control, and it keeps that state until it is gone or a new one begins.
 * holds() answers from the same stored state, so it reflects the latest update().
 */
#include "engine/ui/InterfaceInput.h"

#include <memory>
#include <optional>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Interface.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScroll.h"

namespace engine {
namespace {

// An image with raycastTarget off lets the pointer through to whatever is drawn below, unless the
// same object has an enabled button.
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

// A touch that travels this far (a share of the window's height) drags a list instead of pressing.
constexpr float kDragStart = 0.015f;

bool hitsAt(const SceneObject& object, Vec2 screen) {
    // The UiRect is used unchecked: objects must come from interfaceDrawOrder(), which lists only
    // those that have one.
    if (!isHitTarget(object) || !object.getComponent<UiRect>()->screenRect().contains(screen))
        return false;
    std::optional<UiRect::ScreenRect> clip = clipOf(object);
    return !clip || clip->contains(screen);
}

// A body that moves (not the room's walls and floor) under the point of the screen.
bool movingBodyAt(const Scene& scene, Vec2 screen) {
    const Camera* camera = scene.mainCamera();
    Collider* hit = camera ? scene.physics().colliderAt(camera->screenToWorld(screen)) : nullptr;
    RigidBody* body = hit ? hit->attachedBody() : nullptr;
    return body && body->bodyType() == BodyType::Dynamic;
}

// The nearest active scroll wins, starting with the object itself; a disabled one is passed over
// in favour of one further up.
UiScroll* scrollAt(SceneObject& object) {
    for (SceneObject* o = &object; o; o = o->parent()) {
        UiScroll* scroll = o->getComponent<UiScroll>();
        if (scroll && scroll->isActiveAndEnabled()) return scroll;
    }
    return nullptr;
}

}  // namespace

// Lets a label or icon inside a button count as the button; a hit with no button above it stands
// for itself.
SceneObject& controlOf(SceneObject& hit) {
    for (SceneObject* o = &hit; o; o = o->parent()) {
        if (o->getComponent<UiButton>()) return *o;
    }
    return hit;
}

SceneObject* controlAt(const Scene& scene, Vec2 screen) {
    std::vector<SceneObject*> order = interfaceDrawOrder(scene);
    // Backwards through the drawing order, so the top-most object is tried first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject& object = **it;
        if (!hitsAt(object, screen)) continue;
        SceneObject& control = controlOf(object);
        const UiButton* button = control.getComponent<UiButton>();
        // Gives the point up altogether instead of going on to the next object, so controls
        // beneath this button are not hit either.
        if (button && button->givesWayToBodies && movingBodyAt(scene, screen)) return nullptr;
        return &control;
    }
    return nullptr;
}

void InterfaceInput::update(Scene& scene, const Input& input) {
    // Touch 0, when down, is where the pointer is: one hit test serves both.
    pointer_ = input.pointerAvailable() ? std::optional(input.pointerPosition()) : std::nullopt;
    underPointer_ = pointer_ ? controlAt(scene, *pointer_) : nullptr;
    trackTouch(input.findTouch(0));
    hover(underPointer_.get());
}

void InterfaceInput::trackTouch(const Touch* touch) {
    // The state is not cleared on Ended, because the release below still compares against
    // pressed_, and holds() still reports the touch as taken in that frame.
    if (!touch || touch->phase == TouchPhase::Began) {
        touchTaken_ = false;
        pressed_ = nullptr;
        scroll_ = nullptr;
        dragging_ = false;
    }
    if (!touch) return;
    SceneObject* under = underPointer_.get();
    // A touch that began off the interface never takes a control, even if it later slides onto
    // one.
    if (touch->phase == TouchPhase::Began && under) {
        touchTaken_ = true;
        pressed_ = under;
        scroll_ = scrollAt(*under);
        dragFrom_ = touch->position;
    }
    // Runs before the release check, so a drag that starts in the touch's last frame still cancels
    // the click.
    dragList(*touch);
    if (touch->phase != TouchPhase::Ended || !under || pressed_.get() != under) return;
    if (UiButton* button = under->getComponent<UiButton>()) button->click();
}

void InterfaceInput::dragList(const Touch& touch) {
    UiScroll* scroll = scroll_.get();
    if (!scroll) return;
    Vec2 travel = touch.position - dragFrom_;
    if (!dragging_) {
        float start = kDragStart * Engine::current().viewportSize().y;
        // Compares squares to avoid a root. In a window 1080 high the start is 16.2 pixels,
        // squared 262.44: a travel of (10, 12) gives 244 and waits, (12, 12) gives 288 and drags.
        if (travel.x * travel.x + travel.y * travel.y < start * start) return;
        dragging_ = true;
        pressed_ = nullptr;  // a drag is not a press: the card under it stays unpressed
    }
    // The first scroll carries the whole travel since the touch began, so the list catches up with
    // the finger; moving dragFrom_ then makes each later one a step from the last position.
    scroll->scrollBy(travel);
    dragFrom_ = touch.position;
}

void InterfaceInput::hover(SceneObject* control) {
    if (hovered_.get() != control) {
        send(hovered_.get(), &Component::onPointerLeave);
        hovered_ = control;
        send(control, &Component::onPointerEnter);
    }
    // Also sent in the frame of entering, right after onPointerEnter.
    send(hovered_.get(), &Component::onPointerOver);
}

bool InterfaceInput::holds(const Scene& scene, Vec2 screen) const {
    // Holds for any point, even after the finger has slid off the control.
    if (touchTaken_) return true;
    // The stored hit is valid only for the point it was tested at; another point, or no pointer at
    // all, takes a fresh test.
    return pointer_ == screen ? bool(underPointer_) : controlAt(scene, screen) != nullptr;
}

void installInterfaceInput(Engine& engine) {
    // Both callbacks share this one object, since the hit test reads what the stage stored, and
    // their copies of the pointer keep it alive. The engine is held by reference and must outlive
    // them.
    auto interface = std::make_shared<InterfaceInput>();
    engine.setInterfaceStage(
        [interface, &engine] { interface->update(engine.scene(), engine.input()); });
    engine.setInterfaceHitTest(
        [interface, &engine](Vec2 screen) { return interface->holds(engine.scene(), screen); });
}

}  // namespace engine
