#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/services/PacedWebClient.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "engine/ui/InterfaceInput.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/BuildSettings.h"
#include "game/core/display.h"
#include "game/ui/loadPicture.h"
#include "platform/SceneRenderer.h"
#include "platform/SdlLibraries.h"
#include "platform/Video.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TestPictures.h"

namespace platform::testing {
namespace {

// The promotion's pictures live on a made-up host that the test client leads to the server.
constexpr const char* kPictureHost = "https://pictures.example.invalid";
constexpr const char* kLink1 = "https://one.example/winter-racer";
constexpr const char* kLink2 = "https://two.example/snow-castle";

std::string promotionText(const std::string& link1, const std::string& picture1,
                          const std::string& picture2 = "/second.png") {
    return "Winter promotions\r\nPOCETAK!!!" + link1 + "KRAJ!!!\r\nPOCETAK2!!!" + kPictureHost +
           picture1 + "KRAJ2!!!\r\nPOCETAK3!!!" + kLink2 + "KRAJ3!!!\r\nPOCETAK4!!!" +
           kPictureHost + picture2 + "KRAJ4!!!\r\n";
}

std::map<std::string, LoopbackReply> routes() {
    WebLimits defaults;
    std::string png = encodePattern(3, 2, Encoding::Png);
    std::string jpeg = encodePattern(16, 16, Encoding::Jpeg);
    return {
        {"/first.png", httpReply(200, png)},
        {"/truncated.jpg", httpReply(200, jpeg.substr(0, jpeg.size() - 2))},
        {"/truncated.gif", httpReply(200, tinyGif(2))},
        {"/thousand-scans.jpg", httpReply(200, progressiveJpeg(64, 64, 1000))},
        {"/second.png", httpReply(200, encodePattern(5, 4, Encoding::Png))},
        {"/bomb.gif", httpReply(200, tinyGif(65535))},
        {"/truncated.png", httpReply(200, png.substr(0, png.size() / 2))},
        {"/text/first", httpReply(200, promotionText(kLink1, "/first.png"))},
        {"/text/own-game",
         httpReply(200, promotionText(game::build::kAndroidStoreUrl, "/first.png"))},
        // A line break after the link makes it another address than the game's own.
        {"/text/own-game-with-line-break",
         httpReply(200,
                   promotionText(std::string(game::build::kAndroidStoreUrl) + "\n", "/first.png"))},
        {"/text/without-markers", httpReply(200, "Merry winter!")},
        {"/text/slow", {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nPOCETAK!!!", true}},
        {"/text/oversized", httpReply(200, promotionText(kLink1, "/first.png") +
                                               std::string(defaults.maxTextBytes, ' '))},
        {"/text/to-file", redirectReply("file:///etc/passwd")},
        {"/text/bomb", httpReply(200, promotionText(kLink1, "/bomb.gif"))},
        {"/text/truncated-picture", httpReply(200, promotionText(kLink1, "/truncated.png"))},
        {"/text/truncated-jpeg", httpReply(200, promotionText(kLink1, "/truncated.jpg"))},
        {"/text/truncated-gif", httpReply(200, promotionText(kLink1, "/truncated.gif"))},
        {"/text/thousand-scans", httpReply(200, promotionText(kLink1, "/thousand-scans.jpg"))},
        {"/text/missing-picture", httpReply(200, promotionText(kLink1, "/nowhere.png"))},
        {"/text/slow-picture", httpReply(200, promotionText(kLink1, "/slow.png"))},
        {"/slow.png", {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n\x89PNG", true}},
    };
}

// The sandbox scene with the real curl client, its promotion text served from `textPath` of the
// loopback server, and links recorded instead of opened. Downloads arrive as in a headless run, a
// fixed number of frames after they were asked for, so that every run sees the same frames.
class PromotionTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // The text, then the picture, each a fixed number of frames after it was asked for.
    static constexpr int kDownloadFrames = 2 * engine::PacedWebClient::kArrivalFrames;
    static constexpr int kPictureFrames = 5;  // one for each of the panel's four pictures, and one

    PromotionTest() {
        setenv("no_proxy", "127.0.0.1", 1);
        settingsDir =
            std::filesystem::temp_directory_path() /
            ("winter-sandbox-promotion-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        engine::SettingsStore::overrideDefaultFolder(settingsDir);
        engine::services().installLinkOpener(std::make_unique<RecordingOpener>(opened));
    }
    ~PromotionTest() override {
        engine::services().reset();
        engine::SettingsStore::overrideDefaultFolder({});
        std::filesystem::remove_all(settingsDir);
    }

    // The promotion text at textAddress comes from textPath; any other text address leads nowhere.
    void startRoom(const std::string& textPath,
                   const char* textAddress = game::build::kPromotionTextUrl) {
        auto client = std::make_unique<engine::PacedWebClient>(
            std::make_unique<LoopbackWebClient>(
                LoopbackWebClient::Rewrites{{textAddress, server.url(textPath)},
                                            {kPictureHost, server.url("")}},
                testLimits()),
            engine::PacedWebClient::Pacing::AfterFrames);
        web = client.get();
        engine::services().installWebClient(std::move(client));
        engine::installInterfaceInput(engine);
        game::registerScenes(engine);
        engine.loadSceneNow(game::kSandboxScene);
    }

    void frame() {
        engine::services().poll(kFrame);
        engine.runFrame(kFrame);
    }
    // Frames until both downloads have arrived, one way or the other, and then the few that the
    // panel stays hidden while its pictures are made.
    void settle() {
        for (int i = 0; i <= kDownloadFrames; ++i) frame();
        ASSERT_EQ(web->waiting(), 0u) << "a download has not arrived";
        for (int i = 0; i < kPictureFrames; ++i) frame();
    }

    engine::SceneObject& named(const std::string& name) {
        for (auto& o : engine.scene().objects()) {
            if (!o->destroyed() && o->name() == name) return *o;
        }
        ADD_FAILURE() << "no object " << name;
        return *engine.scene().objects().front();
    }
    game::loadPicture& promotion() { return *named("Promotion").getComponent<game::loadPicture>(); }
    const engine::Sprite& picture() { return promotion().imageToDisplay.get()->sprite; }

    // What a player sees of the promotion, all of it or none of it.
    void expectShown(bool shown) {
        EXPECT_EQ(named("okvir").activeInHierarchy(), shown);
        EXPECT_EQ(named("Promotion").getComponent<engine::UiImage>()->enabled(), shown);
        EXPECT_EQ(named("text").getComponent<engine::UiText>()->enabled(), shown);
        EXPECT_EQ(picture() != nullptr, shown);
    }

    // Whether the hidden panel is being made ready for drawing.
    bool preparing() {
        return named("Promotion").getComponent<engine::UiRect>()->prepareWhileHidden;
    }

    engine::UiRect::ScreenRect screenRectOf(const std::string& name) {
        return named(name).getComponent<engine::UiRect>()->screenRect();
    }
    // A finger put down and lifted, through the interface's own picking.
    void tap(engine::Vec2 at) {
        engine.input().push({engine::PointerEvent::Kind::Down, 0, at});
        frame();
        engine.input().push({engine::PointerEvent::Kind::Up, 0, at});
        frame();
    }
    void tapPicture() { tap(screenRectOf("picture").centre()); }

    // The real renderer drawing the room off-screen, as the game draws each frame.
    struct OffscreenDrawing {
        explicit OffscreenDrawing(engine::Engine& drawn) : room(drawn) {
            room.setViewportSize(video->drawableSize());
        }
        // Waits for the pictures handed to the worker thread, as a frame long enough for them
        // would.
        void draw() {
            renderer.draw(room.scene());
            renderer.endFrame();
            renderer.waitForPrepared();
        }
        engine::Engine& room;
        SdlLibraries sdl;
        std::unique_ptr<Video> video = Video::openOffscreen(640, 360);
        SceneRenderer renderer{video->renderer()};
    };

    std::filesystem::path settingsDir;
    std::vector<std::string> opened;
    LoopbackServer server{routes()};
    engine::Engine engine;
    engine::PacedWebClient* web = nullptr;
};

TEST_F(PromotionTest, ThePictureIsShownFramedAndATapOpensItsLink) {
    startRoom("/text/first");
    settle();
    expectShown(true);
    EXPECT_FALSE(preparing());
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(picture()->nativePixels, (engine::Vec2{3, 2}));
    EXPECT_EQ(picture()->image->rgba, patternRgba(3, 2));
    EXPECT_EQ(picture()->pivot, (engine::Vec2{0, 0}));
    tapPicture();
    EXPECT_EQ(opened, std::vector<std::string>{kLink1});
}

// Only the picture and the close mark take a tap; the rest of the panel passes it to the room.
TEST_F(PromotionTest, TapsBesideThePicturePassToTheRoomAndTheCloseMarkPutsThePanelAway) {
    startRoom("/text/first");
    settle();
    expectShown(true);
    engine::UiRect::ScreenRect panel = screenRectOf("Promotion");
    engine::UiRect::ScreenRect shown = screenRectOf("picture");
    engine::UiRect::ScreenRect close = screenRectOf("promoClose");
    EXPECT_LT((close.max - close.min).x, (shown.max - shown.min).x / 4) << "a small mark";
    for (float u = 0.02f; u < 1; u += 0.06f) {
        for (float v = 0.02f; v < 1; v += 0.06f) {
            engine::Vec2 at = {panel.min.x + u * (panel.max.x - panel.min.x),
                               panel.min.y + v * (panel.max.y - panel.min.y)};
            SCOPED_TRACE(std::to_string(at.x) + " " + std::to_string(at.y));
            engine::SceneObject* hit = engine::controlAt(engine.scene(), at);
            std::string name = hit ? hit->name() : "";
            if (close.contains(at))
                EXPECT_EQ(name, "promoClose");
            else if (shown.contains(at))
                EXPECT_EQ(name, "picture");
            else
                EXPECT_FALSE(hit && hit->isDescendantOf(named("PromotionCanvas"))) << name;
        }
    }
    tap(close.centre());
    EXPECT_FALSE(named("Promotion").activeInHierarchy());
    EXPECT_TRUE(opened.empty()) << "closing opens nothing";
    EXPECT_EQ(engine::controlAt(engine.scene(), shown.centre()), nullptr);
}

TEST_F(PromotionTest, IosReadsItsOwnPromotionText) {
    engine::services().posePlatform(engine::PlatformKind::IOS);
    startRoom("/text/first", game::build::kIosPromotionTextUrl);
    settle();
    expectShown(true);
}

TEST_F(PromotionTest, OtherPlatformsDoNotReadTheIosText) {
    startRoom("/text/first", game::build::kIosPromotionTextUrl);
    settle();
    expectShown(false);
}

// The first promotion advertises this very game, so the second one is shown and opened.
TEST_F(PromotionTest, TheGamesOwnPageShowsTheSecondPromotion) {
    startRoom("/text/own-game");
    settle();
    expectShown(true);
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(picture()->nativePixels, (engine::Vec2{5, 4}));
    tapPicture();
    EXPECT_EQ(opened, std::vector<std::string>{kLink2});
}

TEST_F(PromotionTest, ALinkWithALineBreakIsNotTheGamesOwnPage) {
    startRoom("/text/own-game-with-line-break");
    settle();
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(picture()->nativePixels, (engine::Vec2{3, 2}));
    // The first link is opened as it stands, and the address guard refuses its line break.
    tapPicture();
    EXPECT_TRUE(opened.empty());
}

// The panel is made ready while the picture is on its way, drawn by the real renderer, yet
// nothing of it shows; when the download then fails it stays hidden and is no longer prepared.
TEST_F(PromotionTest, ThePanelPreparedAheadShowsNothingAndAFailureEndsIt) {
    OffscreenDrawing drawing(engine);
    startRoom("/text/slow-picture");
    for (int i = 0; i < 10; ++i) {
        frame();
        drawing.draw();
    }
    EXPECT_TRUE(preparing());
    expectShown(false);
    EXPECT_GE(drawing.renderer.textureCount(), 3u) << "the panel, its frame and its caption";
    settle();
    drawing.draw();
    EXPECT_FALSE(preparing());
    expectShown(false);
    promotion().onPictureUrlClick();
    EXPECT_TRUE(opened.empty());
}

// Everything the promotion draws, its picture included, is made into textures while it is still
// hidden, so the frame it appears in makes none.
TEST_F(PromotionTest, TheFrameThePromotionAppearsInMakesNoTexture) {
    OffscreenDrawing drawing(engine);
    startRoom("/text/first");
    size_t texturesBefore = 0;
    for (int i = 0; i <= kDownloadFrames + kPictureFrames && !named("okvir").activeInHierarchy();
         ++i) {
        drawing.draw();
        texturesBefore = drawing.renderer.textureCount();
        frame();
    }
    expectShown(true);
    drawing.draw();
    EXPECT_EQ(drawing.renderer.textureCount(), texturesBefore);
}

TEST_F(PromotionTest, ATapBeforeThePictureHasArrivedDoesNothing) {
    startRoom("/text/slow-picture");
    for (int i = 0; i < 10; ++i) frame();
    promotion().onPictureUrlClick();
    tapPicture();
    EXPECT_TRUE(opened.empty());
    expectShown(false);
}

// Every failure leaves nothing shown, taps ignored and the room playing on.
TEST_F(PromotionTest, FailuresLeaveItIdleAndTheGameRunning) {
    for (const char* path :
         {"/text/missing", "/text/without-markers", "/text/slow", "/text/oversized",
          "/text/to-file", "/text/bomb", "/text/truncated-picture", "/text/truncated-jpeg",
          "/text/truncated-gif", "/text/thousand-scans", "/text/missing-picture"}) {
        SCOPED_TRACE(path);
        startRoom(path);
        settle();
        expectShown(false);
        EXPECT_FALSE(preparing());
        promotion().onPictureUrlClick();
        EXPECT_TRUE(opened.empty());
        long long before = engine.time().frameCount;
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_EQ(engine.time().frameCount, before + 30);
        EXPECT_NE(game::display::find(), nullptr);
        EXPECT_FALSE(engine.scene().findWithTag("telo1").empty());
    }
}

}  // namespace
}  // namespace platform::testing
