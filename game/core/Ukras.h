#pragma once

#include "engine/scene/Component.h"

namespace game {

// A tree ornament: pressed onto the Christmas tree while held, it hangs there.
class Ukras : public engine::Component {
  public:
    void onContactBegin(const engine::Contact& contact) override;
};

}  // namespace game
