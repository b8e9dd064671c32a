/*
 * Reports the lamp's switch state to a visitor and changes nothing.
 */
#include "game/devices/lampa.h"

#include "engine/Inspect.h"

namespace game {

void lampa::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "lampaOn", lampaOn);
}

}  // namespace game
