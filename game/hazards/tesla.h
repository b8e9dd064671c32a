#pragma once

#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SoundSource.h"
#include "engine/Template.h"

namespace game {

// The shock coil: every part of a figure ("Stick(Clone)", "Stick2(Clone)", "Stick3(Clone)")
// that enters it kills the figure, jolts the part sideways and throws sparks.
class tesla : public engine::Component {
  public:
    engine::Ref<engine::SoundSource> aSource;
    engine::SoundClip clip;
    std::vector<engine::SoundClip> stickClip;  // cries of the shocked figure
    const engine::Template* struja = nullptr;  // a spark

    void onTriggerBegin(engine::Collider& other) override;
    void inspect(engine::FieldVisitor& v) const override;

    // The name test: the part's parent is one of the three figure roots.
    static bool isFigureRootName(const std::string& name);

  private:
    void spark(engine::Vec2 at);
};

}  // namespace game
