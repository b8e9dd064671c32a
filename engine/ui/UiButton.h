#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

// A pressable control. Its handler is a public operation without arguments on a component, held
// through a handle so that a destroyed target is simply skipped.
class UiButton : public Component {
  public:
    bool interactable = true;
    // A control that floats over the room gives way to what moves there: where an item or a
    // figure lies under it, a touch goes to that instead.
    bool givesWayToBodies = false;

    template <class T>
    void bind(T& target, void (T::*handler)()) {
        Ref<T> ref = target;
        onClick_ = [ref, handler] {
            if (T* t = ref.get()) (t->*handler)();
        };
        handlerName_.clear();
    }
    // The name that the dump shows for the bound handler.
    void setHandlerName(std::string name) { handlerName_ = std::move(name); }
    const std::string& handlerName() const { return handlerName_; }
    // What every press gives the player besides the handler's work, before it: a click.
    void setFeedback(std::function<void()> feedback) { feedback_ = std::move(feedback); }
    // What a tap (press and release over the control) does.
    void click() {
        if (!interactable || !isActiveAndEnabled()) return;
        if (feedback_) feedback_();
        if (onClick_) onClick_();
    }

    void inspect(FieldVisitor& visitor) const override;

  private:
    std::function<void()> onClick_;
    std::function<void()> feedback_;
    std::string handlerName_;
};

}  // namespace engine
