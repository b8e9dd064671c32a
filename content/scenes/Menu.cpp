/*
 * Fills the start menu scene with a world-space backdrop seen by its own camera, and a canvas
 * holding the title and two buttons. Each button carries its own MenuButton component, and a press
 * reaches it through the handler that bindMenu attaches.
 */
#include "content/scenes/Menu.h"

#include "content/kit/InterfaceBuilder.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "game/ui/MenuButton.h"

namespace game {
namespace {

void addBackdrop(engine::Scene& scene) {
    engine::SceneObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    // With a half-height of 9 the view spans y from -5 to 13.
    cam.setPosition({0, 4});
    cam.setLocalDepth(-10);
    cam.addComponent<engine::Camera>().setOrthographicSize(9);
    engine::SceneObject& bg = scene.createObject("bg1");
    bg.setPosition({0, 6});
    bg.addComponent<engine::SpriteRenderer>().sprite = engine::loadSprite("room/bg1");
}

void bindMenu(engine::SceneObject& button, MenuButton& menu, void (MenuButton::*handler)(),
              const char* name) {
    auto* b = button.getComponent<engine::UiButton>();
    b->bind(menu, handler);
    // The name has to be set after bind, because bind clears it.
    b->setHandlerName(name);
}

}  // namespace

void buildMenu(engine::Scene& scene) {
    addBackdrop(scene);
    engine::SceneObject& canvas = makeSafeArea(makeCanvas(scene, "Canvas", 0));
    makeImage(canvas, "title", {{0.5f, 1}, {0, -220}, {1024, 256}}, "ui/title");
    // Made after the title picture, so the words are drawn over it.
    makeText(canvas, "titleText", {{0.5f, 1}, {0, -215}, {900, 120}}, "Winter Sandbox", 84);

    engine::SceneObject& play =
        makeButton(canvas, "PlayButton", {{0.5f, 0.5f}, {0, -40}, {256, 256}}, "ui/play");
    bindMenu(play, play.addComponent<MenuButton>(), &MenuButton::OnClickPlay, "OnClickPlay");

    engine::SceneObject& mode =
        makeButton(canvas, "ModeButton", {{0.5f, 0}, {0, 150}, {140, 140}}, "ui/mode_a");
    auto& modeMenu = mode.addComponent<MenuButton>();
    // The first sprite is the picture the button starts with.
    modeMenu.sprites = {engine::loadSprite("ui/mode_a"), engine::loadSprite("ui/mode_b")};
    bindMenu(mode, modeMenu, &MenuButton::OnClickMode, "OnClickMode");
}

}  // namespace game
