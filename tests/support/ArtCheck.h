#pragma once

#include <string>

#include "engine/graphics/Sprite.h"

namespace game::testing {

// Empty when the game's art is found; otherwise why not. Drawing measured or compared without
// the art would draw placeholders, which cost nothing like the pictures and show nothing of them.
inline std::string missingArt() {
    for (const char* name : {"room/bg1", "figure/look1_torso"}) {
        if (engine::loadSprite(name)->placeholder()) {
            return "the art is not found: no " + std::string(name) + ".svg under " +
                   engine::assetRoot() + "/assets/sprites";
        }
    }
    return {};
}

}  // namespace game::testing
