/*
 * Holds the room's shared state on the main camera and runs the camera, the slow motion, the ad
 * timer, the banner and the ropes in one fixed sequence each frame. Other code sets state that
 * these steps act on: blast() sets slowMotionGo, and runSlowMotion later ends the effect. A grab
 * comes in through registerGrab, which handles the device slots before any rope step.
 */
#include "game/core/display.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "engine/ui/UiImage.h"
#include "game/BuildSettings.h"
#include "game/core/ropes.h"
#include "game/devices/deviceSlots.h"
#include "game/devices/deviceTable.h"
#include "game/ui/admob.h"
#include "game/ui/cameraButton.h"

namespace game {
namespace {

constexpr float kBannerEdge = -7.53f;
constexpr float kSlowMotionLength = 0.5f;
constexpr float kAdInterval = 50.0f;
constexpr float kZoomStep = 0.075f;
constexpr float kCameraDepth = -10.0f;

struct BackgroundRow {
    engine::Color buttonColor;
};
constexpr BackgroundRow kBackgrounds[3] = {
    {{0.06603771f, 0.06603771f, 0.06603771f, 1}},
    {{0.3015308f, 0.8301887f, 0.7526523f, 1}},
    {{0.2431373f, 0.282353f, 0.4156863f, 1}},
};

}  // namespace

display::display() = default;

display* display::find() {
    // Looked up anew on each call; without a main camera, or without a hub on it, the result is
    // null and callers must check it.
    engine::Camera* cam = engine::scene().mainCamera();
    return cam ? cam->object().getComponent<display>() : nullptr;
}

void display::onCreate() {
    createWidthLine = -330;
    createHeightLine1 = -14;
    createHeightLine2 = -413;
    createHeightLine3 = -413;
    globalGame = build::kAndroidStoreUrl;
    if (engine::services().platform() == engine::PlatformKind::IOS) {
        globalGame = build::kIosStoreUrl;
        engine::time().targetFrameRate = 60;
    }
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    applyBackground(settings.getInt("bg", 1));
    // The banner step runs before the measuring step in onFrame, so the first frame needs a height
    // from here.
    measureCamera();
}

engine::Color display::backgroundTint(int bg) {
    // Clamped to keep the index inside the table: 0 uses the first row and 9 the last.
    return kBackgrounds[static_cast<size_t>(std::clamp(bg, 1, 3) - 1)].buttonColor;
}

void display::showBackground(int bg) {
    // bg counts from 1 and the list from 0, so bg 2 switches on bgs[1]. A number outside the list
    // switches them all off.
    for (size_t i = 0; i < bgs.size(); ++i) setActive(bgs[i], static_cast<int>(i) == bg - 1);
}

void display::applyBackground(int bg) {
    if (bg < 1 || bg > 3) return;
    if (engine::SceneObject* button = bgButton.get()) {
        if (auto* image = button->getComponent<engine::UiImage>())
            image->color = backgroundTint(bg);
    }
    showBackground(bg);
}

void display::measureCamera() {
    auto* cam = object().getComponent<engine::Camera>();
    if (!cam) return;
    // The orthographic size is half the visible height: size 5 with an aspect of 1.6 gives 10 high
    // and 16 wide.
    camHeight = 2 * cam->orthographicSize();
    camWidth = camHeight * cam->aspect();
}

void display::onFrame() {
    updateBanner();
    measureCamera();
    runSlowMotion();
    countAdTimer();
    moveCamera();
    updateRopes();
}

void display::updateBanner() {
    float lowerEdge = object().position().y - 0.5f * camHeight;
    auto* ads = object().getComponent<admob>();
    // With the camera at height 0, a size of 5 puts the lower edge at -5 and hides the banner,
    // while a size of 8 puts it at -8 and shows it. bannerHiden limits the calls to the moments
    // when the side changes.
    if (lowerEdge > kBannerEdge) {
        if (!bannerHiden) {
            bannerHiden = true;
            if (ads) ads->HideBanner();
        }
    } else if (bannerHiden) {
        bannerHiden = false;
        if (ads) ads->ShowBanner();
    }
}

void display::runSlowMotion() {
    if (!slowMotionGo) return;
    slowMotionTimer += engine::time().deltaTime;
    if (slowMotionTimer > kSlowMotionLength) endSlowMotion();
}

void display::endSlowMotion() {
    engine::Time& t = engine::time();
    t.timeScale = 1;
    // Reads the time scale set just above, so these two lines must keep their order.
    t.fixedDeltaTime = t.timeScale * engine::Time::kNormalStep;
    slowMotionGo = false;
    slowMotionTimer = 0;
}

// Time belongs to the whole game: leaving the room mid-blast (Back to the menu) must not leave
// the menu and the next room in slow motion for good.
void display::onDestroy() {
    if (slowMotionGo) endSlowMotion();
}

void display::countAdTimer() {
    // Counting stops while an ad is due and starts again from 0 once adReady is cleared.
    if (adTimer < kAdInterval && !adReady) adTimer += engine::time().deltaTime;
    if (adTimer >= kAdInterval && !adReady) {
        adTimer = 0;
        adReady = true;
    }
}

void display::moveCamera() {
    auto* cam = object().getComponent<engine::Camera>();
    if (!cam) return;
    float size = cam->orthographicSize();
    // One action a frame: zooming in goes before zooming out, and either holds back panning. The
    // size is tested before the step, so it can end just past its limit: 3.05 becomes 2.975, and
    // the next frame clears zoomIn.
    if (zoomIn) {
        if (size > orthSize && size > kMinZoom)
            cam->setOrthographicSize(size - kZoomStep);
        else
            zoomIn = false;
    } else if (zoomOut) {
        if (size < orthSize && size < kMaxZoom)
            cam->setOrthographicSize(size + kZoomStep);
        else
            zoomOut = false;
    } else if (move && engine::input().touchCount() > 0) {
        pan();
    }
}

bool display::zoomButtonHovered() const {
    for (const ObjectRef& ref : {zoomI, zoomO}) {
        engine::SceneObject* button = ref.get();
        auto* control = button ? button->getComponent<cameraButton>() : nullptr;
        if (control && control->over) return true;
    }
    return false;
}

// Relies on moveCamera having checked that there is a camera and at least one touch.
void display::pan() {
    auto* cam = object().getComponent<engine::Camera>();
    const engine::Touch& touch = engine::input().touch(0);
    engine::Vec2 here = object().position();
    if (touch.phase == engine::TouchPhase::Began && !zoomButtonHovered()) {
        pressedPos = cam->screenToWorld(touch.position);
        cameraPos = here;
        pressedMove = true;
    }
    if (touch.phase == engine::TouchPhase::Ended) {
        pressedMove = false;
    } else if (pressedMove) {
        // Both points are taken relative to the camera, so its own movement cancels out. Pressed
        // at x 4 with the camera at 0 and dragged to 6, the offset is 2 and the camera goes to -2;
        // the same finger then reads as 4, and 4 + 2 - 4 is still 2.
        engine::Vec2 offset =
            (cam->screenToWorld(touch.position) - here) - (pressedPos - cameraPos);
        engine::Vec2 next = cameraPos - offset;
        object().setPosition(
            {std::clamp(next.x, kPanMin.x, kPanMax.x), std::clamp(next.y, kPanMin.y, kPanMax.y)});
        object().setLocalDepth(kCameraDepth);
    }
}

engine::SceneObject* display::getNearestStick(engine::Vec2 currentPos) const {
    engine::SceneObject* nearest = nullptr;
    // Starting at infinity lets the first torso win its comparison; with no torso the result stays
    // null.
    float best = std::numeric_limits<float>::infinity();
    engine::scene().forEachWithTag("telo1", [&](engine::SceneObject& torso) {
        float d = engine::distance(torso.position(), currentPos);
        if (d < best) {
            best = d;
            nearest = &torso;
        }
    });
    return nearest;
}

void display::otherButtonsOff() {
    for (const Device& device : devices())
        if (!device.staysAtGrab) setActive(this->*device.button, false);
}

void display::showAd() {
    if (auto* ads = object().getComponent<admob>()) {
        ads->showInit();
        ads->loadNewAd();
    }
}

void display::registerGrab(engine::SceneObject& grabbed) {
    // The device slots are served in every rope mode; only modes 1 and 2 also treat the grab as a
    // rope step.
    registerDevice(*this, grabbed);
    if (ropeMode == 1)
        ropes::joinStep(*this, grabbed);
    else if (ropeMode == 2)
        ropes::cutStep(*this, grabbed);
}

void display::updateRopes() {
    ropes::upkeep(*this);
}

void display::inspect(engine::FieldVisitor& v) const {
// Expands to one show call for each entry of the field list, under the field's own name. The
// private pressedPos and cameraPos are not in that list and so are not dumped.
#define GAME_SHOW_FIELD(type, name, initial) engine::show(v, #name, name);
    GAME_DISPLAY_FIELDS(GAME_SHOW_FIELD)
#undef GAME_SHOW_FIELD
}

}  // namespace game
