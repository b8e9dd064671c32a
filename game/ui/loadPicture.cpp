#include "game/ui/loadPicture.h"

#include <array>
#include <utility>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/BuildSettings.h"

namespace game {
namespace {

struct Field {
    std::string_view start;
    std::string_view end;
    // A pointer to member, which lets one loop fill all four strings from the table.
    std::string PromotionText::*value;
};
constexpr std::array<Field, 4> kFields{{
    {"POCETAK!!!", "KRAJ!!!", &PromotionText::urlPic1},
    {"POCETAK2!!!", "KRAJ2!!!", &PromotionText::imgPic1},
    {"POCETAK3!!!", "KRAJ3!!!", &PromotionText::urlPic2},
    {"POCETAK4!!!", "KRAJ4!!!", &PromotionText::imgPic2},
}};

// The pictures of the panel, shown or not: the background, the frame, the picture and the close
// mark.
int picturesIn(const engine::SceneObject& o) {
    const auto* image = o.getComponent<engine::UiImage>();
    int pictures = image && image->sprite ? 1 : 0;
    for (const engine::SceneObject* child : o.children()) pictures += picturesIn(*child);
    return pictures;
}

}  // namespace

std::optional<PromotionText> parsePromotionText(std::string_view text) {
    PromotionText fields;
    for (const Field& field : kFields) {
        size_t start = text.find(field.start);
        size_t end = text.find(field.end);
        if (start == std::string_view::npos || end == std::string_view::npos) return std::nullopt;
        // Steps past the marker to the value. In "POCETAK!!!abcKRAJ!!!" start goes from 0 to 10
        // and end is 13, so three characters are taken.
        start += field.start.size();
        // Also keeps the unsigned length below from wrapping. An end marker right after its start
        // marker is accepted and gives an empty value.
        if (end < start) return std::nullopt;
        fields.*field.value = std::string(text.substr(start, end - start));
    }
    return fields;
}

loadPicture::loadPicture() : url2(build::kPromotionTextUrl) {}

void loadPicture::onStart() {
    if (engine::services().platform() == engine::PlatformKind::IOS)
        url2 = build::kIosPromotionTextUrl;
    // The frame and caption are drawn ahead, still hidden, while the text and the picture are on
    // their way, so that no frame of the room pays for them at once.
    preparePanel(true);
    // Comes last, because the routine reads url2, which must already be the one for this platform.
    startRoutine(GetTextFromWWW());
}

engine::Task loadPicture::GetTextFromWWW() {
    std::shared_ptr<engine::WebRequest> request = engine::services().web().getText(url2);
    while (!request->isDone()) co_await engine::nextFrame();
    std::optional<PromotionText> fields;
    if (!request->hasError()) {
        textFromWWW = request->text();
        fields = parsePromotionText(*textFromWWW);
    }
    // A failed request and a text that does not parse both end here, and the panel's preparation
    // is switched off again.
    if (!fields) {
        preparePanel(false);
        co_return;
    }
    urlPic1 = std::move(fields->urlPic1);
    imgPic1 = std::move(fields->imgPic1);
    urlPic2 = std::move(fields->urlPic2);
    imgPic2 = std::move(fields->imgPic2);
    // The members must be filled first, since showsFirst compares the hub's globalGame with
    // urlPic1.
    startRoutine(loadSpriteImageFromUrl(showsFirst() ? imgPic1 : imgPic2));
}

engine::Task loadPicture::loadSpriteImageFromUrl(std::string URL) {
    // The picture is decoded off the game's thread; only finished pixels arrive here.
    std::shared_ptr<engine::WebRequest> request = engine::services().web().getImage(URL);
    while (!request->isDone()) co_await engine::nextFrame();
    if (!request->hasError() && request->image()) {
        // The renderer turns at most one picture a frame into a texture: the panel stays hidden
        // a frame for each picture it holds, so that the frame it appears in only draws them,
        // however fast the downloads came.
        setPicture(request->image());
        for (int frames = picturesIn(object()); frames > 0; --frames) co_await engine::nextFrame();
        showPanel();
    }
    preparePanel(false);
}

void loadPicture::preparePanel(bool on) {
    if (auto* rect = object().getComponent<engine::UiRect>()) rect->prepareWhileHidden = on;
}

void loadPicture::setPicture(std::shared_ptr<const engine::Image> picture) {
    // Works on a copy of the asset, so the pivot change does not touch the one spriteFromImage
    // returned.
    auto sprite = std::make_shared<engine::SpriteAsset>(
        *engine::spriteFromImage("promotion/picture", std::move(picture)));
    sprite->pivot = {0, 0};
    if (engine::UiImage* image = imageToDisplay.get()) image->sprite = std::move(sprite);
}

void loadPicture::showPanel() {
    if (engine::SceneObject* caption = text.get()) {
        if (auto* label = caption->getComponent<engine::UiText>()) label->setEnabled(true);
    }
    if (auto* own = object().getComponent<engine::UiImage>()) own->setEnabled(true);
    setActive(okvir, true);
    // Set even if the caption or frame is absent, as each part above is optional.
    loadedImg = true;
}

bool loadPicture::showsFirst() const {
    const display* hub = display::find();
    // Without a hub the first promotion is used. A click asks again, so link and picture match as
    // long as globalGame stays the same.
    return !hub || hub->globalGame != urlPic1;
}

void loadPicture::onPictureUrlClick() {
    if (!loadedImg) return;
    engine::services().openUrl(showsFirst() ? urlPic1 : urlPic2);
}

void loadPicture::onCloseClick() {
    object().setActive(false);
}

void loadPicture::inspect(engine::FieldVisitor& v) const {
    using engine::show;
    show(v, "imageToDisplay", imageToDisplay);
    show(v, "text", text);
    show(v, "okvir", okvir);
    show(v, "loadedImg", loadedImg);
}

}  // namespace game
