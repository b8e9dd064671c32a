/*
 * Creates the platform's interstitial and banner at start, requests both on Android and iOS, and
 * requests a fresh interstitial a short while after each showInit. showInit only raises loadGo;
 * onFrame then adds up frame time and calls loadNewAd. canContinue becomes true on Android and iOS
 * alone, and hiding or showing the banner depends on it.
 */
#include "game/ui/admob.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/services/Services.h"
#include "game/BuildSettings.h"

namespace game {
namespace {

constexpr float kReloadDelay = 2.0f;

engine::AdsProvider& sdk() {
    return engine::services().ads();
}

}  // namespace

void admob::onStart() {
    canContinue = false;
    switch (engine::services().platform()) {
        case engine::PlatformKind::Android:
            interstitial = sdk().createInterstitial(build::kAndroidInterstitialUnit);
            canContinue = true;
            break;
        case engine::PlatformKind::IOS:
            interstitial = sdk().createInterstitial(build::kIosAdUnit);
            canContinue = true;
            break;
        // Elsewhere both objects exist but the return skips the requests, and canContinue stays
        // false.
        default:
            interstitial = sdk().createInterstitial("");
            bannerView = sdk().createBanner("", engine::AdPosition::Top);
            return;
    }
    interstitial->load(engine::AdRequest{});
    RequestBanner();
}

void admob::RequestBanner() {
    std::string unit;
    switch (engine::services().platform()) {
        case engine::PlatformKind::Android:
            unit = build::kAndroidBannerUnit;
            break;
        case engine::PlatformKind::IOS:
            unit = build::kIosAdUnit;
            break;
        default:
            break;
    }
    if (unit.empty()) return;
    bannerView = sdk().createBanner(unit, engine::AdPosition::Bottom);
    bannerView->load(engine::AdRequest{});
}

void admob::onFrame() {
    if (!loadGo) return;
    loadTimer += engine::time().deltaTime;
    // With frames of 0.5 the fourth reaches exactly 2.0 and still waits; the fifth reloads.
    // Another showInit during the wait does not restart the count, since only the reload zeroes
    // loadTimer.
    if (loadTimer > kReloadDelay) {
        loadNewAd();
        loadTimer = 0;
        loadGo = false;
    }
}

void admob::loadNewAd() {
    if (interstitial) interstitial->load(engine::AdRequest{});
}

void admob::HideBanner() {
    if (canContinue && bannerView) bannerView->hide();
}

void admob::ShowBanner() {
    if (canContinue && bannerView) bannerView->show();
}

void admob::showInit() {
    if (interstitial) interstitial->show();
    // Raised even when there was no interstitial to show; loadNewAd checks the pointer again.
    loadGo = true;
}

void admob::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "interstitialLoaded", interstitial && interstitial->isLoaded());
    engine::show(v, "canContinue", canContinue);
}

}  // namespace game
