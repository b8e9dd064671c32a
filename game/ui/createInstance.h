#pragma once

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// An inventory card: a press makes a new instance of its item in the middle of the view. A card
// of the item overlay also closes the overlay, so that the item is seen arriving.
class createInstance : public engine::Component {
  public:
    const engine::Template* realItem = nullptr;
    engine::SoundClip swish;
    bool closesOverlay = false;
    // Layout descriptors of the card; nothing depends on them.
    int row = 0;
    int column = 0;
    int category = 0;

    void OnClickCreate();
    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
