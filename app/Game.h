#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Recorder.h"
#include "app/Scenario.h"
#include "engine/scene/Engine.h"
#include "engine/services/PacedWebClient.h"
#include "platform/EventPump.h"
#include "platform/SceneRenderer.h"
#include "platform/SdlLibraries.h"
#include "platform/Video.h"

namespace app {

// The running program: a window (or an off-screen picture when headless), the engine with the
// game's scenes and sounds, drawing, input and the performance overlay.
class Game final : public ScenarioHost {
  public:
    // Null, with the reason in `error`, when there is no art, no display or no such scene.
    // Downloads go through `downloads` when given (tests lead them to a server of their own),
    // else through curl.
    static std::unique_ptr<Game> create(const Options& options, std::string& error,
                                        std::unique_ptr<engine::WebClient> downloads = nullptr);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game() override;

    // Plays the scenario, or without one runs until the window is closed. The exit status.
    int run(const Scenario* scenario);

    engine::Engine& engine() override { return engine_; }
    // One frame: headless frames take the given length, a window's frames their real time.
    bool frame(float headlessSeconds) override;
    bool screenshot(const std::string& path) override;
    void arriveAtNextFrame(int download) override;
    // False once --record could not write its file; the reason names the file.
    bool recordingFailed(std::string& reason) const;

  private:
    explicit Game(const Options& options);
    bool start(std::string& error, std::unique_ptr<engine::WebClient> downloads);
    engine::PacedWebClient& installDownloads(std::unique_ptr<engine::WebClient> downloads);
    float frameSeconds(float headlessSeconds);
    void draw();
    std::vector<std::string> overlayLines();
    void waitForNextFrame(uint64_t frameStart);

    Options options_;
    platform::SdlLibraries sdl_;
    std::unique_ptr<platform::Video> video_;
    engine::Engine engine_;
    std::unique_ptr<platform::SceneRenderer> renderer_;
    platform::EventPump events_;
    std::shared_ptr<Recorder> recorder_;  // the downloads' observer holds it weakly
    bool overlay_ = false;
    uint64_t lastFrameStart_ = 0;
    double drawMs_ = 0;
    double fps_ = 0;
};

// main() after the command line: opens the game, plays, and returns the exit status. Errors go
// to stderr in one line.
int runProgram(const Options& options);

}  // namespace app
