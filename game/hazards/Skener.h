#pragma once

#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

// The scanner: its belt carries figure parts to the left and its light releases every other
// joint of a figure, so the figure falls apart into jointed pieces.
class Skener : public engine::Component {
  public:
    // Every sound source on the scanner, in order: 0 the cry, 1 the scanner's own sound.
    std::vector<engine::Ref<engine::SoundSource>> aSource;

    void onCreate() override;
    void onTriggerBegin(engine::Collider& other) override;
    void onContactPersist(const engine::Contact& contact) override;
    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
