/*
 * Finds a part's figure through its direct parent only, so a part without a parent gives none.
 * Each function may return null and standingFigure accepts null, so callers can nest the calls and
 * check once.
 */
#include "game/hazards/figureTests.h"

#include "game/core/stick.h"

namespace game {

stick* figureByParentName(const engine::SceneObject& part) {
    engine::SceneObject* root = part.parent();
    if (!root) return nullptr;
    const std::string& name = root->name();
    bool figure = name == "Stick(Clone)" || name == "Stick2(Clone)" || name == "Stick3(Clone)";
    return figure ? root->getComponent<stick>() : nullptr;
}

stick* figureByParentTag(const engine::SceneObject& part) {
    engine::SceneObject* root = part.parent();
    return root && root->compareTag("stick") ? root->getComponent<stick>() : nullptr;
}

stick* standingFigure(stick* figure) {
    return figure && figure->stay ? figure : nullptr;
}

}  // namespace game
