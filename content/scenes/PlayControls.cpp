#include "content/scenes/PlayControls.h"

#include "content/kit/InterfaceBuilder.h"
#include "content/scenes/ControlBar.h"
#include "engine/graphics/InstantReplay.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiImage.h"
#include "game/core/display.h"
#include "game/core/undoHistory.h"
#include "game/ui/cameraGestures.h"
#include "game/ui/pauseButton.h"
#include "game/ui/replayBar.h"
#include "game/ui/replayButton.h"

namespace game {
namespace {

// Above the item overlay: nothing behind the replay takes a touch while it plays.
constexpr int kReplayCanvasOrder = 20;
// The bar stands on the floor of the start view, whose top lies 17.4 % of the height up at
// every shape of screen, above the strip a phone's banner may cover (14 %).
constexpr float kFloorShare = 0.174f, kBarWidth = 1200, kBarHeight = 120, kBarLift = 8;
constexpr float kControl = 96, kTrackLeft = 140, kTrackRight = 50, kTrackHit = 100;
constexpr float kLine = 12, kKnob = 56;
constexpr engine::Color kIce{0.663f, 0.839f, 0.961f, 1};
constexpr engine::Color kClear{1, 1, 1, 0};

void decorative(engine::SceneObject& image) {
    image.getComponent<engine::UiImage>()->raycastTarget = false;
}

template <class T>
void bind(engine::SceneObject& button, T& target, void (T::*handler)(), const char* name) {
    auto* press = button.getComponent<engine::UiButton>();
    press->bind(target, handler);
    press->setHandlerName(name);
}

// The track takes the finger along its whole height; the line and the knob only show.
void buildTrack(engine::SceneObject& panel, engine::SceneObject& canvas) {
    engine::SceneObject& track =
        makeImage(panel, "replayTrack",
                  {{0, 0.5f}, {kTrackLeft, 0}, {-kTrackLeft - kTrackRight, kTrackHit}, {0, 0.5f}},
                  "", kClear);
    stretchTo(track, {1, 0.5f});
    engine::SceneObject& line =
        makeImage(track, "replayLine", {{0, 0.5f}, {}, {0, kLine}}, "", kIce);
    stretchTo(line, {1, 0.5f});
    decorative(line);
    engine::SceneObject& knob =
        makeImage(track, "replayKnob", {{0, 0.5f}, {}, {kKnob, kKnob}}, "ui/replay_knob");
    decorative(knob);
    auto& bar = track.addComponent<replayBar>();
    bar.root = canvas;
    bar.knob = knob.getComponent<engine::UiRect>();
    engine::SceneObject& live = makeButton(
        panel, "liveButton", {{0, 0.5f}, {20 + kControl / 2, 0}, {kControl, kControl}}, "ui/live");
    bind(live, bar, &replayBar::onLiveClick, "onLiveClick");
}

// A clear shield over the whole window under the bar: a touch meant for the world or the
// controls behind reaches neither while the replay plays.
engine::SceneObject& buildReplayCanvas(engine::Scene& scene) {
    engine::SceneObject& canvas = makeCanvas(scene, "ReplayCanvas", kReplayCanvasOrder);
    engine::SceneObject& shield =
        makeImage(canvas, "replayShield", {{0, 0}, {}, {0, 0}}, "", kClear);
    stretchTo(shield, {1, 1});
    engine::SceneObject& area = makeSafeArea(canvas);
    engine::SceneObject& panel = makeImage(
        area, "replayBar", {{0.5f, kFloorShare}, {0, kBarLift}, {kBarWidth, kBarHeight}, {0.5f, 0}},
        "ui/panel_bg");
    buildTrack(panel, canvas);
    canvas.setActive(false);
    return canvas;
}

}  // namespace

void buildPlayControls(engine::SceneObject& area, display& hub, const RoomBox& room) {
    engine::SceneObject& camera = hub.object();
    camera.addComponent<engine::InstantReplay>();
    auto& history = camera.addComponent<undoHistory>();
    camera.addComponent<cameraGestures>();

    engine::SceneObject& replay = barControl(area, "replayButton", 0, "ui/replay", 1);
    auto& replays = replay.addComponent<replayButton>();
    replays.bar = buildReplayCanvas(area.scene());
    bind(replay, replays, &replayButton::onReplayClick, "onReplayClick");

    engine::SceneObject& pause = barControl(area, "pauseButton", 1, "ui/pause", 1);
    auto& pauses = pause.addComponent<pauseButton>();
    pauses.image = pause.getComponent<engine::UiImage>();
    pauses.room = room;
    pauses.sprites = {engine::loadSprite("ui/pause"), engine::loadSprite("ui/resume")};
    bind(pause, pauses, &pauseButton::onPauseClick, "onPauseClick");

    bind(barControl(area, "undoButton", 2, "ui/undo", 1), history, &undoHistory::onUndoClick,
         "onUndoClick");
}

}  // namespace game
