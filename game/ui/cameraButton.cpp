/*
 * Turns presses on the controls into changes of the hub's state, which the handlers look up afresh
 * through display::find(). The zoom target, the move and rope modes and the inventory's open state
 * and page all live on the hub, so separate controls carrying this component agree on them.
 * Delete-all, inventory and overlay presses go through callShowInit first, which may show an
 * interstitial before the handler's own work. Without a hub most handlers then leave everything as
 * it was.
 */
#include "game/ui/cameraButton.h"

#include <algorithm>

#include "engine/audio/SoundSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "engine/ui/UiRect.h"
#include "game/core/display.h"
#include "game/ui/admob.h"

namespace game {
namespace {

constexpr float kZoomPress = 1.3f;

// The panel's anchored heights: background and bin, closed and open. Every page is as high as
// the first, so the page controls on the background stay in one place and no page reaches down
// to the room's figure.
constexpr float kClosedBackground = 63, kClosedBin = -136;
constexpr float kOpenBackground = 27, kOpenBin = -313;

// Null both for an unset reference and for an object without a UiRect, so callers test one
// pointer.
engine::UiRect* rectOf(const engine::Ref<engine::SceneObject>& ref) {
    engine::SceneObject* o = ref.get();
    return o ? o->getComponent<engine::UiRect>() : nullptr;
}

admob* adsOf(display& hub) {
    return hub.object().getComponent<admob>();
}

}  // namespace

// The camera is not resized here: the hub gets a flag and a size to reach. A smaller orthographic
// size shows less of the world, so zooming in passes a negative change: from size 5 it asks for
// 3.7. The change counts from the camera's present size, not from an earlier target, so quick
// presses do not simply add up.
void cameraButton::zoomBy(float change, bool in) {
    camera = engine::scene().mainCamera();
    display* hub = display::find();
    if (!hub || !camera) return;
    (in ? hub->zoomIn : hub->zoomOut) = true;
    hub->orthSize = camera->orthographicSize() + change;
}

void cameraButton::onZoomInClick() {
    zoomBy(-kZoomPress, true);
}
void cameraButton::onZoomOutClick() {
    zoomBy(kZoomPress, false);
}

void cameraButton::onMoveClick() {
    display* hub = display::find();
    if (!hub) return;
    // Chosen before the flip below, so it belongs to the state being entered: sprite 1 while move
    // is on, sprite 0 while it is off.
    size_t entry = hub->move ? 0 : 1;
    if (engine::UiImage* image = imageMove.get(); image && entry < moveSprites.size())
        image->sprite = moveSprites[entry];
    hub->move = !hub->move;
}

void cameraButton::onRopeClick() {
    display* hub = display::find();
    // The mode indexes the three looks below, so a value outside 0 to 2 must not get past here.
    if (!hub || hub->ropeMode < 0 || hub->ropeMode > 2) return;
    struct Look {
        engine::Color tint;
        size_t sprite;
    };
    // Indexed by the mode being left: a press in mode 0 shows green and enters 1, in mode 1 red
    // with the second sprite and enters 2, in mode 2 white and returns to 0.
    const Look looks[3] = {{cGreen, 0}, {cRed, 1}, {engine::Color{1, 1, 1, 1}, 0}};
    const Look& look = looks[hub->ropeMode];
    if (engine::UiImage* image = img.get()) {
        image->color = look.tint;
        if (look.sprite < ropeSprites.size()) image->sprite = ropeSprites[look.sprite];
    }
    hub->ropeMode = (hub->ropeMode + 1) % 3;
}

void cameraButton::onDeleteAllClick() {
    callShowInit();
    display* hub = display::find();
    if (!hub) return;
    // Entries whose object is already gone give null and are skipped. The list is emptied only
    // after the walk, as clearing it inside would invalidate the loop.
    for (const auto& item : hub->globalList) {
        if (engine::SceneObject* o = item.get()) scene().destroy(*o);
    }
    hub->globalList.clear();
    destroyProjectiles();
    hub->otherButtonsOff();
    if (engine::SoundSource* voice = hub->audioSource.get()) voice->playOneShot(deleteAllClip);
}

// What was fired (missiles, mortar and tank shells, bullets, arrows) is no item of the list:
// delete-all takes every projectile still in flight too, so that the room is empty again and
// nothing lands on the figure afterwards. They are the bodies swept as bullets.
void cameraButton::destroyProjectiles() {
    for (const auto& o : scene().objects()) {
        const engine::RigidBody* body = o->body();
        // Objects already marked destroyed can still be listed, so they are passed over rather
        // than destroyed twice.
        if (!o->destroyed() && body && body->bullet()) scene().destroy(*o);
    }
}

void cameraButton::OnClickBg() {
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    int bg = settings.getInt("bg", 1);
    if (bg < 1 || bg > 3) return;
    // Cycles 1, 2, 3 and back: 2 % 3 + 1 is 3, and 3 % 3 + 1 is 1. With nothing stored the current
    // value counts as 1, so the first press stores 2.
    int next = bg % 3 + 1;
    settings.setInt("bg", next);
    if (auto* image = object().getComponent<engine::UiImage>())
        image->color = display::backgroundTint(next);
    if (display* hub = display::find()) hub->showBackground(next);
}

// Only the background's height changes. The bin can also take over the background's x, or 0 when
// there is no background; otherwise it keeps its own.
void cameraButton::placePanel(float backgroundY, float binY, bool binFollowsBackground) {
    engine::UiRect* background = rectOf(inventoryBG);
    engine::UiRect* trash = rectOf(bin);
    float backgroundX = background ? background->anchoredPosition.x : 0;
    if (background) background->anchoredPosition.y = backgroundY;
    if (!trash) return;
    if (binFollowsBackground) trash->anchoredPosition.x = backgroundX;
    trash->anchoredPosition.y = binY;
}

void cameraButton::onEnableInventoryClick() {
    callShowInit();
    display* hub = display::find();
    if (!hub) return;
    bool open = hub->inventoryIsEnabled;
    if (open) {
        for (auto* row : {&invL1, &invL2, &invL3}) setActive(*row, false);
        placePanel(kClosedBackground, kClosedBin, true);
        setActive(lineInventory, false);
    } else {
        const engine::Ref<engine::SceneObject>* rows[3] = {&invL1, &invL2, &invL3};
        // Keeps the row index within the array: a page of 0 opens the first row. The hub's own
        // value is left unclamped.
        int page = std::clamp(hub->invPage, 1, 3);
        setActive(*rows[page - 1], true);
        placePanel(kOpenBackground, kOpenBin, true);
        setActive(lineInventory, true);
    }
    engine::Vec2 s = object().localScale();
    // Mirrors the button top to bottom. The sign is negated rather than set, so an opening and a
    // closing press cancel out.
    object().setLocalScale({s.x, -s.y});
    hub->inventoryIsEnabled = !open;
}

void cameraButton::showPage(int page) {
    callShowInit();
    display* hub = display::find();
    // A page press while the panel is closed changes nothing on the hub, though it has already
    // given the interstitial its chance. The page stored below is the one the panel opens on next
    // time.
    if (!hub || !hub->inventoryIsEnabled) return;
    hub->invPage = page;
    setActive(invL1, page == 1);
    setActive(invL2, page == 2);
    setActive(invL3, page == 3);
    placePanel(kOpenBackground, kOpenBin, false);
    setActive(lineInventory, true);
}

void cameraButton::onInventory1Click() {
    showPage(1);
}
void cameraButton::onInventory2Click() {
    showPage(2);
}
void cameraButton::onInventory3Click() {
    showPage(3);
}

void cameraButton::OnClickThingsButton() {
    callShowInit();
    display* hub = display::find();
    if (!hub) return;
    if (admob* ads = adsOf(*hub)) ads->HideBanner();
    setActive(hub->invList, true);
    // At most the first two lines are switched, and a shorter list is fine. closeOverlay uses the
    // same bound, so whatever is shown here is hidden there.
    for (size_t i = 0; i < 2 && i < hub->invLines.size(); ++i) setActive(hub->invLines[i], true);
    setActive(hub->invBG, true);
    setActive(hub->xButton, true);
}

void cameraButton::OnClickXButton() {
    callShowInit();
    closeOverlay();
}

void cameraButton::closeOverlay() {
    display* hub = display::find();
    if (!hub) return;
    if (!hub->bannerHiden) {
        if (admob* ads = adsOf(*hub)) ads->ShowBanner();
    }
    setActive(hub->invList, false);
    for (size_t i = 0; i < 2 && i < hub->invLines.size(); ++i) setActive(hub->invLines[i], false);
    setActive(hub->invBG, false);
    setActive(hub->xButton, false);
}

void cameraButton::callShowInit() {
    if (engine::services().platform() == engine::PlatformKind::WindowsEditor) return;
    display* hub = display::find();
    if (!hub || !hub->adReady) return;
    admob* ads = adsOf(*hub);
    // Returning here leaves adReady set, so an interstitial that is due but not loaded yet gets
    // another chance at the next press. The flag drops only after showAd.
    if (!ads || !ads->interstitial || !ads->interstitial->isLoaded()) return;
    hub->showAd();
    hub->adReady = false;
}

void cameraButton::inspect(engine::FieldVisitor& v) const {
    using engine::show;
    show(v, "moveSprites", moveSprites);
    show(v, "inventoryBG", inventoryBG);
    show(v, "bin", bin);
    show(v, "lineInventory", lineInventory);
    show(v, "invL1", invL1);
    show(v, "invL2", invL2);
    show(v, "invL3", invL3);
    show(v, "cGreen", cGreen);
    show(v, "cRed", cRed);
    show(v, "ropeSprites", ropeSprites);
    show(v, "over", over);
    show(v, "deleteAllClip", deleteAllClip);
}

}  // namespace game
