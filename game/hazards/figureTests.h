#pragma once

#include "engine/SceneObject.h"

namespace game {

class stick;

// The two ways the barrels and blasts tell a figure part: the name test (the parent is named
// "Stick(Clone)", "Stick2(Clone)" or "Stick3(Clone)") and the tag test (the parent is tagged
// "stick"). Each gives the figure on that parent, or none.
stick* figureByParentName(const engine::SceneObject& part);
stick* figureByParentTag(const engine::SceneObject& part);

// The figure of a part that passes the test, if it stands; none otherwise.
stick* standingFigure(stick* figure);

}  // namespace game
