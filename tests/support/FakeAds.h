/*
 * Stands in for the advertising SDK, counting the calls made on each ad and showing nothing.
 * PosingAsPhone installs the provider and keeps a pointer to it, through which a test reaches the
 * ads created while the game holds the same objects.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/Ads.h"
#include "engine/services/Services.h"

namespace game::testing {

struct FakeInterstitial : engine::Interstitial {
    std::string unit;
    bool loaded = false;
    int loads = 0;
    int shows = 0;
    // Only counts: loaded stays false until a test sets it, so the test decides when an ad has
    // arrived.
    void load(const engine::AdRequest&) override { ++loads; }
    bool isLoaded() const override { return loaded; }
    void show() override {
        ++shows;
        // Showing uses the ad up, so a second show needs loaded set again; shows counts even a
        // call made while nothing was loaded.
        loaded = false;
    }
};

struct FakeBanner : engine::BannerView {
    std::string unit;
    engine::AdPosition position = engine::AdPosition::Top;
    int loads = 0, hides = 0, shows = 0;
    void load(const engine::AdRequest&) override { ++loads; }
    void hide() override { ++hides; }
    void show() override { ++shows; }
};

// Records what the game asks of the advertising SDK.
struct FakeAds : engine::AdsProvider {
    // In order of creation, and shared, so the counts stay readable after the game drops its ad.
    std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
    std::vector<std::shared_ptr<FakeBanner>> banners;
    std::shared_ptr<engine::Interstitial> createInterstitial(const std::string& unit) override {
        interstitials.push_back(std::make_shared<FakeInterstitial>());
        interstitials.back()->unit = unit;
        return interstitials.back();
    }
    std::shared_ptr<engine::BannerView> createBanner(const std::string& unit,
                                                     engine::AdPosition position) override {
        banners.push_back(std::make_shared<FakeBanner>());
        banners.back()->unit = unit;
        banners.back()->position = position;
        return banners.back();
    }
};

// Poses as a phone platform with the recording SDK for the life of the object.
struct PosingAsPhone {
    FakeAds* ads;
    explicit PosingAsPhone(engine::PlatformKind kind = engine::PlatformKind::Android) {
        engine::services().posePlatform(kind);
        auto fake = std::make_unique<FakeAds>();
        // Taken before the move, which leaves fake null.
        ads = fake.get();
        engine::services().installAds(std::move(fake));
    }
    ~PosingAsPhone() {
        // Goes back to the native platform, not to an earlier pose, so nested objects don't
        // restore the outer one.
        engine::services().posePlatform(engine::nativePlatform());
        engine::services().installAds(nullptr);
    }
};

}  // namespace game::testing
