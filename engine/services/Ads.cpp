/*
 * Supplies advertisements in two forms: one that accepts calls and does nothing, and one that
 * imitates loading and shows placeholders built from interface objects. For the second, load()
 * starts a clock, poll() moves it on, and its completion marks an interstitial as loaded or builds
 * a banner at once. The provider keeps only weak pointers, so an advertisement goes on loading
 * only while the game holds the pointer it was given.
 */
#include "engine/services/Ads.h"

#include <optional>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {

class NullInterstitial final : public Interstitial {
  public:
    void load(const AdRequest&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
};

class NullBanner final : public BannerView {
  public:
    void load(const AdRequest&) override {}
    void hide() override {}
    void show() override {}
};

// Placeholder layout, in interface units of the 1920 x 1080 reference canvas.
constexpr Vec2 kBannerSize{880, 136};  // the SDK's 320 x 50 points at a phone's density
constexpr Vec2 kCloseButtonSize{220, 100};
constexpr Color kBackdropColor{0.06f, 0.08f, 0.14f, 0.96f};
constexpr Color kBannerColor{0.16f, 0.2f, 0.3f, 1};
constexpr Color kButtonColor{0.35f, 0.38f, 0.45f, 1};

// Values that addRect() copies into a UiRect; by default anchors and pivot sit in the middle of
// each axis.
struct Layout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size;
};
constexpr Layout kFill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

SceneObject& addRect(Scene& scene, const std::string& name, SceneObject* parent,
                     const Layout& layout) {
    SceneObject& object = scene.createObject(name, parent);
    auto& rect = object.addComponent<UiRect>();
    rect.anchorMin = layout.anchorMin;
    rect.anchorMax = layout.anchorMax;
    rect.pivot = layout.pivot;
    rect.anchoredPosition = layout.position;
    rect.sizeDelta = layout.size;
    return object;
}

SceneObject& addCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    SceneObject& root = addRect(scene, name, nullptr, kFill);
    root.addComponent<Canvas>().sortingOrder = sortingOrder;
    return root;
}

void addImage(SceneObject& object, Color color) {
    object.addComponent<UiImage>().color = color;
}

void addLabel(Scene& scene, SceneObject& parent, const std::string& text, float fontSize) {
    // Named after its parent, so the strip "AdBannerBar" gets "AdBannerBarLabel".
    SceneObject& label = addRect(scene, parent.name() + "Label", &parent, kFill);
    auto& words = label.addComponent<UiText>();
    words.text = text;
    words.fontSize = fontSize;
}

// The close control of the placeholder interstitial: the player dismisses it like the real one.
class AdPlaceholder final : public Component {
  public:
    void close() { scene().destroy(object()); }
};

void buildInterstitialPlaceholder(Scene& scene) {
    SceneObject& root =
        addCanvas(scene, TestAds::kInterstitialObject, TestAds::kInterstitialSortingOrder);
    // Sits on the root rather than on the button, so close() destroys the canvas object and not
    // just the control.
    auto& placeholder = root.addComponent<AdPlaceholder>();

    // The backdrop takes every touch, so nothing behind the advertisement reacts to it.
    addImage(addRect(scene, "AdInterstitialBackdrop", &root, kFill), kBackdropColor);
    addLabel(scene, root, "Advertisement", 96);

    // Anchors and pivot share the top right corner, so the offset pulls the button 40 units
    // inwards. On a 1920 x 1080 canvas it covers x 1660 to 1880 and y 940 to 1040, counted from
    // the bottom left.
    Layout corner{{1, 1}, {1, 1}, {1, 1}, {-40, -40}, kCloseButtonSize};
    SceneObject& close = addRect(scene, TestAds::kInterstitialCloseButton, &root, corner);
    addImage(close, kButtonColor);
    auto& button = close.addComponent<UiButton>();
    button.bind(placeholder, &AdPlaceholder::close);
    button.setHandlerName("close");
    addLabel(scene, close, "Close", 48);
}

Ref<SceneObject> buildBannerPlaceholder(Scene& scene, AdPosition position) {
    SceneObject& root = addCanvas(scene, TestAds::kBannerObject, TestAds::kBannerSortingOrder);
    // Used for anchors and pivot alike, which keeps the whole strip on the screen: at 1 it hangs
    // down from the top edge, at 0 it stands on the bottom one.
    float edge = position == AdPosition::Top ? 1.0f : 0.0f;
    Layout bar{{0.5f, edge}, {0.5f, edge}, {0.5f, edge}, {0, 0}, kBannerSize};
    SceneObject& strip = addRect(scene, "AdBannerBar", &root, bar);
    addImage(strip, kBannerColor);
    addLabel(scene, strip, "Advertisement", 40);
    return root;
}

