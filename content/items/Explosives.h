#pragma once

#include <span>

#include "engine/scene/Template.h"

namespace game {

// What the inventory offers that explodes or burns: the remote charges "box" and "box2", the
// firecrackers "petarda1" and "petarda2", the explosive barrel "bure2", the smoking barrel
// "bure1" and the fire "vatra".
std::span<const engine::Template* const> explosiveTemplates();

// The smoking barrel's smoke puff "dim".
const engine::Template& smokePuffTemplate();
// The look of a blast: "explosion" has a fireball 1.2 units across at scale 1 and serves every
// blast that scales it; "explosionBig" is the remote charge's, which keeps its own scale.
const engine::Template& explosionTemplate();
const engine::Template& bigExplosionTemplate();

}  // namespace game
