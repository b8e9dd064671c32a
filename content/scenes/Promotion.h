#pragma once

namespace engine {
class Scene;
}

namespace game {

// The remote promotion in the room's lower left corner, on a canvas of its own: a panel with a
// framed picture and a caption, all hidden until the picture has arrived.
void buildPromotion(engine::Scene& scene);

}  // namespace game
