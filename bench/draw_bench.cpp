// Frame cost of drawing many sprites, with the software renderer (headless runs) and, where the
// machine has one, the accelerated renderer of a hidden window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "platform/SceneRenderer.h"
#include "platform/SdlLibraries.h"
#include "platform/Video.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Sprites spread over the camera's view, a third of them turned, scaled to the sizes of room
// items (half a unit to a unit across: 36 to 72 pixels at 720p).
void fillScene(engine::Scene& scene, int count) {
    const std::array<const char*, 6> sprites{
        "figure/look1_head", "figure/look1_torso", "figure/hat_santa", "fx/blood_splat", "ui/bin",
        "ui/card_bg"};
    engine::SceneObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>().setOrthographicSize(5);
    engine::Random random(42);
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& o = scene.createObject("Sprite");
        o.setPosition({random.range(-8.5f, 8.5f), random.range(-4.8f, 4.8f)});
        if (i % 3 == 0) o.setRotation(random.range(-180.0f, 180.0f));
        auto& renderer = o.addComponent<engine::SpriteRenderer>();
        renderer.sprite = engine::loadSprite(sprites[static_cast<size_t>(i) % sprites.size()]);
        renderer.sortingOrder = random.range(0, 3);
        engine::Vec2 size = renderer.sprite->worldSize();
        float scale = random.range(0.5f, 1.0f) / std::max(size.x, size.y);
        o.setLocalScale({scale, scale});
    }
}

void drawFrames(benchmark::State& state, platform::Video& video) {
    engine::Engine engine;
    engine.setViewportSize(video.drawableSize());
    fillScene(engine.scene(), static_cast<int>(state.range(0)));
    platform::SceneRenderer renderer(video.renderer());
    for (auto _ : state) {
        renderer.draw(engine.scene());
        renderer.endFrame();
        video.present();
    }
    state.counters["sprites"] = static_cast<double>(state.range(0));
}

void BM_DrawSoftware(benchmark::State& state) {
    platform::SdlLibraries sdl;
    auto video = platform::Video::openOffscreen(kWidth, kHeight);
    drawFrames(state, *video);
}

void BM_DrawAccelerated(benchmark::State& state) {
    platform::SdlLibraries sdl;
    std::string error;
    auto video = platform::Video::openHiddenAccelerated(kWidth, kHeight, error);
    if (!video) {
        state.SkipWithError(("no accelerated renderer here: " + error).c_str());
        return;
    }
    drawFrames(state, *video);
}

}  // namespace

BENCHMARK(BM_DrawSoftware)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAccelerated)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
