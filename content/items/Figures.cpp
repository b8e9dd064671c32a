#include "content/items/Figures.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/audio/SoundSource.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/stick.h"
#include "game/core/stickPress.h"

namespace game {
namespace {

using engine::Vec2;

// One part of the figure, feet at the root's origin, in the order of `childrens`.
struct Bone {
    const char* name;
    const char* tag;
    const char* look;  // sprite name after "lookN_"
    Vec2 centre;
    Vec2 size;
    int hingedTo;        // index of the part it hangs from, -1 for none
    Vec2 pivot;          // the hinge point
    float lower, upper;  // hinge limits in degrees
};

constexpr int kNoHinge = -1;
const std::array<Bone, 11> kBones = {{
    {"glava", "glava", "head", {0, 2.05f}, {0.5f, 0.5f}, 1, {0, 1.81f}, -50, 50},
    {"telo", "telo1", "torso", {0, 1.47f}, {0.42f, 0.7f}, kNoHinge, {}, 0, 0},
    {"kukovi", "stick", "pelvis", {0, 1.06f}, {0.38f, 0.22f}, 1, {0, 1.13f}, -60, 60},
    {"nadlakticaL",
     "stick",
     "upperarm",
     {-0.28f, 1.55f},
     {0.14f, 0.42f},
     1,
     {-0.28f, 1.74f},
     -180,
     180},
    {"podlakticaL",
     "stick",
     "lowerarm",
     {-0.28f, 1.13f},
     {0.13f, 0.42f},
     3,
     {-0.28f, 1.34f},
     -150,
     10},
    {"nadlakticaD",
     "stick",
     "upperarm",
     {0.28f, 1.55f},
     {0.14f, 0.42f},
     1,
     {0.28f, 1.74f},
     -180,
     180},
    {"podlakticaD",
     "stick",
     "lowerarm",
     {0.28f, 1.13f},
     {0.13f, 0.42f},
     5,
     {0.28f, 1.34f},
     -10,
     150},
    {"butinaL", "stick", "thigh", {-0.1f, 0.74f}, {0.18f, 0.48f}, 2, {-0.1f, 0.98f}, -100, 40},
    {"cevanicaL", "stick", "shin", {-0.1f, 0.25f}, {0.16f, 0.5f}, 7, {-0.1f, 0.5f}, -10, 120},
    {"butinaD", "stick", "thigh", {0.1f, 0.74f}, {0.18f, 0.48f}, 2, {0.1f, 0.98f}, -40, 100},
    {"cevanicaD", "stick", "shin", {0.1f, 0.25f}, {0.16f, 0.5f}, 9, {0.1f, 0.5f}, -120, 10},
}};

// The arms hang free; they lose their swing like real ones, or they rock a standing figure for
// minutes after every drop. A little friction in their joints stops them once a swing has all
// but died: without it a forearm caught in a heap of figures flaps for ever.
constexpr int kArmParts[] = {3, 4, 5, 6};
constexpr float kArmDamping = 4.0f;
constexpr float kArmFriction = 0.8f;

constexpr float kPartMass = 1.0f;
// The motors bring each joint back to the standing pose, at most this fast.
constexpr float kMotorSpeed = 90.0f;
// Enough to lift the upper body from its deepest bend, and no more. The legs' frozen rotation ties
// the figure to the world: a figure lying on something with stiffer motors closes a loop through
// the floor that the solver cannot meet, and it rocks on its motors for ever.
constexpr float kMotorTorque = 25.0f;
constexpr float kFullBar = 1.75f;

// A hidden look on a part: the wearables show it.
struct Look {
    const char* name;
    const char* sprite;
    Vec2 at;
};

// The head's looks by child index: 1 glasses (also the beard's flag), 2 cap, 3 hat, 6 mask.
const std::array<Look, 7> kHeadLooks = {{
    {"oci", "figure/eyes_x", {0, 0.02f}},
    {"naocare", "figure/glasses", {0, 0.03f}},
    {"kapa", "figure/cap", {0, 0.2f}},
    {"sesir", "figure/hat_santa", {0, 0.25f}},
    {"brada", "figure/beard", {0, -0.14f}},
    {"sal", "figure/scarf", {0, -0.27f}},
    {"maska", "figure/mask", {0, 0.03f}},
}};
const Look kTie{"kravata", "figure/tie", {0, 0.12f}};

engine::Sprite partSprite(const std::string& lookPrefix, const Bone& bone) {
    return engine::loadSprite("figure/" + lookPrefix + bone.look);
}

void addHiddenLook(engine::SceneObject& parent, const Look& look) {
    engine::SceneObject& o = parent.scene().createObject(look.name, &parent);
    o.setLocalPosition(look.at);
    auto& renderer = o.addComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::loadSprite(look.sprite);
    renderer.sortingOrder = 20;
    o.setActive(false);
}

void addHealthBar(engine::SceneObject& head, stick& figure) {
    engine::SceneObject& bar = head.scene().createObject("healthBar", &head);
    bar.setLocalPosition({0, 0.45f});
    bar.setLocalScale({kFullBar, 1});
    auto& fill = bar.addComponent<engine::SpriteRenderer>();
    fill.sprite = engine::loadSprite("figure/healthbar_fill");
    fill.sortingOrder = 30;
    figure.healthBar = bar;
}

bool listed(const int* begin, const int* end, int i) {
    return std::find(begin, end, i) != end;
}

engine::SceneObject& addPart(engine::SceneObject& root, const Bone& bone, const std::string& look,
                             bool frozen, bool arm) {
    engine::SceneObject& part = root.scene().createObject(bone.name, &root);
    part.setTag(bone.tag);
    part.setLocalPosition(bone.centre);
    auto& body = part.addComponent<engine::RigidBody>();
    body.setMass(kPartMass);
    body.setFreezeRotation(frozen);
    if (arm) body.setAngularDamping(kArmDamping);
    part.addComponent<engine::BoxCollider>(bone.size);
    auto& renderer = part.addComponent<engine::SpriteRenderer>();
    renderer.sprite = partSprite(look, bone);
    renderer.sortingOrder = 10;
    auto& grip = part.addComponent<stickPress>();
    grip.rig = body;
    grip.father = root;
    return part;
}

void addHinge(engine::SceneObject& part, engine::SceneObject& parent, const Bone& bone,
              bool motor) {
    auto& hinge = part.addComponent<engine::HingeJoint>();
    hinge.setConnectedBody(parent.body());
    hinge.setAnchor(bone.pivot - bone.centre);
    hinge.setUseLimits(true);
    hinge.setLimits(bone.lower, bone.upper);
    hinge.setMotor(kMotorSpeed, kMotorTorque);
    hinge.setMotorTarget(0.0f);  // the angle it is built at: standing
    hinge.setUseMotor(motor);
    if (!motor) {
        // A motor that holds still is the joint's friction.
        hinge.setMotor(0, kArmFriction);
        hinge.setMotorTarget(std::nullopt);
        hinge.setUseMotor(true);
    }
}

// Builds a figure whose parts wear the given sprites (by "lookN_" prefix, or per-part names).
void buildFigure(engine::SceneObject& root, const std::string& look, const engine::Template* self,
                 const std::array<std::string, 11>& overrides) {
    root.setTag("stick");
    root.addComponent<engine::SoundSource>();
    auto& figure = root.addComponent<stick>();
    figure.myCopy = self;
    std::array<engine::SceneObject*, 11> parts{};
    for (size_t i = 0; i < kBones.size(); ++i) {
        int index = static_cast<int>(i);
        bool frozen = listed(std::begin(stick::kFrozenParts), std::end(stick::kFrozenParts), index);
        bool arm = listed(std::begin(kArmParts), std::end(kArmParts), index);
        parts[i] = &addPart(root, kBones[i], look, frozen, arm);
        if (!overrides[i].empty()) {
            parts[i]->getComponent<engine::SpriteRenderer>()->sprite =
                engine::loadSprite(overrides[i]);
        }
        figure.childrens.emplace_back(parts[i]->getComponent<engine::Collider>());
    }
    for (size_t i = 0; i < kBones.size(); ++i) {
        int to = kBones[i].hingedTo;
        if (to == kNoHinge) continue;
        bool motor = listed(std::begin(stick::kMotorParts), std::end(stick::kMotorParts),
                            static_cast<int>(i));
        addHinge(*parts[i], *parts[static_cast<size_t>(to)], kBones[i], motor);
    }
    // Wearable looks: the head is the root's first child, the torso its second.
    for (const Look& hidden : kHeadLooks) addHiddenLook(*parts[0], hidden);
    addHealthBar(*parts[0], figure);
    addHiddenLook(*parts[1], kTie);
}

const std::array<std::string, 11> kNoOverrides{};

std::array<std::string, 11> zombieLooks(int form) {
    std::array<std::string, 11> looks{};
    looks[0] = "figure/zombie" + std::to_string(form) + "_head";
    looks[1] = "figure/zombie_skin_torso";
    return looks;
}

const std::array<engine::Template, 3>& figures() {
    static const std::array<engine::Template, 3> templates = [] {
        std::array<engine::Template, 3> t;
        const char* names[3] = {"Stick", "Stick2", "Stick3"};
        for (int i = 0; i < 3; ++i) {
            t[i].name = names[i];
            std::string look = "look" + std::to_string(i + 1) + "_";
            const engine::Template* self = &t[i];
            t[i].build = [look, self](engine::SceneObject& root) {
                buildFigure(root, look, self, kNoOverrides);
            };
        }
        return t;
    }();
    return templates;
}

}  // namespace

const engine::Template& figureTemplate(int look) {
    return figures()[static_cast<size_t>(std::clamp(look, 1, 3) - 1)];
}

const engine::Template& zombieModelTemplate(int form) {
    static const std::array<engine::Template, 3> models = [] {
        std::array<engine::Template, 3> t;
        for (int i = 0; i < 3; ++i) {
            int f = i + 1;
            t[i].name = "zombie" + std::to_string(f) + "Real";
            t[i].build = [f](engine::SceneObject& root) {
                std::string look = f == 2 ? "look2_" : "look1_";
                buildFigure(root, look, nullptr, zombieLooks(f));
                root.setTag("Untagged");
                root.setActive(false);
            };
        }
        return t;
    }();
    return models[static_cast<size_t>(std::clamp(form, 1, 3) - 1)];
}

}  // namespace game
