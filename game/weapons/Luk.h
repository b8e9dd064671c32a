#pragma once

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// The bow: while held it aims at the nearest figure, looks ready and shoots an arrow a second.
class Luk : public engine::Component {
  public:
    const engine::Template* strela = nullptr;

    void onCreate() override;
    void onPhysicsStep() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    // One draw-and-shoot cycle; a cycle that shoots starts the next one.
    engine::Task WaitAndCreateArrow(bool repeat);
    bool held() const;
    void showLook(size_t entry);
    bool looksReady() const;

    float rot_z = 0;
    engine::Vec2 diff;
};

}  // namespace game
