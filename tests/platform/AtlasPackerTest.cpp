#include "platform/AtlasPacker.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

bool overlap(const AtlasPacker::Place& a, const AtlasPacker::Place& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Fills the sheet with rectangles of these sizes, in turn, until one no longer fits.
std::vector<AtlasPacker::Place> fill(AtlasPacker& packer, const std::vector<int>& sides) {
    std::vector<AtlasPacker::Place> placed;
    for (size_t i = 0;; ++i) {
        int side = sides[i % sides.size()];
        auto place = packer.allocate(side, side + 3);
        if (!place) return placed;
        placed.push_back(*place);
    }
}

TEST(AtlasPackerTest, PlacesStayOnTheSheetAndNeverOverlap) {
    const std::vector<std::vector<int>> mixes = {{10}, {30, 7, 64}, {100, 3}, {250}};
    for (const auto& sides : mixes) {
        SCOPED_TRACE(::testing::Message() << "first side " << sides.front());
        AtlasPacker packer(256, 256);
        std::vector<AtlasPacker::Place> placed = fill(packer, sides);
        ASSERT_FALSE(placed.empty());
        for (size_t i = 0; i < placed.size(); ++i) {
            const auto& p = placed[i];
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x + p.width, 256);
            EXPECT_LE(p.y + p.height, 256);
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(p, placed[j])) << i << " " << j;
        }
    }
}

TEST(AtlasPackerTest, RefusesWhatCannotFit) {
    AtlasPacker packer(64, 32);
    EXPECT_FALSE(packer.allocate(65, 10));
    EXPECT_FALSE(packer.allocate(10, 33));
    EXPECT_FALSE(packer.allocate(0, 10));
    EXPECT_TRUE(packer.allocate(64, 32));
    EXPECT_FALSE(packer.allocate(1, 1)) << "the sheet is full";
}

TEST(AtlasPackerTest, ReleasedPlacesAreUsedAgain) {
    AtlasPacker packer(128, 128);
    std::vector<AtlasPacker::Place> placed = fill(packer, {29});
    ASSERT_EQ(placed.size(), 16u);  // four shelves of four
    // A hole in the middle of a shelf takes the next rectangle of its size.
    packer.release(placed[5]);
    auto again = packer.allocate(29, 32);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->x, placed[5].x);
    EXPECT_EQ(again->y, placed[5].y);
    // Neighbouring holes join: two freed places side by side take one twice as wide.
    packer.release(placed[8]);
    packer.release(placed[9]);
    auto wide = packer.allocate(58, 30);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->x, placed[8].x);
    EXPECT_EQ(wide->y, placed[8].y);
}

TEST(AtlasPackerTest, AnEmptiedSheetTakesAnyShapeAgain) {
    AtlasPacker packer(128, 128);
    std::vector<AtlasPacker::Place> placed = fill(packer, {13});
    EXPECT_FALSE(packer.allocate(128, 100));
    for (const auto& p : placed) packer.release(p);
    EXPECT_TRUE(packer.empty());
    // The shelves went with their last pictures, so the whole height is free for one.
    EXPECT_TRUE(packer.allocate(128, 128));
}

}  // namespace
}  // namespace platform
