#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"

namespace game {

// The control bar's component: zoom, move, rope, delete-all, background, the inventory panel
// and the item overlay. Each control's button is bound to one handler; `over` tells the hub
// that the pointer rests on this control.
class cameraButton : public engine::Component {
  public:
    engine::Ref<engine::UiImage> imageMove;
    std::vector<engine::Sprite> moveSprites;
    engine::Ref<engine::SceneObject> inventoryBG;
    engine::Ref<engine::SceneObject> bin;
    engine::Ref<engine::SceneObject> lineInventory;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SceneObject> invL1, invL2, invL3;
    engine::Ref<engine::UiImage> img;
    engine::Color cGreen{0.3f, 0.85f, 0.4f, 1};
    engine::Color cRed{0.9f, 0.25f, 0.25f, 1};
    std::vector<engine::Sprite> ropeSprites;
    bool over = false;
    // Delete-all's sweep.
    engine::SoundClip deleteAllClip;

    void onZoomInClick();
    void onZoomOutClick();
    void onMoveClick();
    void onRopeClick();
    void onDeleteAllClick();
    void OnClickBg();
    void onEnableInventoryClick();
    void onInventory1Click();
    void onInventory2Click();
    void onInventory3Click();
    void OnClickThingsButton();
    void OnClickXButton();
    // What the X button does once the interstitial has had its chance: the overlay goes and the
    // banner comes back unless the camera keeps it hidden. A card pressed in the overlay does it
    // too, so that the player sees the item arrive.
    void closeOverlay();
    // Shows a loaded interstitial once the hub says one is due.
    void callShowInit();

    void onPointerEnter() override { over = true; }
    void onPointerLeave() override { over = false; }
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void zoomBy(float change, bool in);
    void showPage(int page);
    void placePanel(float backgroundY, float binY, bool binFollowsBackground);
    void destroyProjectiles();
};

}  // namespace game
