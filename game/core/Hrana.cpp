/*
 * Feeds a figure on contact. The handler first makes sure that the food is held and that the
 * figure's stay flag is set, then plays the sound, adds the health and uses up the food.
 */
#include "game/core/Hrana.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/Contact.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/display.h"
#include "game/core/figures.h"
#include "game/core/stick.h"
#include "game/core/stickPress.h"
#include "game/core/wearing.h"

namespace game {
namespace {

constexpr size_t kEatingSound = 2;

void playEating(stick& figure) {
    display* hub = display::find();
    auto* voice = figure.object().getComponent<engine::SoundSource>();
    // A missing hub, voice or clip costs only the sound; the figure is still fed.
    if (!hub || !voice || hub->sounds.size() <= kEatingSound) return;
    voice->clip = hub->sounds[kEatingSound];
    voice->play();
}

}  // namespace

void Hrana::onContactBegin(const engine::Contact& contact) {
    // Food that merely falls onto a figure is not eaten.
    if (!stickPress::isHeld(object())) return;
    stick* figure = figureOfPart(*contact.otherObject);
    if (!figure || !figure->stay) return;
    playEating(*figure);
    figure->addHealth(addHealth);
    useUp(object());
}

void Hrana::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "addHealth", addHealth);
}

}  // namespace game
