#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a sprite at its object's world transform (a negative scale mirrors it). Lower sorting
// layers draw first, then lower orders, then greater depth (further from the camera).
class SpriteRenderer : public Component {
  public:
    static constexpr bool kDrawnInWorld = true;

    Sprite sprite;
    Color color;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    void inspect(FieldVisitor& visitor) const override;
};

// The sorting layers in drawing order: "Default", then the ones scenes add, then "ui". An unknown
// layer sorts with "Default".
int sortingLayerRank(const std::string& layer);
void addSortingLayer(const std::string& layer);

}  // namespace engine
