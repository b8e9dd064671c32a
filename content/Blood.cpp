#include "content/Blood.h"

#include <array>

#include "engine/CircleCollider.h"
#include "engine/RigidBody.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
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
// Droplets are light beside a figure's parts (1 each), so they hardly shove what they hit. Air
// stops them at once: the splash's push bursts them a short way apart, and they sink at a
// raindrop's pace instead of drifting.
constexpr float kDropletMass = 0.015f;
constexpr float kDropletDrag = 120.0f;
constexpr float kDropletGravityScale = 36.0f;

// The droplet picture drawn at the collider's size: 0.5 units across at scale 1.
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
        auto& body = drop.addComponent<engine::RigidBody>();
        body.setMass(kDropletMass);
        body.setLinearDamping(kDropletDrag);
        body.setGravityScale(kDropletGravityScale);
        // A touch on a bleeding figure is meant for the figure.
        auto& collider = drop.addComponent<engine::CircleCollider>(kDropletRadius);
        collider.setPickable(false);
        // Droplets land on the floor and the walls and pass through everything that moves, one
        // another too: they never shove what bleeds, and a blast's dozens of splashes add no
        // contacts among its flying debris.
        collider.setStaticOnly(true);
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
