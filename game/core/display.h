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

// The hub's public fields, in the order of the dump: type, name, initial value. Declared and
// dumped from this one list, so that no field is left out of the dump.
#define GAME_DISPLAY_FIELDS(FIELD)                                 \
    FIELD(bool, zoomIn, false)                                     \
    FIELD(bool, zoomOut, false)                                    \
    FIELD(bool, move, false)                                       \
    FIELD(bool, pressedMove, false)                                \
    FIELD(std::string, globalGame, {})                             \
    FIELD(ObjectRef, pressedInst, {})                              \
    FIELD(ObjectList, globalList, {})                              \
    FIELD(ObjectList, inventoryList, {})                           \
    FIELD(int, invPage, 1)                                         \
    FIELD(bool, inventoryIsEnabled, true)                          \
    FIELD(int, ropeMode, 0)                                        \
    FIELD(ObjectRef, preesedInstRope1, {})                         \
    FIELD(ObjectRef, preesedInstRope2, {})                         \
    FIELD(ObjectList, ropeList, {})                                \
    FIELD(ObjectList, ropeList2, {})                               \
    FIELD(std::string, lineMaterial, {})                           \
    FIELD(ObjectList, bgs, {})                                     \
    FIELD(ObjectRef, bgButton, {})                                 \
    FIELD(float, orthSize, 0)                                      \
    FIELD(engine::Ref<engine::SoundSource>, audioSource, {})       \
    FIELD(float, adTimer, 0)                                       \
    FIELD(bool, adReady, false)                                    \
    FIELD(float, adTimerForShowing, 0)                             \
    FIELD(bool, timerForAdShowing, false)                          \
    /* Device slots and their action buttons (see devices()). */   \
    FIELD(ObjectRef, globalDetonate, {})                           \
    FIELD(ObjectRef, globalDetonate2, {})                          \
    FIELD(ObjectRef, globalPetarda, {})                            \
    FIELD(ObjectRef, globalPetarda2, {})                           \
    FIELD(ObjectRef, globalRaketniSistem, {})                      \
    FIELD(ObjectRef, globalbusGo, {})                              \
    FIELD(ObjectRef, globalSankeGo, {})                            \
    FIELD(ObjectRef, globalmagnetGo, {})                           \
    FIELD(ObjectRef, globalVentilatorGo, {})                       \
    FIELD(ObjectRef, globaltenkFire, {})                           \
    FIELD(ObjectRef, globalTenkMitraljezac, {})                    \
    FIELD(ObjectRef, globalminobacacFire, {})                      \
    FIELD(ObjectRef, globallampaGo, {})                            \
    FIELD(ObjectRef, globalzvucnikGo, {})                          \
    FIELD(ObjectRef, globalPhoneGo, {})                            \
    FIELD(ObjectRef, globalVatrometGo, {})                         \
    FIELD(ObjectRef, detonateButton, {})                           \
    FIELD(ObjectRef, detonate2Button, {})                          \
    FIELD(ObjectRef, petardaButton, {})                            \
    FIELD(ObjectRef, petarda2Button, {})                           \
    FIELD(ObjectRef, raketniSistemButton, {})                      \
    FIELD(ObjectRef, busButton, {})                                \
    FIELD(ObjectRef, sankeButton, {})                              \
    FIELD(ObjectRef, magnetButton, {})                             \
    FIELD(ObjectRef, ventilatorButton, {})                         \
    FIELD(ObjectRef, tenkButton, {})                               \
    FIELD(ObjectRef, tenkMitraljezacButton, {})                    \
    FIELD(ObjectRef, minobacacButton, {})                          \
    FIELD(ObjectRef, lampaButton, {})                              \
    FIELD(ObjectRef, zvucnikButton, {})                            \
    FIELD(ObjectRef, phoneButton, {})                              \
    FIELD(ObjectRef, vatrometButton, {})                           \
    FIELD(std::vector<engine::Sprite>, strujaEffects, {})          \
    FIELD(std::vector<engine::SoundClip>, stickDead, {})           \
    FIELD(std::vector<engine::SoundClip>, musicZvucnik, {})        \
    FIELD(ObjectRef, zombie1Real, {})                              \
    FIELD(ObjectRef, zombie2Real, {})                              \
    FIELD(ObjectRef, zombie3Real, {})                              \
    FIELD(bool, slowMotionGo, false)                               \
    FIELD(float, slowMotionTimer, 0)                               \
    FIELD(std::vector<engine::Sprite>, spritesMinobacacRaketa, {}) \
    FIELD(std::vector<engine::Sprite>, lampaLight, {})             \
    FIELD(std::vector<engine::Sprite>, skakaonica, {})             \
    FIELD(std::vector<engine::Sprite>, zvucnik, {})                \
    FIELD(std::vector<engine::Sprite>, luk, {})                    \
    FIELD(const engine::Template*, krvObject, nullptr)             \
    FIELD(const engine::Template*, explosion, nullptr)             \
    FIELD(std::vector<const engine::Template*>, bottlePart, {})    \
    FIELD(std::vector<engine::SoundClip>, sounds, {})              \
    FIELD(bool, snowOn, false)                                     \
    FIELD(ObjectRef, snowParticle, {})                             \
    FIELD(ObjectRef, zoomI, {})                                    \
    FIELD(ObjectRef, zoomO, {})                                    \
    FIELD(int, createWidthLine, 0)                                 \
    FIELD(int, createHeightLine1, 0)                               \
    FIELD(int, createHeightLine2, 0)                               \
    FIELD(int, createHeightLine3, 0)                               \
    FIELD(ObjectList, bgAndZid, {})                                \
    FIELD(ObjectList, bgAndZidDark, {})                            \
    FIELD(float, camWidth, 0)                                      \
    FIELD(float, camHeight, 0)                                     \
    FIELD(bool, bannerHiden, false)                                \
    FIELD(ObjectRef, invList, {})                                  \
    FIELD(ObjectList, invLines, {})                                \
    FIELD(ObjectRef, invBG, {})                                    \
    FIELD(ObjectRef, xButton, {})

// The hub on the main camera: shared state of the room and the camera's own frame steps.
// Every component reaches it through display::find().
class display : public engine::Component {
  public:
    // The orthographic sizes the zoom buttons stop at, and how far the camera may be panned.
    static constexpr float kMinZoom = 3.0f;
    static constexpr float kMaxZoom = 10.0f;
    static constexpr engine::Vec2 kPanMin{-25.0f, -5.72f};
    static constexpr engine::Vec2 kPanMax{25.0f, 17.72f};

    display();
    // The hub on the main camera, or none.
    static display* find();

#define GAME_DECLARE_FIELD(type, name, initial) type name = initial;
    GAME_DISPLAY_FIELDS(GAME_DECLARE_FIELD)
#undef GAME_DECLARE_FIELD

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
