#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace game {

class stick;

// The torque of the saw's, the crusher's and the fan's axle motors: hundreds of times what a
// pile leaning on the blades holds against, so that they turn at their set speed.
inline constexpr float kBladeTorque = 100000;

// How one tearing hazard pulls a figure apart.
struct Tearing {
    size_t stride = 1;  // 1 releases every joint, 2 every other one
    bool push = false;  // flings each released part in a random direction
    const engine::Template* blood = nullptr;
    engine::SoundSource* crySource = nullptr;
    const std::vector<engine::SoundClip>* cries = nullptr;
};

// Pulls a jointed figure apart at the touching part: joints destroyed, parts flung, blood, a
// cry, limp, and removed 2 s later. False, with nothing done, once the figure has lost its joints.
bool tearApart(stick& figure, const engine::SceneObject& touching, const Tearing& how);

}  // namespace game
