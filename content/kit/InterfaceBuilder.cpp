/*
 * Builds interface pieces as scene objects and hands each back by reference, so that callers can
 * add components or children to it. A canvas is a root that fills its window, and makeRect is the
 * base for what goes inside: images and texts add one component to its rectangle, and a button is
 * an image with a press component on top. stretchTo alters a rectangle that already exists, so it
 * comes after the call that made it.
 */
#include "content/kit/InterfaceBuilder.h"

#include "engine/audio/SoundLibrary.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace game {
namespace {

// A button's click sits under the sounds of what it sets off.
constexpr float kClickLoudness = 0.5f;

}  // namespace

engine::SceneObject& makeRect(engine::SceneObject& parent, const std::string& name,
                              const Placement& at) {
    engine::SceneObject& o = parent.scene().createObject(name, &parent);
    auto& rect = o.addComponent<engine::UiRect>();
    // Both anchors meet at one point, so sizeDelta is the whole size: 128 x 128 for a default
    // Placement.
    rect.anchorMin = rect.anchorMax = at.anchor;
    rect.pivot = at.pivot;
    rect.anchoredPosition = at.position;
    rect.sizeDelta = at.size;
    return o;
}

// The object must already have a UiRect, as the pointer is used unchecked. anchorMin stays put:
// from {0, 0} to {1, 1}, a sizeDelta of {-20, 0} leaves the rectangle 20 units narrower than its
// parent.
void stretchTo(engine::SceneObject& object, engine::Vec2 anchorMax) {
    object.getComponent<engine::UiRect>()->anchorMax = anchorMax;
}

engine::SceneObject& makeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    engine::SceneObject& o = scene.createObject(name);
    o.addComponent<engine::Canvas>().sortingOrder = sortingOrder;
    auto& rect = o.addComponent<engine::UiRect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return o;
}

engine::SceneObject& makeSafeArea(engine::SceneObject& canvas) {
    engine::SceneObject& area = makeRect(canvas, "SafeArea", {{0, 0}, {}, {0, 0}});
    stretchTo(area, {1, 1});
    area.addComponent<engine::UiSafeArea>();
    return area;
}

engine::SceneObject& makeImage(engine::SceneObject& parent, const std::string& name,
                               const Placement& at, const std::string& sprite,
                               engine::Color color) {
    engine::SceneObject& o = makeRect(parent, name, at);
    auto& image = o.addComponent<engine::UiImage>();
    // An empty name skips the load and leaves a plain panel in the given colour.
    if (!sprite.empty()) image.sprite = engine::loadSprite(sprite);
    image.color = color;
    return o;
}

engine::SceneObject& makeButton(engine::SceneObject& parent, const std::string& name,
                                const Placement& at, const std::string& sprite) {
    engine::SceneObject& o = makeImage(parent, name, at, sprite);
    // The clip is looked up once and copied into the handler; a later setFeedback can replace this
    // click.
    engine::SoundClip click = engine::sound("click");
    o.addComponent<engine::UiButton>().setFeedback(
        [click] { engine::Engine::current().audio().play(click, false, kClickLoudness); });
    return o;
}

engine::SceneObject& makeText(engine::SceneObject& parent, const std::string& name,
                              const Placement& at, const std::string& text, float fontSize) {
    engine::SceneObject& o = makeRect(parent, name, at);
    auto& label = o.addComponent<engine::UiText>();
    label.text = text;
    label.fontSize = fontSize;
    return o;
}

}  // namespace game
