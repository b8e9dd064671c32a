#include "app/Game.h"

#include <SDL.h>

#include <cstdio>
#include <iomanip>
#include <random>
#include <sstream>

#include "app/Quote.h"
#include "app/SoakPlayer.h"
#include "content/kit/SoundRecipes.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Random.h"
#include "engine/graphics/AssetRoot.h"
#include "engine/graphics/InstantReplay.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "engine/ui/InterfaceInput.h"
#include "platform/MainLoop.h"
#include "platform/MixerAudio.h"
#include "platform/PlatformServices.h"

namespace app {
namespace {

// The ticks are unsigned, so `from` must not be later than `to`, or the difference wraps to a huge
// number. At 10,000,000 ticks a second, 166,667 ticks come to about 0.0167 s.
double secondsBetween(uint64_t from, uint64_t to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Keeps trailing zeros so that the overlay's columns stay steady: fixed(60, 1) gives "60.0".
std::string fixed(double value, int decimals) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(decimals) << value;
    return out.str();
}

void loadGameSounds() {
    for (const game::NamedSound& named : game::soundRecipes())
        engine::addSound(named.name, named.recipe);
}

// The art from --assets, or found beside the program; placeholders for every sprite would only
// hide that it is missing.
bool findArt(const std::string& given, std::string& error) {
    std::vector<std::string> places =
        given.empty() ? engine::assetPlaces(engine::programFolder()) : std::vector{given};
    if (std::optional<std::string> root = engine::findAssetRoot(places)) {
        engine::setAssetRoot(*root);
        return true;
    }
    error = "cannot find the art: looked for assets/sprites in";
    for (const std::string& place : places) error += " " + (given.empty() ? place : quote(place));
    if (places.empty()) error += " the program's folder, which the system does not tell";
    if (given.empty()) error += " (--assets DIR names the folder that holds assets/)";
    return false;
}

// The paced downloads the game installed, unless something has put another client in their place.
engine::PacedWebClient* pacedDownloads() {
    return dynamic_cast<engine::PacedWebClient*>(&engine::services().web());
}

}  // namespace

// Cannot fail; the steps that can are in start(), which is able to report a reason.
Game::Game(const Options& options) : options_(options) {}

// Members go in reverse order of declaration: the recorder detaches from the engine's input while
// the engine still exists, the scene renderer goes before the video it draws through, and the SDL
// libraries outlast them all.
Game::~Game() = default;

std::unique_ptr<Game> Game::create(const Options& options, std::string& error,
                                   std::unique_ptr<engine::WebClient> downloads) {
    std::unique_ptr<Game> game(new Game(options));
    return game->start(error, std::move(downloads)) ? std::move(game) : nullptr;
}

// A window's frames take the downloads as they finish. Headless frames, which nobody sees, take
// them at frames of their own: a fixed number after they were asked for, with no limit to how
// fast they may arrive.
engine::PacedWebClient& Game::installDownloads(std::unique_ptr<engine::WebClient> downloads) {
    using Pacing = engine::PacedWebClient::Pacing;
    if (!downloads) downloads = platform::openPlatformWebClient(options_.headless);
    auto paced = std::make_unique<engine::PacedWebClient>(
        std::move(downloads), options_.headless ? Pacing::AfterFrames : Pacing::AsFinished);
    engine::PacedWebClient& installed = *paced;
    engine::services().installWebClient(std::move(paced));
    return installed;
}

bool Game::start(std::string& error, std::unique_ptr<engine::WebClient> downloads) {
    if (!findArt(options_.assets, error)) return false;
    if (options_.headless) {
        video_ = platform::Video::openOffscreen(options_.screenWidth, options_.screenHeight);
        if (!video_) error = std::string("cannot make an off-screen picture: ") + SDL_GetError();
    } else {
        std::string reason;
        video_ = platform::Video::openWindow("Winter Sandbox", reason);
        if (!video_)
            error = "there is no display (" + reason + "); use --headless to run without a window";
    }
    if (!video_) return false;
    renderer_ = std::make_unique<platform::SceneRenderer>(video_->renderer());
    // Headless runs never open a sound device; the silent back end keeps the same timing.
    if (!options_.headless) engine_.setAudio(platform::MixerAudio::open());
    if (options_.platform) engine::services().posePlatform(*options_.platform);
    engine::PacedWebClient& web = installDownloads(std::move(downloads));
    // A scenario must never start a real browser.
    if (!options_.headless)
        engine::services().installLinkOpener(platform::openPlatformLinkOpener());
    // A recording names its seed, so that its playback draws the same numbers.
    if (!options_.record.empty() && !options_.seed) options_.seed = std::random_device{}();
    if (options_.seed) engine::random().seed(*options_.seed);
    if (!options_.settingsDir.empty())
        engine::SettingsStore::overrideDefaultFolder(options_.settingsDir);
    engine_.time().targetFrameRate = 60;
    engine::installInterfaceInput(engine_);
    loadGameSounds();
    game::registerScenes(engine_);

    int scene = options_.scene.value_or(game::kStartScene);
    engine_.setViewportSize(video_->drawableSize());
    engine_.loadSceneNow(scene);
    if (engine_.sceneIndex() != scene) {
        error = "there is no scene " + std::to_string(scene);
        return false;
    }
    if (!options_.record.empty()) {
        recorder_ = std::make_shared<Recorder>(options_.record, engine_, *options_.seed, scene);
        web.setArrivalObserver([recorder = std::weak_ptr(recorder_)](int download) {
            if (auto alive = recorder.lock()) alive->arrived(download);
        });
    }
    if (recordingFailed(error)) return false;
    lastFrameStart_ = SDL_GetPerformanceCounter();
    return true;
}

bool Game::recordingFailed(std::string& reason) const {
    if (!recorder_ || recorder_->good()) return false;
    reason = "cannot write " + quote(options_.record);
    return true;
}

int Game::run(const Scenario* scenario) {
    std::string failure;
    // A recording's downloads arrive where it says, in the frames they arrived in the window.
    engine::PacedWebClient* web = pacedDownloads();
    if (web && scenario && scenario->downloadsListed && options_.headless)
        web->setPacing(engine::PacedWebClient::Pacing::Listed);
    if (scenario) {
        failure = runScenario(*scenario, *this);
    } else {
        platform::runMainLoop([this] { return frame(kScenarioFrameSeconds); });
    }
    if (failure.empty() && recordingFailed(failure)) failure = "winter-sandbox: " + failure;
    if (failure.empty()) return 0;
    std::fprintf(stderr, "%s\n", failure.c_str());
    return 1;
}

// Call once a frame, since it moves lastFrameStart_ on. The rate is smoothed, 95% old and 5% new:
// at 60 fps, one frame of 0.05 s gives 57 + 1 = 58. The first measured frame sets it outright, and
// a zero interval is skipped because it cannot be divided by.
float Game::frameSeconds(float headlessSeconds) {
    uint64_t now = SDL_GetPerformanceCounter();
    double real = secondsBetween(lastFrameStart_, now);
    lastFrameStart_ = now;
    if (real > 0) fps_ = fps_ > 0 ? fps_ * 0.95 + 0.05 / real : 1 / real;
    return options_.headless ? headlessSeconds : static_cast<float>(real);
}

bool Game::frame(float headlessSeconds) {
    uint64_t frameStart = SDL_GetPerformanceCounter();
    platform::FrameEvents events = events_.poll(engine_.input(), *video_);
    if (events.quit) return false;
    // Back closes a full-screen advertisement that shows, and does nothing else.
    engine::Input& input = engine_.input();
    bool adTookBack = input.backQueued() && engine::services().ads().closeOnBack();
    if (adTookBack) input.dropQueuedBack();
    // Back in the start menu leaves the game; in the room the game goes back to the menu itself.
    if (events.back && !adTookBack && engine_.sceneIndex() == game::kMenuScene) return false;
    if (events.overlayToggled) overlay_ = !overlay_;
    engine_.setViewportSize(video_->drawableSize());
    float seconds = frameSeconds(headlessSeconds);
    // Downloads arrive first, so that a recording notes them before the frame they arrived in.
    engine::services().poll(seconds);
    if (recorder_) recorder_->frame(seconds);
    engine_.runFrame(seconds);
    // Off-screen, nobody sees a frame until a screenshot asks for one.
    if (options_.headless) return true;
    draw();
    waitForNextFrame(frameStart);
    return true;
}

// Presenting counts as drawing: SDL's renderers do much of their work there.
void Game::draw() {
    uint64_t start = SDL_GetPerformanceCounter();
    // Right after the frame: what the replay collected this frame is the world as it stands.
    const engine::InstantReplay* replay = engine::InstantReplay::find(engine_.scene());
    renderer_->draw(engine_.scene(), replay ? replay->collectedThisFrame() : nullptr);
    if (overlay_) renderer_->drawOverlay(overlayLines());
    renderer_->endFrame();
    video_->present();
    drawMs_ = secondsBetween(start, SDL_GetPerformanceCounter()) * 1000;
}

std::vector<std::string> Game::overlayLines() {
    const engine::FrameStats& stats = engine_.stats();
    // Counts work and leaves out the wait for the next frame, so it can read 5 ms while the rate
    // stays at 60 fps.
    double frameMs = stats.physicsMs + stats.gameMs + drawMs_;
    return {
        fixed(fps_, 1) + " fps, " + fixed(frameMs, 2) + " ms a frame",
        "physics " + fixed(stats.physicsMsPerStep, 2) + " ms a step (" +
            std::to_string(stats.physicsSteps) + " this frame); game " + fixed(stats.gameMs, 2) +
            " ms; drawing " + fixed(drawMs_, 2) + " ms",
        std::to_string(engine_.scene().objectCount()) + " objects, " +
            std::to_string(engine_.scene().physics().bodyCount()) + " bodies",
    };
}

void Game::waitForNextFrame(uint64_t frameStart) {
    platform::waitForFrameEnd(frameStart, 1.0 / engine_.time().targetFrameRate);
}

void Game::arriveAtNextFrame(int download) {
    if (engine::PacedWebClient* web = pacedDownloads()) web->arriveAtNextPoll(download);
}

// Draws the scene afresh because headless frames skip draw(). The overlay stays out of the
// picture.
bool Game::screenshot(const std::string& path) {
    renderer_->draw(engine_.scene());
    return video_->savePng(path);
}

int runProgram(const Options& commandLine) {
    // A copy, so that the script's header can fill in the seed and scene the command line left
    // open.
    Options options = commandLine;
    ParsedScenario scenario;
    if (!options.script.empty()) {
        scenario = loadScenario(options.script);
        if (!scenario.error.empty()) {
            std::fprintf(stderr, "%s\n", scenario.error.c_str());
            return 1;
        }
        // The command line wins over what a recorded file asks for.
        if (!options.seed) options.seed = scenario.scenario.seed;
        if (!options.scene) options.scene = scenario.scenario.scene;
    }
    if (options.soak) return runSoak(options);
    std::string error;
    std::unique_ptr<Game> game = Game::create(options, error);
    if (!game) {
        std::fprintf(stderr, "winter-sandbox: %s\n", error.c_str());
        return 1;
    }
    // The scenario lives in this function, so the pointer stays good for the whole run.
    return game->run(options.script.empty() ? nullptr : &scenario.scenario);
}

}  // namespace app
