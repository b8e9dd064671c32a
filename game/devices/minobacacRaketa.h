#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// A mortar shell: blows up at its first contact with anything, then hides and is gone once its
// bang has played.
class minobacacRaketa : public engine::Component {
  public:
    const engine::Template* explosion = nullptr;

    void onContactBegin(const engine::Contact& contact) override;
    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
