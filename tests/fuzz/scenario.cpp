// Scenario files come from players' bug reports and recordings: any bytes must parse to
// commands or to one short "FILE:LINE: reason", and what parses is played in the real room,
// headless, for a few seconds of game time. Nothing in the world may turn non-finite, the play's
// recording must read back, and a delete-all must leave the room as it was.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/Game.h"
#include "app/Recorder.h"
#include "app/RoomCheck.h"
#include "app/Scenario.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "game/core/display.h"

namespace {

namespace fs = std::filesystem;
using Kind = app::ScenarioCommand::Kind;

// Frames a scenario may play; what it asks beyond that is cut short.
constexpr int kFramesEach = 300;
// After delete-all, effects and slow motion run out within this many frames.
constexpr int kSettleFrames = 660;
constexpr int kSettleCheckEvery = 30;
// Messages quote short excerpts of their input.
constexpr size_t kLongestMessage = 240;

// Says what went wrong before libFuzzer keeps the input.
void failUnless(bool good, const std::string& what) {
    if (good) return;
    std::fprintf(stderr, "fuzz_scenario: %s\n", what.c_str());
    std::abort();
}

bool printable(std::string_view text) {
    for (unsigned char c : text) {
        if (c < ' ' || c > '~') return false;
    }
    return true;
}

struct Fixture {
    fs::path folder;
    std::unique_ptr<app::Game> game;
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// The real program: a small off-screen picture, no downloads, settings in a folder of its own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fixture& f = fixture();
    f.folder = fs::temp_directory_path() / ("fuzz-scenario-" + std::to_string(::getpid()));
    fs::create_directories(f.folder);
    std::atexit([] { fs::remove_all(fixture().folder); });
    app::Options options;
    options.headless = true;
    options.scene = game::kSandboxScene;
    options.screenWidth = 160;
    options.screenHeight = 90;
    options.settingsDir = (f.folder / "settings").string();
    std::string error;
    f.game = app::Game::create(options, error);
    failUnless(f.game != nullptr, error);
    engine::services().installWebClient(nullptr);
    return 0;
}

// Every body stays a number after every frame.
class CheckedHost : public app::ScenarioHost {
  public:
    CheckedHost(app::Game& game, app::Recorder& recorder) : game_(game), recorder_(recorder) {}
    engine::Engine& engine() override { return game_.engine(); }
    bool frame(float seconds) override {
        recorder_.frame(seconds);
        bool going = game_.frame(seconds);
        for (const auto& object : game_.engine().scene().objects()) {
            const engine::RigidBody* body = object->body();
            if (body && body->box2dBody())
                failUnless(engine::isFinite(body->position()),
                           "'" + object->name() + "' is no longer anywhere");
        }
        return going;
    }
    bool screenshot(const std::string& path) override { return game_.screenshot(path); }

  private:
    app::Game& game_;
    app::Recorder& recorder_;
};

// The same start for every input, so that a failing input fails alone.
void startAfresh(app::Game& game, const app::Scenario& scenario, const fs::path& folder) {
    engine::Engine& engine = game.engine();
    engine.time() = engine::Time{};
    engine.input() = engine::Input{};
    fs::remove_all(folder / "settings");
    engine::SettingsStore::overrideDefaultFolder(folder / "settings");
    engine::random().seed(scenario.seed.value_or(1));
    engine.loadSceneNow(scenario.scene == game::kMenuScene ? game::kMenuScene
                                                           : game::kSandboxScene);
}

// Cut to what is left of the frames; files go to the fixture's folder.
std::optional<app::ScenarioCommand> bounded(app::ScenarioCommand command, int& framesLeft,
                                            const fs::path& folder) {
    if (command.kind == Kind::Quit || framesLeft <= 0) return std::nullopt;
    if (command.kind == Kind::Screenshot) command.text = (folder / "shot.png").string();
    if (command.kind == Kind::Dump) command.text = (folder / "dump.json").string();
    bool counted =
        command.kind == Kind::Wait || command.kind == Kind::Frames || command.kind == Kind::Drag;
    if (counted) command.frames = std::min(command.frames, framesLeft);
    framesLeft -= counted ? std::max(command.frames, 1) : 1;
    return command;
}

// Deletes everything and waits for the room to be its own again.
void checkTheRoom(app::ScenarioRunner& runner, CheckedHost& host, const app::RoomCheck& baseline) {
    if (!baseline.stillLoaded() || !game::display::find()) return;
    app::ParsedScenario press = app::parseScenario("press deleteAllButton", "check");
    if (!runner.execute(press.scenario.commands.front()).empty()) return;
    for (int waited = 0;; waited += kSettleCheckEvery) {
        if (!baseline.stillLoaded()) return;  // a Back queued before the press left the room
        std::string problems = baseline.compare(host.engine());
        if (problems.empty()) return;
        failUnless(waited < kSettleFrames, "after delete-all: " + problems);
        for (int i = 0; i < kSettleCheckEvery; ++i) host.frame(app::kScenarioFrameSeconds);
    }
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    app::ParsedScenario parsed = app::parseScenario(text, "fuzz.txt");
    if (!parsed.error.empty()) {
        failUnless(parsed.error.starts_with("fuzz.txt:") &&
                       parsed.error.size() <= kLongestMessage && printable(parsed.error),
                   "a long or unprintable message: " + parsed.error);
        return 0;
    }
    for (const app::ScenarioCommand& command : parsed.scenario.commands) {
        // Numbers that reached a command are within the ranges the runner relies on.
        bool sane = command.line >= 1 && command.frames >= 0 && command.seconds >= 0 &&
                    command.seconds <= 3600 && command.event.fingerId >= 0 &&
                    app::isScenarioCoordinate(command.point.world) &&
                    app::isScenarioCoordinate(command.event.position);
        failUnless(sane, "line " + std::to_string(command.line) + " holds a number out of range");
    }

    Fixture& f = fixture();
    startAfresh(*f.game, parsed.scenario, f.folder);
    const fs::path recording = f.folder / "recording.txt";
    {
        app::Recorder recorder(recording.string(), f.game->engine(), 1,
                               f.game->engine().sceneIndex());
        CheckedHost host(*f.game, recorder);
        app::ScenarioRunner runner("fuzz.txt", host);
        app::RoomCheck baseline = app::RoomCheck::take(host.engine());
        int framesLeft = kFramesEach;
        for (const app::ScenarioCommand& command : parsed.scenario.commands) {
            std::optional<app::ScenarioCommand> cut = bounded(command, framesLeft, f.folder);
            if (!cut) break;
            // A command that cannot be carried out is skipped, so that the rest still plays.
            std::string failure = runner.execute(*cut);
            failUnless(failure.size() <= kLongestMessage && printable(failure),
                       "a long or unprintable message: " + failure);
        }
        checkTheRoom(runner, host, baseline);
    }
    // Whatever the play was, its recording reads back as a scenario.
    std::string error = app::parseScenario(readAll(recording), "recording.txt").error;
    failUnless(error.empty(), "the recording does not read back: " + error);
    return 0;
}
