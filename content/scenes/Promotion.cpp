#include "content/scenes/Promotion.h"

#include "content/kit/InterfaceBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiText.h"
#include "game/ui/loadPicture.h"

namespace game {
namespace {

using engine::Vec2;

constexpr int kPromotionOrder = 5;  // above the room's controls, below the item overlay
constexpr Vec2 kPanelSize{360, 282};
constexpr Vec2 kPanelCorner{28, 178};  // above the floor, and above a phone's banner
constexpr Vec2 kFrameSize{328, 194};   // a picture near 16:9 inside an 11-unit gold mat
constexpr float kMat = 11;
constexpr float kCaptionHeight = 44;
constexpr float kCloseMark = 52;  // small, in the frame's corner, as phone promotions have it
constexpr engine::Color kSnow{0.957f, 0.973f, 0.984f, 1};

// The panel, the frame and the caption must not swallow a tap meant for the room behind: only
// the picture and the close mark take taps.
void passTapsThrough(engine::SceneObject& o) {
    o.getComponent<engine::UiImage>()->raycastTarget = false;
}

void bindTo(engine::SceneObject& button, loadPicture& promotion, void (loadPicture::*handler)(),
            const char* name) {
    button.getComponent<engine::UiButton>()->bind(promotion, handler);
    button.getComponent<engine::UiButton>()->setHandlerName(name);
}

}  // namespace

void buildPromotion(engine::Scene& scene) {
    engine::SceneObject& canvas =
        makeSafeArea(makeCanvas(scene, "PromotionCanvas", kPromotionOrder));
    engine::SceneObject& panel = makeImage(
        canvas, "Promotion", {{0, 0}, kPanelCorner, kPanelSize, {0, 0}}, "ui/promo_panel");
    panel.getComponent<engine::UiImage>()->setEnabled(false);
    passTapsThrough(panel);
    auto& promotion = panel.addComponent<loadPicture>();

    float frameTop = -(kPanelSize.x - kFrameSize.x) / 2;
    engine::SceneObject& frame = makeImage(
        panel, "okvir", {{0.5f, 1}, {0, frameTop}, kFrameSize, {0.5f, 1}}, "ui/promo_frame");
    passTapsThrough(frame);
    frame.setActive(false);
    promotion.okvir = frame;

    Vec2 pictureSize = kFrameSize - Vec2{2 * kMat, 2 * kMat};
    engine::SceneObject& picture =
        makeButton(frame, "picture", {{0.5f, 0.5f}, {0, 0}, pictureSize}, "");
    bindTo(picture, promotion, &loadPicture::onPictureUrlClick, "onPictureUrlClick");
    promotion.imageToDisplay = *picture.getComponent<engine::UiImage>();
    // Made after the picture, so that it lies over the picture's corner.
    engine::SceneObject& close = makeButton(
        frame, "promoClose", {{1, 1}, {0, 0}, {kCloseMark, kCloseMark}, {1, 1}}, "ui/close_x");
    bindTo(close, promotion, &loadPicture::onCloseClick, "onCloseClick");

    float captionY = (kPanelSize.x - kFrameSize.x) / 2;
    engine::SceneObject& caption = makeText(
        panel, "text", {{0.5f, 0}, {0, captionY}, {kFrameSize.x, kCaptionHeight}, {0.5f, 0}},
        "More winter games", 26);
    auto& label = *caption.getComponent<engine::UiText>();
    label.color = kSnow;
    label.setEnabled(false);
    promotion.text = caption;
}

}  // namespace game
