#include "content/items/Blood.h"

#include <array>

#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Particle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/blood.h"

namespace game {
namespace {

// Where the droplets start around the splash point; the splash scatters them at once.
constexpr std::array<engine::Vec2, 8> kDroplets = {{{0, 0},
                                                    {0.08f, 0.05f},
                                                    {-0.07f, 0.06f},
                                                    {0.05f, -0.08f},
                                                    {-0.06f, -0.05f},
                                                    {0.12f, -0.01f},
                                                    {-0.11f, 0.0f},
                                                    {0.0f, 0.11f}}};
constexpr float kDropletRadius = 0.25f;  // before the splash's random 0.2 to 0.5 scale
// Light, so the splash's push bursts them apart; air stops them at once, so they fly only a
// short way and sink at a raindrop's pace instead of drifting.
constexpr float kDropletMass = 0.015f;
constexpr float kDropletDrag = 120.0f;
constexpr float kDropletGravityScale = 36.0f;

// The droplet picture drawn at the droplet's size: 0.5 units across at scale 1.
engine::Sprite dropletSprite() {
    static const engine::Sprite sprite = [] {
        auto asset = std::make_shared<engine::SpriteAsset>(*engine::loadSprite("fx/blood_drop"));
        asset->pixelsPerUnit = asset->nativePixels.x / (2 * kDropletRadius);
        return engine::Sprite(asset);
    }();
    return sprite;
}

// Every droplet bears the splash's instance name: blasts pass over whatever is named
// "blood(Clone)", so they leave the droplets alone.
void buildSplash(engine::SceneObject& root) {
    root.addComponent<blood>();
    for (engine::Vec2 at : kDroplets) {
        engine::SceneObject& drop = root.scene().createObject("blood(Clone)", &root);
        drop.setLocalPosition(at);
        // No body: droplets land on the floor and the walls and pass through everything that
        // moves, one another too, so they never shove what bleeds, and a blast's dozens of
        // splashes cost its physics step nothing.
        auto& droplet = drop.addComponent<engine::Particle>(kDropletRadius);
        droplet.setMass(kDropletMass);
        droplet.setDrag(kDropletDrag);
        droplet.setGravityScale(kDropletGravityScale);
        auto& renderer = drop.addComponent<engine::SpriteRenderer>();
        renderer.sprite = dropletSprite();
        renderer.sortingOrder = 40;
    }
}

}  // namespace

const engine::Template& bloodTemplate() {
    static const engine::Template tmpl{"blood", buildSplash};
    return tmpl;
}

}  // namespace game
