/*
 * Shows the visitor the flag that onClickLampa flips.
 */
#include "game/devices/lampa.h"

#include "engine/scene/FieldVisitor.h"

namespace game {

void lampa::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "lampaOn", lampaOn);
}

}  // namespace game
