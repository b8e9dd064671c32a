#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Twice the signed area: positive for counter-clockwise outlines.
float signedArea2(const std::vector<Vec2>& outline);
bool isConvex(const std::vector<Vec2>& outline);
// Splits a simple polygon into convex pieces of at most maxPoints points: the outline itself if
// it is convex and small enough, else triangles by ear clipping. Degenerate outlines give none.
std::vector<std::vector<Vec2>> convexPieces(std::vector<Vec2> outline, size_t maxPoints);

}  // namespace engine
