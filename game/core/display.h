#pragma once

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace game {

using ObjectRef = engine::Ref<engine::SceneObject>;
using ObjectList = std::vector<ObjectRef>;

// Switches the referenced object on or off; none is skipped.
inline void setActive(const ObjectRef& ref, bool on) {
    if (engine::SceneObject* o = ref.get()) o->setActive(on);
}

// The hub on the main camera: shared state of the room and the camera's own frame steps.
// Every component reaches it through display::find().
class display : public engine::Component {
  public:
    display();
    // The hub on the main camera, or none.
    static display* find();

    bool zoomIn = false;
    bool zoomOut = false;
    bool move = false;
    bool pressedMove = false;
    std::string globalGame;
    ObjectRef pressedInst;
    ObjectList globalList;
    ObjectList inventoryList;
    int invPage = 1;
    bool inventoryIsEnabled = true;
    int ropeMode = 0;
    ObjectRef preesedInstRope1;
    ObjectRef preesedInstRope2;
    ObjectList ropeList;
    ObjectList ropeList2;
    std::string lineMaterial;
    ObjectList bgs;
    ObjectRef bgButton;
    float orthSize = 0;
    engine::Ref<engine::SoundSource> audioSource;
    float adTimer = 0;
    bool adReady = false;
    float adTimerForShowing = 0;
    bool timerForAdShowing = false;

    // Device slots and their action buttons, in the order of the panel.
    ObjectRef globalDetonate, globalDetonate2, globalPetarda, globalPetarda2, globalRaketniSistem,
        globalbusGo, globalSankeGo, globalmagnetGo, globalVentilatorGo, globaltenkFire,
        globalTenkMitraljezac, globalminobacacFire, globallampaGo, globalzvucnikGo, globalPhoneGo,
        globalVatrometGo;
    ObjectRef detonateButton, detonate2Button, petardaButton, petarda2Button, raketniSistemButton,
        busButton, sankeButton, magnetButton, ventilatorButton, tenkButton, tenkMitraljezacButton,
        minobacacButton, lampaButton, zvucnikButton, phoneButton, vatrometButton;

    std::vector<engine::Sprite> magnetOn;
    std::vector<engine::Sprite> lampaOn;
    std::vector<engine::Sprite> strujaEffects;
    std::vector<engine::SoundClip> stickDead;
    std::vector<engine::SoundClip> musicZvucnik;
    ObjectRef zombie1Real, zombie2Real, zombie3Real;
    bool slowMotionGo = false;
    float slowMotionTimer = 0;
    std::vector<engine::Sprite> spritesMinobacacRaketa;
    std::vector<engine::Sprite> lampaLight;
    std::vector<engine::Sprite> skakaonica;
    std::vector<engine::Sprite> zvucnik;
    std::vector<engine::Sprite> luk;
    const engine::Template* krvObject = nullptr;
    const engine::Template* explosion = nullptr;
    std::vector<const engine::Template*> bottlePart;
    std::vector<engine::SoundClip> sounds;
    bool snowOn = false;
    ObjectRef snowParticle;
    ObjectRef zoomI, zoomO;
    int createWidthLine = 0;
    int createHeightLine1 = 0, createHeightLine2 = 0, createHeightLine3 = 0;
    ObjectList bgAndZid, bgAndZidDark;
    float camWidth = 0;
    float camHeight = 0;
    bool bannerHiden = false;
    ObjectRef invList;
    ObjectList invLines;
    ObjectRef invBG;
    ObjectRef xButton;

    // The torso (tag "telo1") nearest to the point; the first found wins a tie.
    engine::SceneObject* getNearestStick(engine::Vec2 currentPos) const;
    // Hides the device panel's action buttons, all but the two firecracker buttons.
    void otherButtonsOff();
    void showAd();
    // Applies the background row for a stored "bg" of 1 to 3 (the background and the tint of
    // bgButton); other values change nothing.
    void applyBackground(int bg);
    // Activates background bg (1 to 3) and deactivates the others.
    void showBackground(int bg);
    // The background control's tint for bg (1 to 3).
    static engine::Color backgroundTint(int bg);

    // What a grab hands on: the device slots and the rope steps.
    void registerGrab(engine::SceneObject& grabbed);

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void measureCamera();
    void updateBanner();
    void runSlowMotion();
    void endSlowMotion();
    void countAdTimer();
    void moveCamera();
    void updateRopes();
    void pan();
    bool zoomButtonHovered() const;

    engine::Vec2 pressedPos;
    engine::Vec2 cameraPos;
};

}  // namespace game
