/*
 * Tests how sprites get their size, from SVG files under an asset root or from pixels in memory,
 * and how sorting layers are ranked. Each file test writes small SVGs into its own temporary
 * folder, points the asset root there and loads them by name without the extension.
 */
#include "engine/graphics/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/graphics/SpriteRenderer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SpriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The asset root is set for the whole process, so the old one is kept here and put back in
        // TearDown for the tests that follow.
        previousRoot_ = assetRoot();
        // Test cases may run side by side in separate processes: one folder each.
        root_ = fs::temp_directory_path() /
                ("sprite-test-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 "-" + std::to_string(::getpid()));
        // The names in the tests contain "set/", and an ofstream creates files but no folders.
        fs::create_directories(root_ / "assets" / "sprites" / "set");
        setAssetRoot(root_.string());
    }
    void TearDown() override {
        setAssetRoot(previousRoot_);
        fs::remove_all(root_);
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // a load that follows reads the whole text.
        std::ofstream(root_ / "assets" / "sprites" / (name + ".svg")) << text;
    }

    fs::path root_;
    std::string previousRoot_;
};

TEST_F(SpriteTest, NativeSizeComesFromTheRootElement) {
    struct Case {
        const char* name;
        const char* svg;
        Vec2 pixels;
    };
    // Width and height win over the viewBox, as 12 by 20 does over 6 by 10. The viewBox serves
    // when they are absent or percentages, and its numbers may be parted by commas. In the last
    // case stroke-width must not be taken for width.
    const Case cases[] = {
        {"set/plain",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)",
         {64, 32}},
        {"set/px", "<svg width='12px' height='20px' viewBox='0 0 6 10'>", {12, 20}},
        {"set/viewbox", R"(<?xml version="1.0"?><svg viewBox="0 0 128,96">)", {128, 96}},
        {"set/percent", R"(<svg width="100%" height="100%" viewBox="0 0 40 30">)", {40, 30}},
        {"set/multiline", "<svg\n  stroke-width=\"2\"\n  width=\"48\"\n  height=\"16\">", {48, 16}},
    };
    for (const Case& c : cases) {
        write(c.name, std::string(c.svg) + "<rect/></svg>");
        Sprite sprite = loadSprite(c.name);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sprite->name, c.name);
        EXPECT_FALSE(sprite->placeholder());
        EXPECT_EQ(sprite->nativePixels, c.pixels);
        // A loaded file counts 64 pixels to a world unit, so 64 by 32 becomes 1 by 0.5.
        EXPECT_EQ(sprite->worldSize(), c.pixels / 64.0f);
    }
}

TEST_F(SpriteTest, MissingOrUnreadableFilesGiveAOneUnitPlaceholder) {
    write("set/broken", "<html>no picture here</html>");
    write("set/sizeless", "<svg xmlns='http://www.w3.org/2000/svg'><rect/></svg>");
    // The three names stand for a file that does not exist, one that is not SVG, and an SVG that
    // gives no size. A failed load still returns a sprite that can be used.
    for (const char* name : {"set/absent", "set/broken", "set/sizeless"}) {
        Sprite sprite = loadSprite(name);
        SCOPED_TRACE(name);
        EXPECT_TRUE(sprite->placeholder());
        EXPECT_EQ(sprite->worldSize(), (Vec2{1, 1}));
    }
}

TEST_F(SpriteTest, LoadingTwiceSharesOneSprite) {
    write("set/once", "<svg width='8' height='8'></svg>");
    EXPECT_EQ(loadSprite("set/once"), loadSprite("set/once"));
}

TEST(SpriteFromImageTest, SizeComesFromThePixels) {
    // Four bytes a pixel. At 100 pixels to a unit, 200 by 100 measures 2 by 1.
    auto image = std::make_shared<Image>(Image{200, 100, std::vector<uint8_t>(200 * 100 * 4)});
    Sprite sprite = spriteFromImage("promo", image, 100);
    EXPECT_FALSE(sprite->placeholder());
    EXPECT_EQ(sprite->worldSize(), (Vec2{2, 1}));
}

TEST(SortingLayerTest, DefaultThenSceneLayersThenInterface) {
    addSortingLayer("Front");
    addSortingLayer("Front");  // adding again changes nothing
    EXPECT_LT(sortingLayerRank("Default"), sortingLayerRank("Front"));
    EXPECT_LT(sortingLayerRank("Front"), sortingLayerRank("ui"));
    // An unknown layer name is no error and ranks as Default.
    EXPECT_EQ(sortingLayerRank("never added"), sortingLayerRank("Default"));
}

}  // namespace
}  // namespace engine
