#include <gtest/gtest.h>

#include "engine/services/Ads.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {
namespace {

constexpr float kDelay = TestAds::kLoadDelaySeconds;

class AdsTest : public EngineTest {
  protected:
    // The services are shared by the whole process, and a platform posed by one test would
    // otherwise carry over into the next, so they are reset on both sides.
    AdsTest() { services().reset(); }
    ~AdsTest() override { services().reset(); }

    // Real time for the advertising back end, in whole frames.
    void pollFor(AdsProvider& provider, float seconds) {
        // The cast drops any part of a frame, so the time polled can fall almost one frame short
        // of what was asked. The tests therefore stay 0.1 s, about six frames, away from the
        // moment of loading.
        for (int i = 0; i < int(seconds / kFrame); ++i) provider.poll(kFrame);
    }
    SceneObject* placeholder(const char* name) { return scene().find(name); }
    // Inactive ones too, which find() skips.
    int countNamed(const std::string& name) {
        int count = 0;
        // An object that is destroyed but not yet freed can still be in this list, hence the
        // second condition.
        for (const auto& object : scene().objects())
            count += object->name() == name && !object->destroyed();
        return count;
    }
    void freshScene() {
        // Loading takes effect at once, without a frame, and takes the placeholders of the
        // previous case away with the old scene.
        engine.registerScene(0, [](Scene&) {});
        engine.loadSceneNow(0);
    }

    TestAds ads;
};

TEST_F(AdsTest, PlatformNamesFromTheCommandLine) {
    EXPECT_EQ(parsePlatformKind("android"), PlatformKind::Android);
    EXPECT_EQ(parsePlatformKind("ios"), PlatformKind::IOS);
    EXPECT_EQ(parsePlatformKind("editor"), PlatformKind::WindowsEditor);
    EXPECT_EQ(parsePlatformKind("other"), PlatformKind::Other);
    // Names must match exactly: case counts, a trailing space is not trimmed, and anything unknown
    // gives no value instead of a default.
    for (const char* wrong : {"", "Android", "windows", "android "})
        EXPECT_EQ(parsePlatformKind(wrong), std::nullopt) << wrong;
    EXPECT_EQ(services().platform(), nativePlatform());
}

TEST_F(AdsTest, OnlyThePhonePlatformsEverLoadAnAdvertisement) {
    struct Case {
        PlatformKind kind;
        bool loads;
    };
    for (Case c : {Case{PlatformKind::Android, true}, Case{PlatformKind::IOS, true},
                   Case{PlatformKind::WindowsEditor, false}, Case{PlatformKind::Other, false}}) {
        SCOPED_TRACE(int(c.kind));
        services().posePlatform(c.kind);
        EXPECT_EQ(services().platform(), c.kind);
        auto interstitial = services().ads().createInterstitial("unit");
        auto banner = services().ads().createBanner("unit", AdPosition::Bottom);
        interstitial->load({});
        banner->load({});
        // Twice the delay, so that a platform on which nothing loads cannot be mistaken for one
        // that is merely late.
        for (int i = 0; i < int(2 * kDelay / kFrame); ++i) services().poll(kFrame);
        EXPECT_EQ(interstitial->isLoaded(), c.loads);
        EXPECT_EQ(placeholder(TestAds::kBannerObject) != nullptr, c.loads);
        interstitial->show();
        EXPECT_EQ(placeholder(TestAds::kInterstitialObject) != nullptr, c.loads);
        freshScene();
    }
}

TEST_F(AdsTest, InterstitialLoadsAfterTheDelayOfRealTime) {
    auto interstitial = ads.createInterstitial("unit");
    interstitial->load({});
    pollFor(ads, kDelay - 0.1f);
    EXPECT_FALSE(interstitial->isLoaded());
    interstitial->load({});  // a second request while one runs does not start the wait again
    // In total kDelay + 0.1 s have now passed since the first request; a wait begun again would
    // have only 0.2 s behind it.
    pollFor(ads, 0.2f);
    EXPECT_TRUE(interstitial->isLoaded());
}

TEST_F(AdsTest, AnEmptyUnitNeverLoads) {
    auto interstitial = ads.createInterstitial("");
    auto banner = ads.createBanner("", AdPosition::Bottom);
    interstitial->load({});
    banner->load({});
    pollFor(ads, 3 * kDelay);
    EXPECT_FALSE(interstitial->isLoaded());
    EXPECT_EQ(placeholder(TestAds::kBannerObject), nullptr);
}

TEST_F(AdsTest, ShowDoesNothingUntilLoaded) {
    auto interstitial = ads.createInterstitial("unit");
    interstitial->show();
    interstitial->load({});
    pollFor(ads, kDelay / 2);
    // Half way through the wait the request is running but not ready, which must count the same as
    // not having asked.
    interstitial->show();
    EXPECT_EQ(placeholder(TestAds::kInterstitialObject), nullptr);
}

TEST_F(AdsTest, ShownInterstitialCoversTheScreenUntilClosedThenNeedsANewLoad) {
    auto interstitial = ads.createInterstitial("unit");
    interstitial->load({});
    pollFor(ads, kDelay + 0.1f);
    interstitial->show();
    // Showing uses up the loaded advertisement right away, not when it is closed.
    EXPECT_FALSE(interstitial->isLoaded());

    SceneObject* shown = placeholder(TestAds::kInterstitialObject);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->getComponent<Canvas>(), nullptr);
    EXPECT_EQ(shown->getComponent<Canvas>()->sortingOrder, TestAds::kInterstitialSortingOrder);
    auto* label = shown->getComponentInChildren<UiText>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Advertisement");

