/*
 * Runs parsePromotionText over a table of texts in which four values sit between numbered start
 * and end markers. The result is all four values or nothing: one missing or misplaced marker
 * refuses the whole text. Most of the cases are built from the valid text that wellFormed()
 * returns and are compared with kPlain, changed just where their rule needs it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/ui/loadPicture.h"

namespace game {
namespace {

// Only the first link can be varied. The other three values are fixed to those in kPlain.
std::string wellFormed(const std::string& link1 = "https://a.example/1") {
    return "POCETAK!!!" + link1 + "KRAJ!!!POCETAK2!!!https://a.example/1.pngKRAJ2!!!" +
           "POCETAK3!!!https://b.example/2KRAJ3!!!POCETAK4!!!https://b.example/2.pngKRAJ4!!!";
}

struct MarkerCase {
    const char* name;
    std::string text;
    std::optional<PromotionText> expected;
};

const PromotionText kPlain{"https://a.example/1", "https://a.example/1.png", "https://b.example/2",
                           "https://b.example/2.png"};

TEST(PromotionTextTest, FieldsFollowTheMarkerRules) {
    // A field runs from the first start marker to the first end marker. With
    // "POCETAK!!!xPOCETAK!!!yKRAJ!!!" the value is therefore "xPOCETAK!!!y", and an extra
    // "KRAJ!!!" at the very front refuses a text that is otherwise valid. The erased lengths are
    // those of the markers: 10 characters for "POCETAK!!!" and 8 for "KRAJ3!!!".
    const std::vector<MarkerCase> cases = {
        {"in order", wellFormed(), kPlain},
        {"text before the first marker", "Merry winter!\nSee you.\n" + wellFormed(), kPlain},
        {"text between and after the fields",
         "POCETAK!!!https://a.example/1KRAJ!!! and POCETAK2!!!https://a.example/1.pngKRAJ2!!!\n"
         "--POCETAK3!!!https://b.example/2KRAJ3!!!~~POCETAK4!!!https://b.example/2.pngKRAJ4!!!"
         "\nbye",
         kPlain},
        {"trailing space and line break kept", wellFormed("https://a.example/1 \n"),
         PromotionText{"https://a.example/1 \n", kPlain.imgPic1, kPlain.urlPic2, kPlain.imgPic2}},
        {"line break inside a value kept", wellFormed("https://a.\nexample/1"),
         PromotionText{"https://a.\nexample/1", kPlain.imgPic1, kPlain.urlPic2, kPlain.imgPic2}},
        {"fields in reverse order",
         "POCETAK4!!!https://b.example/2.pngKRAJ4!!!POCETAK3!!!https://b.example/2KRAJ3!!!"
         "POCETAK2!!!https://a.example/1.pngKRAJ2!!!POCETAK!!!https://a.example/1KRAJ!!!",
         kPlain},
        {"repeated markers: the first occurrences count",
         wellFormed() + "POCETAK!!!https://evil.example/KRAJ!!!", kPlain},
        {"a repeated start marker inside a value",
         "POCETAK!!!xPOCETAK!!!yKRAJ!!!" + wellFormed().substr(wellFormed().find("POCETAK2")),
         PromotionText{"xPOCETAK!!!y", kPlain.imgPic1, kPlain.urlPic2, kPlain.imgPic2}},
        {"empty values",
         "POCETAK!!!KRAJ!!!POCETAK2!!!KRAJ2!!!POCETAK3!!!KRAJ3!!!POCETAK4!!!KRAJ4!!!",
         PromotionText{}},
        {"missing end marker", wellFormed().erase(wellFormed().find("KRAJ3!!!"), 8), std::nullopt},
        {"missing start marker", wellFormed().erase(0, 10), std::nullopt},
        {"end marker before its start marker", "KRAJ!!!" + wellFormed(), std::nullopt},
        {"markers in lower case", "pocetak!!!xkraj!!!", std::nullopt},
        {"empty text", "", std::nullopt},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<PromotionText> fields = parsePromotionText(c.text);
        // Presence is compared first, so past the next line both sides hold a value and can be
        // dereferenced.
        ASSERT_EQ(fields.has_value(), c.expected.has_value());
        if (!fields) continue;
        EXPECT_EQ(fields->urlPic1, c.expected->urlPic1);
        EXPECT_EQ(fields->imgPic1, c.expected->imgPic1);
        EXPECT_EQ(fields->urlPic2, c.expected->urlPic2);
        EXPECT_EQ(fields->imgPic2, c.expected->imgPic2);
    }
}

}  // namespace
}  // namespace game
