#pragma once

#include <cstddef>
#include <deque>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// What the player made and may take back: the items spawned from the inventory and the ropes
// tied, the last kDepth of them. The undo control takes back the newest that is still there,
// the item as the bin deletes it and the rope as a cut unties it; nothing else is undone. On the
// main camera.
class undoHistory : public engine::Component {
  public:
    static constexpr size_t kDepth = 20;

    // The history on the main camera, or none.
    static undoHistory* find();

    void spawned(engine::SceneObject& item);
    void tied(engine::SceneObject& first, engine::SceneObject& second);
    void onUndoClick();
    size_t size() const { return actions_.size(); }
    void inspect(engine::FieldVisitor& v) const override;

  private:
    struct Action {
        bool rope = false;
        engine::Ref<engine::SceneObject> item;    // the item, or the rope's first end
        engine::Ref<engine::SceneObject> tiedTo;  // the rope's second end
    };
    void remember(Action action);
    // False when what the action made is gone already.
    static bool takeBack(const Action& action);

    std::deque<Action> actions_;
};

}  // namespace game
