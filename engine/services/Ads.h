#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// An advertisement request without targeting options; the game never sets any.
struct AdRequest {};

enum class AdPosition { Top, Bottom };

// A full-screen advertisement. Load failures are not reported: it simply stays unloaded.
class Interstitial {
  public:
    virtual ~Interstitial() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows it if it is loaded; after that it needs a new load before it can show again.
    virtual void show() = 0;
};

// A banner of the standard size along one edge of the screen. Once loaded it shows unless hidden.
class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void hide() = 0;
    virtual void show() = 0;
};

// The advertising SDK as the game sees it.
class AdsProvider {
  public:
    virtual ~AdsProvider() = default;
    virtual std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId,
                                                     AdPosition position) = 0;
    // Once per frame with the frame's real time.
    virtual void poll(float realDeltaSeconds) { (void)realDeltaSeconds; }
    // Back while a full-screen advertisement shows closes it, as the phones' own SDKs do before
    // the game hears of Back; true when one was showing.
    virtual bool closeOnBack() { return false; }
};

// Requests nothing and never loads: every platform but the phones.
class NullAds final : public AdsProvider {
  public:
    std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId,
                                             AdPosition position) override;
};

// Stands in for the phone SDK while posing as Android or iOS. An advertisement with a unit
// identifier loads kLoadDelaySeconds of real time after it is requested (an empty identifier
// never loads). The placeholders are interface objects in the current scene, so a running
// engine is needed when they appear: the interstitial on show(), the banner when it loads.
class TestAds final : public AdsProvider {
  public:
    static constexpr float kLoadDelaySeconds = 2.0f;
    // Above every interface the game builds.
    static constexpr int kBannerSortingOrder = 30000;
    static constexpr int kInterstitialSortingOrder = 30001;
    static constexpr const char* kInterstitialObject = "AdInterstitial";
    static constexpr const char* kInterstitialCloseButton = "AdInterstitialClose";
    static constexpr const char* kBannerObject = "AdBanner";

    // The part of an advertisement that waits for its load.
    class Pending {
      public:
        virtual ~Pending() = default;
        virtual void advance(float realDeltaSeconds) = 0;
    };

    std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId,
                                             AdPosition position) override;
    void poll(float realDeltaSeconds) override;
    bool closeOnBack() override;

  private:
    // Advertisements belong to the game; the ones it has dropped fall out here.
    std::vector<std::weak_ptr<Pending>> ads_;
};

}  // namespace engine