    interstitial->show();  // already spent: no second placeholder
    EXPECT_EQ(countNamed(TestAds::kInterstitialObject), 1);
    SceneObject* close = placeholder(TestAds::kInterstitialCloseButton);
    ASSERT_NE(close, nullptr);
    close->getComponent<UiButton>()->click();
    runFrames(1);
    EXPECT_EQ(placeholder(TestAds::kInterstitialObject), nullptr);
    EXPECT_FALSE(interstitial->isLoaded());

    // The same object can be used again: closing does not load the next one, but a new request
    // does.
    interstitial->load({});
    pollFor(ads, kDelay + 0.1f);
    EXPECT_TRUE(interstitial->isLoaded());
}

TEST_F(AdsTest, BannerAppearsAtItsEdgeOnceLoadedAndHidesAndShows) {
    for (AdPosition position : {AdPosition::Bottom, AdPosition::Top}) {
        SCOPED_TRACE(position == AdPosition::Top ? "top" : "bottom");
        auto banner = ads.createBanner("unit", position);
        banner->load({});
        pollFor(ads, kDelay - 0.1f);
        EXPECT_EQ(placeholder(TestAds::kBannerObject), nullptr);
        pollFor(ads, 0.2f);
        SceneObject* shown = placeholder(TestAds::kBannerObject);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getComponent<Canvas>()->sortingOrder, TestAds::kBannerSortingOrder);
        // The anchor's y runs from 0 at the bottom edge to 1 at the top, and it sits on the
        // canvas's first child.
        float edge = position == AdPosition::Top ? 1.0f : 0.0f;
        EXPECT_EQ(shown->child(0)->getComponent<UiRect>()->anchorMin.y, edge);

        banner->hide();
        // Hiding only deactivates the placeholder, so this pointer stays good and show() brings
        // the same object back.
        EXPECT_FALSE(shown->activeSelf());
        banner->show();
        EXPECT_TRUE(shown->activeSelf());
        // The placeholder goes with its scene here, before the banner that made it is released at
        // the end of the pass.
        freshScene();
    }
}

TEST_F(AdsTest, BannerHiddenBeforeItLoadsArrivesHidden) {
    auto banner = ads.createBanner("unit", AdPosition::Bottom);
    banner->load({});
    banner->hide();
    pollFor(ads, kDelay + 0.1f);
    // countNamed() sees inactive objects and find() does not, so the two together tell "hidden"
    // from "never made".
    EXPECT_EQ(countNamed(TestAds::kBannerObject), 1);
    EXPECT_EQ(placeholder(TestAds::kBannerObject), nullptr);  // there, but inactive
}

TEST_F(AdsTest, AdvertisementsTheGameDropsAreForgotten) {
    // The returned owner is a temporary that ends with the statement, so the request is left
    // without an owner while it is still waiting.
    ads.createInterstitial("unit")->load({});
    ads.createBanner("unit", AdPosition::Bottom)->load({});
    pollFor(ads, kDelay + 0.1f);
    EXPECT_EQ(countNamed(TestAds::kBannerObject), 0);
}

}  // namespace
}  // namespace engine::testing
