#include "game/ui/backToMenu.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/display.h"
#include "game/ui/cameraButton.h"

namespace game {
namespace {

constexpr int kMenuScene = 0;

// The item overlay's close control, while the overlay is open.
cameraButton* openOverlayCloser() {
    display* hub = display::find();
    engine::SceneObject* close = hub ? hub->xButton.get() : nullptr;
    if (!close || !close->activeInHierarchy()) return nullptr;
    return close->getComponent<cameraButton>();
}

}  // namespace

void backToMenu::onFrame() {
    if (!engine::input().backPressedThisFrame()) return;
    // Back closes what lies on top before it leaves the room, as phones' Back does everywhere.
    if (cameraButton* closer = openOverlayCloser())
        closer->OnClickXButton();
    else
        engine::current().loadScene(kMenuScene);
}

}  // namespace game
