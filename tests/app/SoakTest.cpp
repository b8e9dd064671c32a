// Random games through the real program, headless: the soak's own checks are the tests.
#include "app/SoakPlayer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <box2d/box2d.h>
#include "app/Game.h"
#include "app/StateDump.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// About two game minutes over a few seeds; `winter-sandbox --soak --minutes N` plays longer.
constexpr uint32_t kSeeds[] = {1, 2, 3, 4};
constexpr double kMinutesEach = 0.5;
// Long enough for a delete-all after the fault is planted.
constexpr double kPlantedMinutes = 2;

class SoakTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("soak-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Each game keeps its settings apart, so that one game's choices never start another's.
    std::unique_ptr<Game> openGame(uint32_t seed) {
        Options options;
        options.headless = true;
        options.seed = seed;
        options.settingsDir = (folder_ / ("settings-" + std::to_string(games_++))).string();
        std::string error;
        std::unique_ptr<Game> game = Game::create(options, error);
        EXPECT_NE(game, nullptr) << error;
        return game;
    }
    fs::path folder_;
    int games_ = 0;
};

TEST_F(SoakTest, RandomGamesLeaveTheRoomAsItWasAfterEveryDeleteAll) {
    int checked = 0;
    for (uint32_t seed : kSeeds) {
        std::unique_ptr<Game> game = openGame(seed);
        ASSERT_NE(game, nullptr);
        SoakPlayer player(*game, seed);
        // Kept as it goes, so that a crash leaves the game that led to it.
        const std::string file =
            (fs::current_path() / ("soak-" + std::to_string(seed) + ".txt")).string();
        player.keepGameIn(file);
        std::string failure = player.play(kMinutesEach);
        if (!failure.empty())
            ADD_FAILURE() << failure << "; the game is in " << file;
        else
            fs::remove(file);
        checked += player.deleteAlls();
    }
    EXPECT_GE(checked, static_cast<int>(std::size(kSeeds) * 2)) << "too few checks to count";
}

// A host that plants a fault once the room has settled, as a mistaken game would.
class FaultyGame : public ScenarioHost {
  public:
    FaultyGame(Game& game, std::function<void(engine::Engine&)> fault)
        : game_(game), fault_(std::move(fault)) {}
    engine::Engine& engine() override { return game_.engine(); }
    bool frame(float seconds) override {
        bool going = game_.frame(seconds);
        // Once in every room, since going back to the menu takes the room and its fault away.
        game::display* hub = game::display::find();
        if (hub && room_.get() != hub) {
            room_ = hub;
            roomFrames_ = 0;
        }
        if (hub && ++roomFrames_ == kPlantAfterFrames) fault_(game_.engine());
        return going;
    }
    bool screenshot(const std::string& path) override { return game_.screenshot(path); }

  private:
    static constexpr int kPlantAfterFrames = 300;
    Game& game_;
    std::function<void(engine::Engine&)> fault_;
    engine::Ref<game::display> room_;
    int roomFrames_ = 0;
};

TEST_F(SoakTest, PlantedFaultsAreFoundAndNamedWithTheirSeedAndStep) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&)> plant;
        const char* found;
    };
    const Case cases[] = {
        {"an object that delete-all leaves behind",
         [](engine::Engine& e) { e.scene().createObject("planted(Clone)"); },
         "'planted(Clone)' was left behind"},
        {"a physics body that no object owns",
         [](engine::Engine& e) {
             b2BodyDef stray;
             e.scene().physics().world().CreateBody(&stray);
         },
         "bodies, the room's own are"},
        {"slow motion that never ends",
         [](engine::Engine& e) {
             e.time().timeScale = 0.25f;
             e.time().fixedDeltaTime = 0.005f;
         },
         "after slow motion ran out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string failures[2];
        for (std::string& failure : failures) {
            std::unique_ptr<Game> game = openGame(3);
            ASSERT_NE(game, nullptr);
            FaultyGame faulty(*game, c.plant);
            SoakPlayer player(faulty, 3);
            failure = player.play(kPlantedMinutes);
        }
        EXPECT_TRUE(failures[0].starts_with("seed 3 step ")) << failures[0];
        EXPECT_NE(failures[0].find("after delete-all"), std::string::npos) << failures[0];
        EXPECT_NE(failures[0].find(c.found), std::string::npos) << failures[0];
        EXPECT_EQ(failures[1], failures[0]) << "the same seed finds it at the same step";
    }
}

TEST_F(SoakTest, ACrashNamesItsSeedAndStepAndLeavesTheGameOnDisk) {
    const std::string file = (folder_ / "soak-3.txt").string();
    EXPECT_DEATH(
        {
            std::unique_ptr<Game> game = openGame(3);
            FaultyGame faulty(*game, [](engine::Engine&) { std::raise(SIGSEGV); });
            SoakPlayer player(faulty, 3);
            player.keepGameIn(file);
            player.play(kPlantedMinutes);
        },
        "soak seed 3 step [0-9]+ crashed; the game is in .*soak-3.txt");
    std::ifstream kept(file);
    std::string header;
    std::getline(kept, header);
    std::getline(kept, header);
    EXPECT_EQ(header, "seed 3");
}

// The soak's game is a scenario: played back with its seed it reaches the same state.
TEST_F(SoakTest, TheRecordedGameReplaysToTheSameState) {
    std::string recording;
    std::string dumped;
    {
        std::unique_ptr<Game> game = openGame(5);
        ASSERT_NE(game, nullptr);
        SoakPlayer player(*game, 5);
        ASSERT_EQ(player.play(0.2), "");
        recording = player.recording();
        dumped = dumpState(game->engine()).dump();
    }
    ParsedScenario parsed = parseScenario(recording, "soak-5.txt");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.scenario.seed, 5u);
    std::unique_ptr<Game> replay = openGame(*parsed.scenario.seed);
    ASSERT_NE(replay, nullptr);
    ASSERT_EQ(runScenario(parsed.scenario, *replay), "");
    EXPECT_EQ(dumpState(replay->engine()).dump(), dumped);
}

}  // namespace
}  // namespace app
