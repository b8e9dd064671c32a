#include "game/hazards/FigureTouches.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/stick.h"

namespace game {

uint64_t FigureTouches::thisStep() {
    return engine::scene().physics().stepCount();
}

bool FigureTouches::arrives(const stick& figure) {
    uint64_t now = thisStep();
    // A touch whose figure was not there in the last step has ended, or its figure is gone.
    std::erase_if(lastSeen_,
                  [&](const auto& seen) { return !seen.first || seen.second + 1 < now; });
    bool first = !lastSeen_.contains(figure.object());
    lastSeen_[figure.object()] = now;
    return first;
}

void FigureTouches::stays(const stick& figure) {
    lastSeen_[figure.object()] = thisStep();
}

}  // namespace game
