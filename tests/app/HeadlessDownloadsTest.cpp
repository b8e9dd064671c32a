// Headless play with the promotion served from loopback: its downloads arrive at frames fixed by
// the game's own time, or where a recording says, never when the network or the machine happens
// to finish them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Game.h"
#include "app/Scenario.h"
#include "game/BuildSettings.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestPictures.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using platform::testing::Encoding;
using platform::testing::LoopbackServer;
using platform::testing::LoopbackWebClient;

constexpr const char* kPictureHost = "https://pictures.example.invalid";

std::map<std::string, platform::testing::LoopbackReply> routes() {
    using platform::testing::httpReply;
    return {
        {"/promotion.txt",
         httpReply(200, std::string("POCETAK!!!https://one.example/KRAJ!!!POCETAK2!!!") +
                            kPictureHost +
                            "/picture.jpg"
                            "KRAJ2!!!POCETAK3!!!https://two.example/KRAJ3!!!POCETAK4!!!" +
                            kPictureHost + "/picture.jpg" + "KRAJ4!!!")},
        // Larger than the promotion shows it, so that it is decoded and scaled down on the worker.
        {"/picture.jpg",
         httpReply(200, platform::testing::encodePattern(1024, 768, Encoding::Jpeg))},
    };
}

class HeadlessDownloadsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("no_proxy", "127.0.0.1", 1);
        folder = fs::temp_directory_path() /
                 ("headless-downloads-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string read(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Plays the scenario headless, as the program would with `--seed 7`, its downloads led to
    // the loopback server.
    void play(const std::string& scenarioText, const std::string& record = "") {
        ParsedScenario parsed = parseScenario(scenarioText, "play.txt");
        ASSERT_EQ(parsed.error, "");
        for (ScenarioCommand& command : parsed.scenario.commands)
            if (command.kind == ScenarioCommand::Kind::Dump)
                command.text = (folder / command.text).string();
        Options options;
        options.headless = true;
        options.seed = parsed.scenario.seed.value_or(7);
        options.scene = parsed.scenario.scene;
        options.settingsDir = (folder / ("settings-" + std::to_string(games++))).string();
        if (!record.empty()) options.record = (folder / record).string();
        std::string error;
        auto downloads = std::make_unique<LoopbackWebClient>(
            LoopbackWebClient::Rewrites{
                {game::build::kPromotionTextUrl, server.url("/promotion.txt")},
                {kPictureHost, server.url("")}},
            platform::testing::testLimits());
        std::unique_ptr<Game> game = Game::create(options, error, std::move(downloads));
        ASSERT_NE(game, nullptr) << error;
        EXPECT_EQ(game->run(&parsed.scenario), 0);
    }
    // Whether the dump shows the promotion's picture.
    bool pictureShown(const std::string& dumpFile) {
        nlohmann::json dump = nlohmann::json::parse(read(dumpFile));
        for (const auto& object : dump["objects"]) {
            if (object["name"] != "Promotion") continue;
            for (const auto& component : object["components"])
                if (component["type"] == "loadPicture") return component["fields"]["loadedImg"];
        }
        ADD_FAILURE() << "no promotion in " << dumpFile;
        return false;
    }

    LoopbackServer server{routes()};
    fs::path folder;
    int games = 0;
};

TEST_F(HeadlessDownloadsTest, TheSameSeedAndScenarioDumpTheSameBytesWithThePromotionArriving) {
    const std::string scenario =
        "press PlayButton\nwait 0.5\ndump early.json\nwait 1.5\ndump late.json\n";
    play(scenario);
    std::string early = read("early.json");
    std::string late = read("late.json");
    EXPECT_FALSE(pictureShown("early.json"));
    EXPECT_TRUE(pictureShown("late.json"));
    play(scenario);
    EXPECT_EQ(read("early.json"), early);
    EXPECT_EQ(read("late.json"), late);
}

// The downloads of a recording arrive at the frames it names, here sooner than a headless run
// would let them.
TEST_F(HeadlessDownloadsTest, ARecordingsDownloadsArriveInItsPlaybackWhereTheyArrivedInThePlay) {
    play(
        "downloads listed\n"
        "down @PlayButton\nup\n"
        "wait 0.1\narrive 1\nwait 0.1\narrive 2\nwait 0.1\n"
        "dump played.json\n",
        "recorded.txt");
    std::string recording = read("recorded.txt");
    EXPECT_NE(recording.find("downloads listed\n"), std::string::npos);
    EXPECT_NE(recording.find("arrive 2\n"), std::string::npos);
    play(recording + "dump replayed.json\n");
    EXPECT_TRUE(pictureShown("played.json"));
    EXPECT_EQ(read("replayed.json"), read("played.json"));
}

}  // namespace
}  // namespace app
