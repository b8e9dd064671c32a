#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/services/Ads.h"

namespace game {

// Owns the advertising objects on the main camera: the banner at the bottom and the
// interstitials that the hub paces. Only Android and iOS request anything.
class admob : public engine::Component {
  public:
    std::shared_ptr<engine::Interstitial> interstitial;
    std::shared_ptr<engine::BannerView> bannerView;
    bool canContinue = false;

    void loadNewAd();
    void HideBanner();
    void ShowBanner();
    void showInit();

    void onStart() override;
    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void RequestBanner();

    bool loadGo = false;
    float loadTimer = 0;
};

}  // namespace game
