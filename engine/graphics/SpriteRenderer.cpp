/*
 * Keeps the program's one list of sorting layer names, where a name's position is its rank, and
 * shows a sprite renderer's fields to a visitor. Adding a layer raises the rank of "ui", so ranks
 * should be asked for afresh, not stored.
 */
#include "engine/graphics/SpriteRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace engine {
namespace {

std::vector<std::string>& layers() {
    static std::vector<std::string> names{"Default", "ui"};
    return names;
}

}  // namespace

int sortingLayerRank(const std::string& layer) {
    const auto& names = layers();
    auto found = std::find(names.begin(), names.end(), layer);
    return found == names.end() ? 0 : static_cast<int>(found - names.begin());
}

void addSortingLayer(const std::string& layer) {
    auto& names = layers();
    if (std::find(names.begin(), names.end(), layer) != names.end()) return;
    // Adding "fog" to the first two names gives Default 0, fog 1, ui 2.
    names.insert(names.end() - 1, layer);  // the interface layer stays on top
}

void SpriteRenderer::inspect(FieldVisitor& visitor) const {
    show(visitor, "sprite", sprite);
    show(visitor, "color", color);
    show(visitor, "sortingLayer", sortingLayer);
    show(visitor, "sortingOrder", sortingOrder);
}

}  // namespace engine
