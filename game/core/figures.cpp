/*
 * Resolves a scene object to the `stick` it belongs to by looking exactly one level up, at the
 * direct parent; grandparents are not searched. A failed lookup gives null, and standingFigure
 * accepts null, so a result can be passed straight to it.
 */
#include "game/core/figures.h"

#include "game/core/stick.h"

namespace game {

bool isFigurePart(const engine::SceneObject& object) {
    return object.compareTag("telo1") || object.compareTag("stick") || object.compareTag("glava");
}

bool isFigureRootName(const std::string& name) {
    return name == "Stick(Clone)" || name == "Stick2(Clone)" || name == "Stick3(Clone)";
}

stick* figureOf(const engine::SceneObject& part) {
    engine::SceneObject* root = part.parent();
    return root ? root->getComponent<stick>() : nullptr;
}

stick* figureOfPart(const engine::SceneObject& part) {
    // A figure's child with some other tag gives null, even though its parent carries `stick`.
    return isFigurePart(part) ? figureOf(part) : nullptr;
}

stick* figureByParentName(const engine::SceneObject& part) {
    engine::SceneObject* root = part.parent();
    return root && isFigureRootName(root->name()) ? root->getComponent<stick>() : nullptr;
}

stick* figureByParentTag(const engine::SceneObject& part) {
    engine::SceneObject* root = part.parent();
    return root && root->compareTag("stick") ? root->getComponent<stick>() : nullptr;
}

stick* standingFigure(stick* figure) {
    return figure && figure->stay ? figure : nullptr;
}

}  // namespace game
