#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace game {

// The ragdoll figure on its root: health and its bar, standing or fallen, jointed or torn, the
// dying sequence and the zombie looks.
class stick : public engine::Component {
  public:
    // Entries whose hinge motors hold the standing pose, and those frozen while standing.
    static constexpr int kMotorParts[] = {0, 2, 7, 8, 9, 10};
    static constexpr int kFrozenParts[] = {7, 8, 9, 10};

    stick();

    std::vector<engine::Ref<engine::Collider>> childrens;
    const engine::Template* myCopy = nullptr;
    engine::Ref<engine::SceneObject> healthBar;
    int health = 10;
    bool death = false;
    bool joint = true;
    bool stay = true;
    int stickSkin = 0;
    bool deathing = false;
    float deathingTimer = 0;
    int deathingCount = 0;
    bool naocare = false;
    bool mask = false;
    bool beard = false;
    bool kravata = false;
    bool timer = false;
    float timerCount = 0;

    void stayOff();
    void deleteJoints();
    void minusHealth(int minus);
    void minusHealthWithSound(int minus);
    void createKrv(engine::Vec2 pos);
    void addHealth(int addHealth);
    void changeZombie1();
    void changeZombie2();
    void changeZombie3();
    // Plays a random one of the hub's cries on the figure's own sound source.
    void cry();

    void onStart() override;
    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    engine::SceneObject* part(size_t index) const;
    void changeZombie(const engine::Ref<engine::SceneObject>& model, int skin);
    void runRemovalCountdown();
    void runDyingSequence();
    void keepBarUpright();
    void sag();

    engine::Vec2 barAbove_;  // the bar's place above the head, as authored
};

}  // namespace game
