/*
 * Checks that convexPieces cuts an outline into convex, counter-clockwise pieces of at most 8
 * corners. The summed area shows that nothing was lost or covered twice.
 */
#include <gtest/gtest.h>

#include "engine/core/Polygon.h"

namespace engine {
namespace {

struct PieceCase {
    const char* what;
    std::vector<Vec2> outline;
    size_t expectedPieces;
};

class PolygonTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(PolygonTest, SplitsIntoConvexCounterClockwisePiecesThatCoverTheArea) {
    const PieceCase& c = GetParam();
    auto pieces = convexPieces(c.outline, 8);
    EXPECT_EQ(pieces.size(), c.expectedPieces) << c.what;
    float area = 0;
    for (const auto& piece : pieces) {
        EXPECT_TRUE(isConvex(piece)) << c.what;
        EXPECT_GT(signedArea2(piece), 0) << c.what;
        EXPECT_LE(piece.size(), 8u) << c.what;
        area += signedArea2(piece);
    }
    // signedArea2 is negative for a clockwise outline, hence the fabs; both sides use the same
    // measure, so its factor doesn't matter.
    EXPECT_NEAR(area, std::fabs(signedArea2(c.outline)), 1e-4) << c.what;
}

std::vector<Vec2> circleOf(int n) {
    std::vector<Vec2> points;
    for (int i = 0; i < n; ++i) points.push_back(rotated({1, 0}, 360.0f * i / n));
    return points;
}

// Convex outlines within the limit stay whole. The L shape and the twelve-sided one come out as
// corners - 2 pieces, 4 and 10; a flat outline has no area and gives none.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolygonTest,
    ::testing::Values(PieceCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
                      PieceCase{"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
                      PieceCase{"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
                      PieceCase{"twelve-sided", circleOf(12), 10},
                      PieceCase{"flat", {{0, 0}, {1, 0}, {2, 0}}, 0}));

}  // namespace
}  // namespace engine
