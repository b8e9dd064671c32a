#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"
#include "game/core/display.h"

namespace game {

// The four fields of a promotion text: two promotions, each a link and a picture address.
struct PromotionText {
    std::string urlPic1;
    std::string imgPic1;
    std::string urlPic2;
    std::string imgPic2;
};

// Reads the fields between their markers. Each marker counts at its first occurrence in the
// whole text and values stand exactly as written (spaces and line breaks kept). None when a
// marker is missing or an end marker comes before its start marker.
std::optional<PromotionText> parsePromotionText(std::string_view text);

// The remote promotion: downloads the promotion text, then the picture of the promotion that is
// not this game itself, shows it framed with its caption and opens its link on a tap. Every
// failure leaves it idle and showing nothing.
class loadPicture : public engine::Component {
  public:
    loadPicture();

    engine::Ref<engine::UiImage> imageToDisplay;
    ObjectRef text;
    ObjectRef okvir;

    // Bound on the picture's button.
    void onPictureUrlClick();
    // Bound on the close mark: the promotion is put away for the rest of the visit.
    void onCloseClick();

    void onStart() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    engine::Task GetTextFromWWW();
    engine::Task loadSpriteImageFromUrl(std::string URL);
    // Whether the first promotion is the one shown: it is not when it advertises this game.
    bool showsFirst() const;
    // The picture goes into the hidden frame first; showing the panel is a step of its own.
    void setPicture(std::shared_ptr<const engine::Image> picture);
    void showPanel();
    void preparePanel(bool on);

    std::string urlPic1;
    std::string imgPic1;
    std::string urlPic2;
    std::string imgPic2;
    bool loadedImg = false;
    std::optional<std::string> textFromWWW;
    std::string url2;
};

}  // namespace game