// Counts real time from a request to its load; repeated requests while one runs change nothing.
class LoadClock {
  public:
    explicit LoadClock(std::string unitId) : unitId_(std::move(unitId)) {}
    void request() {
        // An empty elapsed_ means that no load is running, which differs from 0, a load just
        // requested.
        if (!unitId_.empty() && !elapsed_) elapsed_ = 0;
    }
    // True once, on the poll that completes the load.
    bool completes(float realDeltaSeconds) {
        if (!elapsed_) return false;
        *elapsed_ += realDeltaSeconds;
        // With a delay of 2 seconds and polls of 0.5, the fourth poll after the request completes
        // the load.
        if (*elapsed_ < TestAds::kLoadDelaySeconds) return false;
        // Stops the clock, so later polls return false until the next request.
        elapsed_.reset();
        return true;
    }

  private:
    std::string unitId_;
    std::optional<float> elapsed_;
};

class TestInterstitial final : public Interstitial, public TestAds::Pending {
  public:
    explicit TestInterstitial(std::string unitId) : clock_(std::move(unitId)) {}
    void load(const AdRequest&) override {
        // A load still waiting to be shown is kept; the clock can start again only after show()
        // has used it up.
        if (!loaded_) clock_.request();
    }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        if (!loaded_) return;
        loaded_ = false;
        // Looks up the scene now, not at load time, so the placeholder appears in whichever scene
        // is current.
        buildInterstitialPlaceholder(engine::scene());
    }
    void advance(float realDeltaSeconds) override {
        if (clock_.completes(realDeltaSeconds)) loaded_ = true;
    }

  private:
    LoadClock clock_;
    bool loaded_ = false;
};

class TestBanner final : public BannerView, public TestAds::Pending {
  public:
    TestBanner(std::string unitId, AdPosition position)
        : clock_(std::move(unitId)), position_(position) {}
    void load(const AdRequest&) override {
        if (!placeholder_) clock_.request();
    }
    void hide() override { setVisible(false); }
    void show() override { setVisible(true); }
    void advance(float realDeltaSeconds) override {
        if (!clock_.completes(realDeltaSeconds)) return;
        placeholder_ = buildBannerPlaceholder(engine::scene(), position_);
        // Applies a hide() or show() made while the load was running, when there was no object to
        // switch.
        setVisible(visible_);
    }

  private:
    void setVisible(bool visible) {
        visible_ = visible;
        if (SceneObject* bar = placeholder_.get()) bar->setActive(visible);
    }

    LoadClock clock_;
    AdPosition position_;
    Ref<SceneObject> placeholder_;
    bool visible_ = true;  // a hide before the load keeps the banner hidden when it arrives
};

}  // namespace

std::shared_ptr<Interstitial> NullAds::createInterstitial(const std::string&) {
    // A real object rather than null, so callers can use it without a check.
    return std::make_shared<NullInterstitial>();
}

std::shared_ptr<BannerView> NullAds::createBanner(const std::string&, AdPosition) {
    return std::make_shared<NullBanner>();
}

std::shared_ptr<Interstitial> TestAds::createInterstitial(const std::string& unitId) {
    auto ad = std::make_shared<TestInterstitial>(unitId);
    // The same object under its other base class: the game sees an Interstitial, poll() sees a
    // Pending.
    ads_.push_back(ad);
    return ad;
}

std::shared_ptr<BannerView> TestAds::createBanner(const std::string& unitId, AdPosition position) {
    auto ad = std::make_shared<TestBanner>(unitId, position);
    ads_.push_back(ad);
    return ad;
}

bool TestAds::closeOnBack() {
    SceneObject* shown = engine::scene().find(kInterstitialObject);
    // With no active interstitial the scene is left alone; a banner does not count.
    if (!shown || !shown->activeInHierarchy()) return false;
    engine::scene().destroy(*shown);
    return true;
}

void TestAds::poll(float realDeltaSeconds) {
    std::erase_if(ads_, [](const std::weak_ptr<Pending>& ad) { return ad.expired(); });
    for (const auto& weak : ads_) {
        // lock() keeps the advertisement alive while it advances. advance() must not create
        // advertisements, since adding to ads_ would invalidate this loop.
        if (auto ad = weak.lock()) ad->advance(realDeltaSeconds);
    }
}

}  // namespace engine
