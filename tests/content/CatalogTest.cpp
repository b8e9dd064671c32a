#include "content/items/Catalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace game {
namespace {

// The longest name that fits under a card in one line.
constexpr size_t kLongestLabel = 10;

TEST(CatalogTest, EveryCardHasAShortNameAndAPictureOfItsOwn) {
    std::set<std::string> labels, pictures;
    for (const CatalogEntry& entry : catalog()) {
        SCOPED_TRACE(entry.item->name);
        std::string label(cardLabel(*entry.item));
        EXPECT_FALSE(label.empty());
        EXPECT_LE(label.size(), kLongestLabel);
        EXPECT_TRUE(labels.insert(label).second) << label << " names two cards";
        EXPECT_TRUE(pictures.insert(entry.card).second) << entry.card << " shows on two cards";
    }
}

}  // namespace
}  // namespace game
