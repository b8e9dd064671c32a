// Frames of the room, drawn off-screen, while a 4096 x 4096 promotion picture comes from a
// server on loopback and is decoded: the worst of those frames beside the median quiet frame of
// the same run. Frames are paced at 60 a second, as the game runs them.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "engine/ui/InterfaceInput.h"
#include "game/BuildSettings.h"
#include "platform/SceneRenderer.h"
#include "platform/SdlLibraries.h"
#include "platform/Video.h"
#include "tests/support/DrawingBenchmarkMain.h"
#include "tests/support/LoopbackServer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSide = 4096;
constexpr float kFrame = 1.0f / 60.0f;
// Half of them warm up; the other half, about as many as the busy frames, give the quiet median
// and the quiet frames' own worst, which tells how much frames vary with nothing arriving.
constexpr int kQuietFrames = 360;
constexpr int kMaxBusyFrames = 60 * 10;
constexpr const char* kPictureHost = "https://pictures.example.invalid";

// Smooth colours with a grain of noise, like a photo: a few megabytes of PNG that take a while
// to decode.
std::string encodedPicture() {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    uint32_t grain = 12345;
    for (int y = 0; y < kSide; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = row + x * 4;
            p[0] = uint8_t(x >> 4);
            p[1] = uint8_t(y >> 4);
            grain = grain * 1664525u + 1013904223u;
            p[2] = uint8_t((((x ^ y) >> 6) % 2 ? 200 : 60) + (grain >> 31));
            p[3] = 255;
        }
    }
    std::vector<char> buffer(size_t(32) << 20);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    IMG_SavePNG_RW(surface, out, 0);
    auto size = size_t(SDL_RWtell(out));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return std::string(buffer.data(), size);
}

std::string promotionText() {
    return std::string("POCETAK!!!https://one.example/KRAJ!!!POCETAK2!!!") + kPictureHost +
           "/big.pngKRAJ2!!!POCETAK3!!!https://two.example/KRAJ3!!!POCETAK4!!!" + kPictureHost +
           "/big.pngKRAJ4!!!";
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool promotionShown(engine::Scene& scene) {
    for (auto& o : scene.objects()) {
        if (!o->destroyed() && o->name() == "okvir") return o->activeInHierarchy();
    }
    return false;
}

class Room {
  public:
    Room() : video_(platform::Video::openOffscreen(1280, 720)), renderer_(video_->renderer()) {
        engine_.setViewportSize(video_->drawableSize());
        engine::installInterfaceInput(engine_);
        game::registerScenes(engine_);
    }
    void load() { engine_.loadSceneNow(game::kSandboxScene); }
    // One paced frame; its milliseconds of work.
    double frame() {
        Clock::time_point start = Clock::now();
        engine::services().poll(kFrame);
        engine_.runFrame(kFrame);
        renderer_.draw(engine_.scene());
        renderer_.endFrame();
        Clock::time_point end = Clock::now();
        std::this_thread::sleep_until(start + std::chrono::microseconds(16'667));
        return std::chrono::duration<double, std::milli>(end - start).count();
    }
    engine::Scene& scene() { return engine_.scene(); }

  private:
    platform::SdlLibraries sdl_;
    std::unique_ptr<platform::Video> video_;
    engine::Engine engine_;
    platform::SceneRenderer renderer_;
};

void BM_PromotionPictureArrives(benchmark::State& state) {
    setenv("no_proxy", "127.0.0.1", 1);
    auto settings = std::filesystem::temp_directory_path() / "winter-sandbox-promo-bench";
    engine::SettingsStore::overrideDefaultFolder(settings);
    std::string picture = encodedPicture();
    platform::testing::LoopbackServer server({
        {"/promotion.txt", platform::testing::httpReply(200, promotionText())},
        {"/big.png", platform::testing::httpReply(200, picture)},
    });
    for (auto _ : state) {
        Room room;
        // Without a web client the promotion gives up at once: a quiet room to warm up and
        // measure in, with every sprite already drawn once.
        engine::services().installWebClient(nullptr);
        room.load();
        std::vector<double> quiet;
        for (int i = 0; i < kQuietFrames; ++i) quiet.push_back(room.frame());
        quiet.erase(quiet.begin(), quiet.begin() + kQuietFrames / 2);

        engine::services().installWebClient(std::make_unique<platform::testing::LoopbackWebClient>(
            platform::testing::LoopbackWebClient::Rewrites{
                {game::build::kPromotionTextUrl, server.url("/promotion.txt")},
                {kPictureHost, server.url("")}},
            platform::WebLimits{}));
        room.load();
        std::vector<double> busy;
        // The scene's first frame starts every component, the promotion among them; the
        // measured frames begin after it and end a second after the picture is shown.
        room.frame();
        int after = 0;
        size_t shownAt = 0;
        while (after < 60 && static_cast<int>(busy.size()) < kMaxBusyFrames) {
            busy.push_back(room.frame());
            if (promotionShown(room.scene()) && after++ == 0) shownAt = busy.size() - 1;
        }
        if (!promotionShown(room.scene())) state.SkipWithError("the picture was not shown");
        auto worst = std::max_element(busy.begin(), busy.end());
        double quietMedian = median(quiet);
        state.counters["picture_MB"] = double(picture.size()) / (1 << 20);
        state.counters["busy_frames"] = double(busy.size());
        state.counters["worst_ms"] = *worst;
        // Which frame it was, beside the one the promotion appeared in.
        state.counters["worst_frame"] = double(worst - busy.begin());
        state.counters["shown_frame"] = double(shownAt);
        state.counters["quiet_median_ms"] = quietMedian;
        state.counters["worst_over_median"] = *worst / quietMedian;
        state.counters["quiet_worst_over_median"] =
            *std::max_element(quiet.begin(), quiet.end()) / quietMedian;
    }
    engine::services().reset();
    engine::SettingsStore::overrideDefaultFolder({});
    std::filesystem::remove_all(settings);
}
BENCHMARK(BM_PromotionPictureArrives)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

DRAWING_BENCHMARK_MAIN();
