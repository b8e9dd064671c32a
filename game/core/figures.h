#pragma once

#include <string>

#include "engine/scene/SceneObject.h"

namespace game {

class stick;

// Every way the game tells a figure part and finds its figure. A figure is a root that carries
// `stick`; its parts are its children. The items differ in which test they apply, so each test
// keeps its own name here.

// The part's own tag is "telo1", "stick" or "glava".
bool isFigurePart(const engine::SceneObject& object);
// One of the three figure roots: "Stick(Clone)", "Stick2(Clone)" or "Stick3(Clone)".
bool isFigureRootName(const std::string& name);

// The figure on the part's parent, with no test of the part.
stick* figureOf(const engine::SceneObject& part);
// The figure of a part that passes the tag test (isFigurePart); none otherwise.
stick* figureOfPart(const engine::SceneObject& part);
// The figure on the part's parent when the parent passes the name test (isFigureRootName).
stick* figureByParentName(const engine::SceneObject& part);
// The figure on the part's parent when the parent is tagged "stick".
stick* figureByParentTag(const engine::SceneObject& part);

// The figure, if it stands; none otherwise.
stick* standingFigure(stick* figure);

}  // namespace game
